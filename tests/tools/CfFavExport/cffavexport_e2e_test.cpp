// Runs the built CfFavExport as the recorder and a user do: fill the guide from XMLTV, keep the
// favourites, export. Local time is three hours east of UTC, without daylight saving.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kTool = QStringLiteral(CFFAVEXPORT_PATH);
const QString kFixture = QStringLiteral(CFFAVEXPORT_FIXTURES "/guide.xml");
// The limit for one run of the tool or the script; a run that takes longer counts as failed.
constexpr int kRunTimeoutMs = 30000;

struct RunResult {
  // Stays -1 when the tool crashes, does not start or runs out of time, so a test can tell these
  // from an exit code of the tool's own.
  int exitCode = -1;
  QString output;
  QString errors;
};

class CfFavExportTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Both folder names contain a blank, which Export() needs to send them in pieces.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("My Guide")));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Orvex Start")));
    guide_ = dir_.filePath(QStringLiteral("My Guide"));
    program_ = dir_.filePath(QStringLiteral("Orvex Start"));
    // Two days ahead, the programmes are still to come even where the tool's zone has another date
    // than the test's. It is kept for the whole test, so the guide and the expected export name
    // the same day.
    day_ = QDate::currentDate().addDays(2);
  }

  RunResult Run(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The sign in a POSIX TZ value is reversed: XST-3 is three hours ahead of UTC. Without this
    // the exported times would depend on the machine.
    env.insert(QStringLiteral("TZ"), QStringLiteral("XST-3"));
    process.setProcessEnvironment(env);
    process.start(kTool, args);
    // The tool is killed when process goes out of scope, so a run that hangs does not outlive its
    // test.
    if (!process.waitForFinished(kRunTimeoutMs)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  // The recorder passes the folders unquoted: a folder with blanks arrives in pieces.
  RunResult Export() {
    // "-cf:/tmp/x/My Guide" becomes the two arguments "-cf:/tmp/x/My" and "Guide", which the tool
    // has to join again. The other commands in these tests pass the folder as one argument.
    QStringList args = (QStringLiteral("-cf:") + guide_).split(u' ');
    args += (QStringLiteral("-wc:") + program_).split(u' ');
    return Run(args);
  }

  // The file is closed when the function returns, so its content is on disk before the tool reads
  // it. A second call with the same name replaces the first guide.
  QString WriteGuide(const QString& name, const QString& xml) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    return path;
  }

  QString FixtureText() {
    QFile file(kFixture);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kFixture.toStdString();
    // The fixture carries placeholders for its dates, because the export lists coming programmes
    // only. @DAY@ becomes day_, and @PAST@ a day four days ago.
    return QString::fromUtf8(file.readAll())
        .replace(QStringLiteral("@DAY@"), day_.toString(QStringLiteral("yyyyMMdd")))
        .replace(QStringLiteral("@PAST@"),
                 QDate::currentDate().addDays(-4).toString(QStringLiteral("yyyyMMdd")));
  }

  // Fills the guide that the export tests start from. It returns void because the ASSERT macros
  // need that; a failed one leaves this helper, not the calling test.
  void ImportFixtureWithFavourites() {
    const RunResult import = Run({QStringLiteral("--import-xmltv"),
                                  WriteGuide(QStringLiteral("guide.xml"), FixtureText()),
                                  QStringLiteral("-cf:") + guide_});
    ASSERT_EQ(import.exitCode, 0) << import.errors.toStdString();
    EXPECT_EQ(import.output, QStringLiteral("7 programmes stored into %1\n").arg(DatabasePath()))
        << import.output.toStdString();
    // These cover the ways of matching: a comma in the title, other case, a trailing * for any
    // ending, letters outside ASCII, and a title that no programme has.
    for (const char* title : {"Tom, Jerry and Friends", "the \"late\" show", "Straßenfeger*",
                              "ærø cup*", "Nothing on tonight"}) {
      const RunResult add = Run({QStringLiteral("--add-favourite"), QString::fromUtf8(title),
                                 QStringLiteral("-cf:") + guide_});
      ASSERT_EQ(add.exitCode, 0) << title << ": " << add.errors.toStdString();
    }
  }

  QString ExportPath() const { return QDir(program_).filePath(QStringLiteral("CfFavExport.txt")); }

  // Gives empty bytes for a missing file too, so a test that expects an empty file must also check
  // that it exists.
  QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString DatabasePath() const { return QDir(guide_).filePath(QStringLiteral("tvdaten.mdb")); }

  QTemporaryDir dir_;
  QString guide_, program_;
  QDate day_;
};

TEST_F(CfFavExportTest, ImportFavouritesAndExportTheComingProgrammes) {
  ImportFixtureWithFavourites();
  const RunResult list =
      Run({QStringLiteral("--list-favourites"), QStringLiteral("-cf:") + guide_});
  EXPECT_EQ(list.exitCode, 0);
  // The favourites come back in the order they were added and spelled as the user typed them, not
  // as the guide spells the titles.
  EXPECT_EQ(list.output, QStringLiteral("Tom, Jerry and Friends\nthe \"late\" show\n"
                                        "Straßenfeger*\nærø cup*\nNothing on tonight\n"));

  const RunResult run = Export();
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QString day = day_.toString(QStringLiteral("dd.MM.yyyy"));
  const QString next = day_.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
  // A field is quoted only when it holds a comma or a quote, and quotes inside it are doubled; the
  // colon in Straßenfeger needs none. The last programme starts at 01:30 local time, so it carries
  // the next day's date. The final number is the length in minutes.
  const QString expected = QStringLiteral(
                               "\"Tom, Jerry and Friends\",Kids,%1,12:00,25\r\n"
                               "\"The \"\"Late\"\" Show\",News 2,%1,23:00,60\r\n"
                               "\"Ærø Cup, \"\"Final\"\"\",\"Sport, Live\",%1,23:00,120\r\n"
                               "Straßenfeger: Größte Hits,Music,%2,01:30,75\r\n")
                               .arg(day, next);
  EXPECT_EQ(QString::fromUtf8(Bytes(ExportPath())), expected);
  // The export must be the only file in the folder, with no temporary file left beside it.
  EXPECT_EQ(QDir(program_).entryList(QDir::Files), QStringList{QStringLiteral("CfFavExport.txt")});
}

TEST_F(CfFavExportTest, BadXmltvLeavesTheDatabaseAsItWas) {
  ImportFixtureWithFavourites();
  // A hash of the whole file shows a change to any byte, even one that no later export would
  // reveal.
  const QByteArray before =
      QCryptographicHash::hash(Bytes(DatabasePath()), QCryptographicHash::Sha256);
  const QString fixture = FixtureText();
  // Cut short in the middle of a programme, and whole but with a bad time near the end.
  const QString cut = fixture.left(fixture.indexOf(QStringLiteral("<title>Sports Review")));
  // replace() changes the string in place, so it works on a copy. The result is still well-formed
  // XML, and the fault comes after other programmes have been read, so this case shows that those
  // are not stored either.
  const QString noStart = QString(fixture).replace(QStringLiteral("start=\"") +
                                                       day_.toString(QStringLiteral("yyyyMMdd")) +
                                                       QStringLiteral("170000 -0500\""),
                                                   QString());
  const struct {
    QString xml;
    const char* line;
  } cases[] = {{cut, "line 31: "}, {noStart, "line 30: a programme without a start time"}};
  for (const auto& c : cases) {
    const RunResult run =
        Run({QStringLiteral("--import-xmltv"), WriteGuide(QStringLiteral("bad.xml"), c.xml),
             QStringLiteral("-cf:") + guide_});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("CfFavExport: ") + QString::fromUtf8(c.line)))
        << run.errors.toStdString();
    // The user gets exactly one line for each failure.
    EXPECT_EQ(run.errors.count(u'\n'), 1) << run.errors.toStdString();
    EXPECT_EQ(QCryptographicHash::hash(Bytes(DatabasePath()), QCryptographicHash::Sha256), before);
  }
  ASSERT_EQ(Export().exitCode, 0);
  // The same four programmes as after a good import, so guide and favourites both still work.
  EXPECT_EQ(QString::fromUtf8(Bytes(ExportPath())).count(QStringLiteral("\r\n")), 4);
}

TEST_F(CfFavExportTest, TheImportSaysWhatItStoredReplacedAndSkipped) {
  const QString day = day_.toString(QStringLiteral("yyyyMMdd"));
  // The stop is given at +01:00 throughout; only the zone of the start varies.
  const auto programme = [&day](const char* zone, const char* title) {
    return QStringLiteral("<programme channel=\"a\" start=\"") + day + QStringLiteral("201500 ") +
           QString::fromUtf8(zone) + QStringLiteral("\" stop=\"") + day +
           QStringLiteral("211500 +01:00\"><title>") + QString::fromUtf8(title) +
           QStringLiteral("</title></programme>\n");
  };
  const QString xml = QStringLiteral("<tv>\n") + programme("CET", "First") +
                      programme("+0100", "Second") + programme("+01:00", "Third") +
                      programme("Mars/Olympus", "Lost") + QStringLiteral("</tv>\n");
  const RunResult run =
      Run({QStringLiteral("--import-xmltv"), WriteGuide(QStringLiteral("g.xml"), xml),
           QStringLiteral("-cf:") + guide_});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The skipped programme is not among the "3 programmes read". Of those three, two replaced the
  // one before them, which leaves one stored.
  EXPECT_EQ(run.output,
            QStringLiteral("3 programmes read, 1 stored into %1: 2 replaced one before them with "
                           "the same channel and start\n"
                           "1 programme skipped: a time that cannot be read, the first on line 5: "
                           "the start time \"%2 Mars/Olympus\" is not of the form "
                           "YYYYMMDDhhmmss +hhmm\n")
                .arg(DatabasePath(), day + QStringLiteral("201500")));
  // A lone * matches every title, so the export shows all that was stored.
  ASSERT_EQ(
      Run({QStringLiteral("--add-favourite"), QStringLiteral("*"), QStringLiteral("-cf:") + guide_})
          .exitCode,
      0);
  ASSERT_EQ(Export().exitCode, 0);
  // 20:15 at +01:00 is 19:15 UTC, and so 22:15 in the tool's zone. The stop an hour later gives 60
  // minutes.
  EXPECT_EQ(
      QString::fromUtf8(Bytes(ExportPath())),
      QStringLiteral("Third,a,%1,22:15,60\r\n").arg(day_.toString(QStringLiteral("dd.MM.yyyy"))));
}

TEST_F(CfFavExportTest, GuidesThatBrokeTheImportAreRefusedWithTheirLine) {
  QByteArray deep;
  // Markup nested a hundred thousand deep inside a title. The import has to come through it and
  // store the programme.
  for (int i = 0; i < 100000; ++i) deep += "<b>";
  deep += "Film";
  for (int i = 0; i < 100000; ++i) deep += "</b>";
  QByteArray attributes;
  // The names a0, a1 and so on all differ, since XML does not allow an attribute twice in one
  // element; only their number can be the reason for the refusal.
  for (int i = 0; i < 200000; ++i) attributes += " a" + QByteArray::number(i) + "=\"1\"";
  const QByteArray day = day_.toString(QStringLiteral("yyyyMMdd")).toLatin1();
  const struct {
    QByteArray xml;
    const char* output;  // what the tool says, on standard output or after "CfFavExport: "
  } cases[] = {
      {"<tv><programme channel=\"a\" start=\"" + day + "2015\"><title>" + deep +
           "</title></programme></tv>",
       "1 programme stored into"},
      {"<tv>\n<programme channel=\"a\" start=\"" + day + "2015\"" + attributes +
           "><title>Film</title></programme></tv>",
       "line 2: an element with more than 256 attributes"},
      {"<tv><programme channel=\"a\" start=\"" + day +
           "2015\"><title>Caf\xE9</title>"
           "</programme></tv>",
       "line 1: Encountered incorrectly encoded content"},
      {"<?xml version=\"1.0\" encoding=\"X-NOPE\"?>\n<tv/>",
       "line 1: Encoding X-NOPE is unsupported"},
  };
  for (const auto& c : cases) {
    const QString path = dir_.filePath(QStringLiteral("bad.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are written as they are, because WriteGuide would encode them as UTF-8. The single
    // byte E9 must arrive unchanged: it is no complete UTF-8 character, and the guide declares no
    // other encoding.
    file.write(c.xml);
    file.close();
    const RunResult run =
        Run({QStringLiteral("--import-xmltv"), path, QStringLiteral("-cf:") + guide_});
    const QString said = run.exitCode == 0 ? run.output : run.errors;
    // The tool may accept or refuse a guide, but must not crash or hang over it.
    EXPECT_NE(run.exitCode, -1);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.output)) ||
                said.startsWith(QStringLiteral("CfFavExport: ") + QString::fromUtf8(c.output)))
        << said.toStdString();
  }
}

TEST_F(CfFavExportTest, BadXmltvCreatesNoDatabase) {
  const RunResult run =
      Run({QStringLiteral("--import-xmltv"),
           WriteGuide(QStringLiteral("bad.xml"), QStringLiteral("<tv><oops></tv>")),
           QStringLiteral("-cf:") + guide_});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.errors.startsWith(QStringLiteral("CfFavExport: line 1: ")))
      << run.errors.toStdString();
  // A failed first import must not leave an empty database behind, which a later export would take
  // for a guide.
  EXPECT_FALSE(QFile::exists(DatabasePath()));
}

TEST_F(CfFavExportTest, AMissingDatabaseWritesNoFile) {
  const RunResult run = Export();
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.errors.startsWith(QStringLiteral("CfFavExport: no guide database")))
      << run.errors.toStdString();
  EXPECT_EQ(run.errors.count(u'\n'), 1);
  EXPECT_FALSE(QFile::exists(ExportPath()));
  // The export only reads: it must not create the database that it misses.
  EXPECT_FALSE(QFile::exists(DatabasePath()));
}

TEST_F(CfFavExportTest, AnUnreadableDatabaseKeepsTheLastExport) {
  QFile previous(ExportPath());
  ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
  // An export from an earlier run, which must survive byte for byte.
  previous.write("Film,Kids,01.01.2025,20:15,90\r\n");
  previous.close();
  QFile broken(DatabasePath());
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The file exists but holds no database, so the failure comes from reading it and not from
  // looking for it.
  broken.write(QByteArray(4096, 'x'));
  broken.close();

  const RunResult run = Export();
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.errors.startsWith(QStringLiteral("CfFavExport: cannot read the guide database")))
      << run.errors.toStdString();
  EXPECT_EQ(Bytes(ExportPath()), QByteArray("Film,Kids,01.01.2025,20:15,90\r\n"));
  // An attempt that failed leaves no half-written file beside the old export.
  EXPECT_EQ(QDir(program_).entryList(QDir::Files), QStringList{QStringLiteral("CfFavExport.txt")});
}

TEST_F(CfFavExportTest, AGuideWithoutFavouritesExportsAnEmptyFile) {
  const RunResult import =
      Run({QStringLiteral("--import-xmltv"), WriteGuide(QStringLiteral("g.xml"), FixtureText()),
           QStringLiteral("-cf:") + guide_});
  ASSERT_EQ(import.exitCode, 0) << import.errors.toStdString();
  ASSERT_EQ(Export().exitCode, 0);
  // Having no favourites is a success that writes an empty file, while a missing database writes
  // none. Bytes() alone could not tell the two apart.
  EXPECT_TRUE(QFile::exists(ExportPath()));
  EXPECT_TRUE(Bytes(ExportPath()).isEmpty());
}

TEST_F(CfFavExportTest, WrongArgumentsShowTheUsage) {
  const RunResult run = Run({QStringLiteral("--frobnicate")});
  // Wrong arguments have an exit code of their own, so this test asks for 2 and not just for any
  // failure.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("usage: CfFavExport")))
      << run.errors.toStdString();
}

TEST_F(CfFavExportTest, TheSampleGuideScriptFillsAReadyGuide) {
  QProcess script;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Tells the script which built tool to run.
  env.insert(QStringLiteral("CFFAVEXPORT"), kTool);
  script.setProcessEnvironment(env);
  // Twice: a second run moves the guide on and adds no favourite twice.
  for (int run = 0; run < 2; ++run) {
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(SAMPLE_GUIDE_SCRIPT), guide_, QStringLiteral("2")});
    ASSERT_TRUE(script.waitForFinished(kRunTimeoutMs));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  }
  const RunResult list =
      Run({QStringLiteral("--list-favourites"), QStringLiteral("-cf:") + guide_});
  // One line for each favourite: four after two runs, so the second run added none again.
  EXPECT_EQ(list.output.count(u'\n'), 4) << list.output.toStdString();

  ASSERT_EQ(Export().exitCode, 0);
  const QString text = QString::fromUtf8(Bytes(ExportPath()));
  // The checks stop after the channel, because the date and time that follow depend on the day of
  // the run.
  EXPECT_TRUE(text.contains(QStringLiteral("\"Tom, Jerry and Friends\",Kids,")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"The \"\"Late\"\" Show\",News 2,")));
  EXPECT_TRUE(text.contains(QStringLiteral("Straßenfeger: Größte Hits,Music,")));
  EXPECT_TRUE(text.contains(QStringLiteral("Evening Movie: The Long Road,Movies,")));
}

}  // namespace
