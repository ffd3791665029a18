// Runs the built CfFavExport as a user keeps a guide current: a grabber of its own on PATH, the
// recording tool's presets, the daily timer over a stand-in systemctl in a temporary home.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The path comes in as a macro that has to expand to a string literal, because QStringLiteral
// accepts nothing else. The timer test also looks for this exact path in the unit's ExecStart
// line.
const QString kTool = QStringLiteral(CFFAVEXPORT_PATH);
// Milliseconds for each single process, not for a whole test. It has to stay well above the tool's
// own limits used below, such as --time-limit 1, or the wait would give up before the tool can
// report.
constexpr int kRunTimeoutMs = 60000;

// The default of -1 stands for a run that gave no exit code of its own: it timed out, did not
// start or crashed. The tests expect 0 or 1, so such a run fails their checks.
struct RunResult {
  int exitCode = -1;
  QString output;
  QString errors;
};

// Times of the test's guide relative to the current hour, in XMLTV form.
QString At(qint64 hoursFromNow) {
  // Integer division cuts the time down to the full hour, so at 14:37 UTC At(2) gives 16:00:00 and
  // At(-50) lies 50 hours before 14:00. Programmes given the same offsets therefore get identical
  // times, which the HD twin check needs.
  const qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 * 3600;
  return QDateTime::fromSecsSinceEpoch(hour + hoursFromNow * 3600, Qt::UTC)
             .toString(QStringLiteral("yyyyMMddHHmmss")) +
         QStringLiteral(" +0000");
}

// The texts go into the XML unescaped, so a channel or title must not hold an ampersand, an angle
// bracket or a quote. The four-argument arg() replaces all markers in one pass, so a percent sign
// in a title is not expanded again.
QString Programme(const char* channel, qint64 from, qint64 to, const char* title) {
  return QStringLiteral(
             "<programme start=\"%1\" stop=\"%2\" channel=\"%3\"><title>%4</title>"
             "</programme>\n")
      .arg(At(from), At(to), QString::fromUtf8(channel), QString::fromUtf8(title));
}

// Channel names as a grabber spells them, unlike the channel box's.
QString GrabbedGuide() {
  // Seven programmes in all. The first Tatort on ard.de ended 49 hours before the current hour, so
  // it is the one dropped as older than a day. The ard.de and ardhd.de programmes share title and
  // times, so they become one line in the export once both channels bear the same preset name.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
             "<channel id=\"ard.de\"><display-name>ARD</display-name>"
             "<display-name>Das Erste</display-name></channel>\n"
             "<channel id=\"ardhd.de\"><display-name>ARD HD</display-name>"
             "<display-name>Das Erste HD</display-name></channel>\n"
             "<channel id=\"kika.de\"><display-name>KI.KA</display-name></channel>\n"
             "<channel id=\"bbcone.uk\"><display-name>BBC One Lon</display-name></channel>\n"
             "<channel id=\"arte.fr\"><display-name>ARTE Français</display-name></channel>\n"
             "<channel id=\"local.tv\"><display-name>Local TV</display-name></channel>\n") +
         Programme("ard.de", -50, -49, "Tatort") + Programme("ard.de", 2, 3, "Tatort") +
         Programme("ardhd.de", 2, 3, "Tatort") +
         Programme("kika.de", 2, 3, "Tom, Jerry and Friends") +
         Programme("bbcone.uk", 4, 5, "Tatort") + Programme("arte.fr", 5, 6, "Tatort") +
         Programme("local.tv", 6, 7, "Tatort") + QStringLiteral("</tv>\n");
}

// Each test gets a temporary folder of its own with guide, program folder, presets, grabber and
// home inside it. Run() points the tool's environment there, so neither the user's settings nor an
// installed grabber of the same name comes into play.
class CfFavExportGrabTest : public testing::Test {
 protected:
  // Leaves a working grabber and a full guide in place, but no grabber command and no presets set
  // in the tool; each test sets those through the tool itself.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The blanks in two of the names are deliberate: they send folder paths with blanks through
    // the command line, the export and the timer unit.
    for (const char* folder : {"My Guide", "Orvex Start", "bin", "home/.config"}) {
      ASSERT_TRUE(QDir(dir_.path()).mkpath(QString::fromUtf8(folder)));
    }
    guide_ = dir_.filePath(QStringLiteral("My Guide"));
    program_ = dir_.filePath(QStringLiteral("Orvex Start"));
    presets_ = dir_.filePath(QStringLiteral("Orvex.ini"));
    // Shopping has no channel in the guide, and Width stands outside [PRESETS], so neither may
    // turn up as a channel's name. ARTE Français does not match arte by name; only the [TvgIds]
    // line ties that preset to arte.fr.
    Write(presets_,
          "; the recording tool's settings\r\n[PRESETS]\r\nDas Erste HD=1\r\nKIKA=2\r\n"
          "BBC One=3\r\narte=4\r\nShopping=5\r\n\r\n[DVD]\r\nWidth=720\r\n\r\n"
          "[TvgIds]\r\narte=arte.fr\r\n");
    // The variable is expanded by the shell when the grabber runs, so guide.xml may be written
    // after the script and replaced later.
    Grabber("cat \"$GRABBED\"");
    Write(dir_.filePath(QStringLiteral("guide.xml")), GrabbedGuide().toUtf8());
  }

  // The assertion returns from this helper only: the test is marked as failed, but the caller
  // carries on. An existing file is cut to nothing first, and the bytes are flushed when the file
  // object goes out of scope.
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
  }

  // The grabber on PATH: notes its arguments, then runs the shell text.
  void Grabber(const QString& body) {
    // printf repeats its format for each argument, so --days 2 is noted as --days|2| and a blank
    // inside one argument stays visible. The notes are overwritten at each run and thus show the
    // last call only.
    const QString path = dir_.filePath(QStringLiteral("bin/tv_grab_test"));
    Write(path, QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > \"$GRABBER_ARGS\"\n%1\n")
                    .arg(body)
                    .toUtf8());
    // A newly created file is not executable, and the tool could not start the script without this
    // bit.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  }

  // Runs the tool to its end and collects both streams. The variables set here also reach the
  // grabber and systemctl scripts, which the tool starts as its children.
  RunResult Run(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // In POSIX form the sign is reversed: this zone is three hours ahead of UTC. The tool's local
    // time thus differs from the +0000 times in the guide wherever the tests run.
    env.insert(QStringLiteral("TZ"), QStringLiteral("XST-3"));
    // The test's own folder comes first so that its scripts win over installed programs. The rest
    // of PATH stays because the scripts call cat, head, sleep and yes.
    env.insert(QStringLiteral("PATH"),
               dir_.filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("GRABBED"), dir_.filePath(QStringLiteral("guide.xml")));
    env.insert(QStringLiteral("GRABBER_ARGS"), dir_.filePath(QStringLiteral("args")));
    env.insert(QStringLiteral("SYSTEMCTL_LOG"), dir_.filePath(QStringLiteral("systemctl.log")));
    process.setProcessEnvironment(env);
    process.start(kTool, args);
    // The result keeps its -1 and empty texts here, and the QProcess destructor kills a tool that
    // is still running.
    if (!process.waitForFinished(kRunTimeoutMs)) return {};
    // After a crash exitCode() means nothing, so it is replaced by -1 and cannot pass for a
    // result.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  // Tells a null value from an empty one: without a second argument no word is added, while an
  // empty string would still be passed on. The folder goes in as one word, blanks included, as no
  // shell splits the list.
  RunResult Guide(const QString& action, const QString& value = {}) {
    QStringList args{action};
    if (!value.isNull()) args << value;
    return Run(args << QStringLiteral("-cf:") + guide_);
  }

  // A file that cannot be opened reads as empty text, so the comparisons with expected contents
  // fail instead of stopping the test.
  QString Text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // Empty when there is no database. A caller has to rule that out first, or two absent files
  // would compare as equal.
  QByteArray DatabaseHash() {
    QFile file(QDir(guide_).filePath(QStringLiteral("tvdaten.mdb")));
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
  }

  QTemporaryDir dir_;
  QString guide_, program_, presets_;
};

// Follows one guide through its life, each step building on the state the last one left in the
// guide folder. That is why steps which later ones need use ASSERT, while the refusals use EXPECT.
TEST_F(CfFavExportGrabTest, AGrabFillsTheGuideUnderThePresetsNames) {
  RunResult run = Guide(QStringLiteral("--grab"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("no grabber set"))) << run.errors.toStdString();

  // The quoted path holds a blank and has to reach the grabber as a single argument without its
  // quotes, which the args file shows after the grab.
  run = Guide(
      QStringLiteral("--set-grabber"),
      QStringLiteral("tv_grab_test --days 2 --config-file \"%1/my grab.conf\"").arg(dir_.path()));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // With no channels stored yet there is nothing to match, so the tool only notes the presets file
  // and the next import applies it.
  run = Guide(QStringLiteral("--presets"), presets_);
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.output, QStringLiteral("The guide has no channels yet; every import gives them "
                                       "the names of the presets of %1\n")
                            .arg(presets_));

  run = Guide(QStringLiteral("--grab"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The count of seven includes the old programme, which is reported again as dropped.
  EXPECT_EQ(run.output, QStringLiteral("7 programmes stored into %1/tvdaten.mdb\n"
                                       "1 programme that ended more than a day ago dropped\n")
                            .arg(guide_));
  EXPECT_EQ(Text(dir_.filePath(QStringLiteral("args"))),
            QStringLiteral("--days|2|--config-file|%1/my grab.conf|").arg(dir_.path()));
  run = Guide(QStringLiteral("--list-channels"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The rows come sorted by channel ID: ID, first display name, preset. ard.de gets its preset
  // through its second display name, with HD left out of the comparison; BBC One Lon has a word
  // too many for BBC One, so it stays without one.
  EXPECT_EQ(run.output, QStringLiteral("ard.de\tARD\tDas Erste HD\n"
                                       "ardhd.de\tARD HD\tDas Erste HD\n"
                                       "arte.fr\tARTE Français\tarte\n"
                                       "bbcone.uk\tBBC One Lon\t(no preset)\n"
                                       "kika.de\tKI.KA\tKIKA\n"
                                       "local.tv\tLocal TV\t(no preset)\n"));

  // Setting a name by hand is checked against the presets file, so a mistyped preset is refused
  // instead of being stored.
  run = Guide(QStringLiteral("--map-channel"), QStringLiteral("bbcone.uk=BBC 1"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("\"BBC 1\" is no preset of")))
      << run.errors.toStdString();
  run = Guide(QStringLiteral("--map-channel"), QStringLiteral("bbcone.uk=BBC One"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  run = Guide(QStringLiteral("--add-favourite"), QStringLiteral("Tatort"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The comma is part of the title, which forces the export to quote it and tests the reading of
  // the lines below.
  run = Guide(QStringLiteral("--add-favourite"), QStringLiteral("Tom, Jerry*"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

  // The recorder's own export command line gives the presets' names, or the guide's name where
  // there is no preset; the HD twin's programme is the same one and is written once.
  run = Run({QStringLiteral("-cf:") + guide_, QStringLiteral("-wc:") + program_});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  QStringList channels;
  // The channel is the second field. A quoted title may hold commas, so such a line is first cut
  // after the closing quote and comma: "Tom, Jerry and Friends",KIKA yields KIKA, where a plain
  // split at commas would yield a piece of the title.
  for (const QString& line : Text(QDir(program_).filePath(QStringLiteral("CfFavExport.txt")))
                                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    channels << (line.startsWith(u'"') ? line.section(QStringLiteral("\","), 1).section(u',', 0, 0)
                                       : line.section(u',', 1, 1));
  }
  // Six programmes lie ahead but five lines are expected, in order of their start: hours 2, 2, 4,
  // 5 and 6. Local TV keeps the guide's name.
  EXPECT_EQ(channels, (QStringList{QStringLiteral("Das Erste HD"), QStringLiteral("KIKA"),
                                   QStringLiteral("BBC One"), QStringLiteral("arte"),
                                   QStringLiteral("Local TV")}));

  // The next day's grab matches again, and leaves the hand-made name alone, though its preset
  // is gone.
  Write(presets_,
        "[PRESETS]\r\nDas Erste HD=1\r\nKIKA=2\r\nBBC One Lon=3\r\nArte Francais HD=4\r\n");
  run = Guide(QStringLiteral("--grab"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // A stale name set by hand is only warned about, and the grab still ends with 0.
  EXPECT_EQ(run.errors, QStringLiteral("CfFavExport: warning: set by hand to presets the recording "
                                       "tool no longer lists: bbcone.uk=BBC One (--map-channel "
                                       "ID=PRESET sets them anew)\n"));
  run = Guide(QStringLiteral("--list-channels"));
  // BBC One Lon is now a preset that fits bbcone.uk exactly, yet the name set by hand stays. The
  // new file has no [TvgIds], so arte.fr has to find its preset by name, with the accent and HD
  // folded away.
  EXPECT_EQ(run.output, QStringLiteral("ard.de\tARD\tDas Erste HD\n"
                                       "ardhd.de\tARD HD\tDas Erste HD\n"
                                       "arte.fr\tARTE Français\tArte Francais HD\n"
                                       "bbcone.uk\tBBC One Lon\tBBC One\n"
                                       "kika.de\tKI.KA\tKIKA\n"
                                       "local.tv\tLocal TV\t(no preset)\n"));

  // A presets file gone missing costs the matching only.
  QFile::remove(presets_);
  run = Guide(QStringLiteral("--grab"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains(QStringLiteral("warning: cannot read the presets file")))
      << run.errors.toStdString();
  // Only local.tv is without a preset, as before: the names matched earlier stay when the file
  // cannot be read.
  EXPECT_EQ(Guide(QStringLiteral("--list-channels")).output.count(QStringLiteral("(no preset)")),
            1);
}

TEST_F(CfFavExportGrabTest, AGrabberThatFailsLeavesTheGuideAsItWas) {
  ASSERT_EQ(Guide(QStringLiteral("--set-grabber"), QStringLiteral("tv_grab_test")).exitCode, 0);
  ASSERT_EQ(Guide(QStringLiteral("--grab")).exitCode, 0);
  // Taken after one good grab, so that each failure below has something to spoil; the next
  // assertion makes sure that the database exists.
  const QByteArray before = DatabaseHash();
  ASSERT_FALSE(before.isEmpty());

  // The first and fifth scripts write the whole guide and still have to be refused, for their exit
  // code and for not ending in time. The fourth cuts the guide off after 400 bytes, and its reason
  // stops before the line number so as not to depend on it.
  const struct {
    const char* script;
    QStringList options;
    const char* reason;
  } cases[] = {
      {"cat \"$GRABBED\"; echo 'tv_grab_test: no such region' >&2; exit 2",
       {},
       "the grabber \"tv_grab_test\" failed with exit code 2"},
      {"exit 0", {}, "the grabber \"tv_grab_test\" wrote no guide"},
      {"echo '<tv></tv>'", {}, "the grabber's guide holds no programmes"},
      {"head -c 400 \"$GRABBED\"", {}, "the grabber's guide, line "},
      {"cat \"$GRABBED\"; sleep 20",
       {QStringLiteral("--time-limit"), QStringLiteral("1")},
       "the grabber \"tv_grab_test\" did not finish within 1 second"},
      {"yes '<tv>'",
       {QStringLiteral("--size-limit"), QStringLiteral("2")},
       "the grabber \"tv_grab_test\" wrote more than 2 MB"},
  };
  for (const auto& c : cases) {
    // Only the script behind tv_grab_test changes; the command stored in the guide stays the same
    // for all cases.
    Grabber(QString::fromUtf8(c.script));
    const RunResult run = Run(QStringList{QStringLiteral("--grab")} + c.options +
                              QStringList{QStringLiteral("-cf:") + guide_});
    EXPECT_EQ(run.exitCode, 1) << c.script;
    // The grabber's own messages, such as "no such region", may come before the tool's, so only
    // the last line is compared. Without trimming, the final line break would make that last
    // section empty.
    const QString last = run.errors.trimmed().section(u'\n', -1);
    EXPECT_TRUE(last.startsWith(QStringLiteral("CfFavExport: ") + QString::fromUtf8(c.reason)))
        << c.script << ": " << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    EXPECT_EQ(DatabaseHash(), before) << c.script;
  }

  // The program is looked up when the command is set, not at the first grab, and the message names
  // the package to install.
  RunResult run =
      Guide(QStringLiteral("--set-grabber"), QStringLiteral("tv_grab_nowhere --days 1"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("no program \"tv_grab_nowhere\" found on PATH")))
      << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains(QStringLiteral("xmltv-util")));
}

TEST_F(CfFavExportGrabTest, TheTimerGoesIntoTheUsersUnitsThroughSystemctl) {
  // Appends its arguments at each call, so the log keeps the calls in order, and ends with 0 so
  // that the tool takes them as done.
  Write(dir_.filePath(QStringLiteral("bin/systemctl")),
        "#!/bin/sh\necho \"$*\" >> \"$SYSTEMCTL_LOG\"\n");
  QFile::setPermissions(
      dir_.filePath(QStringLiteral("bin/systemctl")),
      QFile::permissions(dir_.filePath(QStringLiteral("bin/systemctl"))) | QFileDevice::ExeOwner);
  RunResult run = Guide(QStringLiteral("--install-timer"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("no grabber set"))) << run.errors.toStdString();

  ASSERT_EQ(Guide(QStringLiteral("--set-grabber"), QStringLiteral("tv_grab_test")).exitCode, 0);
  run = Guide(QStringLiteral("--install-timer"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QDir units(dir_.filePath(QStringLiteral("home/.config/systemd/user")));
  // Sorting by name puts the unit with ExecStart first and the timer second; the indexes below
  // rely on that, and on there being exactly two files.
  const QStringList files = units.entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2);
  // Each word has to be quoted in the unit, because the guide folder holds a blank and systemd
  // would otherwise split it.
  EXPECT_TRUE(
      Text(units.filePath(files[0]))
          .contains(QStringLiteral("ExecStart=\"%1\" \"--grab\" \"-cf:%2\"\n").arg(kTool, guide_)))
      << Text(units.filePath(files[0])).toStdString();
  const QString timer = QFileInfo(files[1]).fileName();
  // The whole log is compared, so it also shows that the refused attempt above called nothing. The
  // units must be reloaded before the new timer can be enabled.
  EXPECT_EQ(Text(dir_.filePath(QStringLiteral("systemctl.log"))),
            QStringLiteral("--user daemon-reload\n--user enable --now %1\n").arg(timer));

  run = Guide(QStringLiteral("--remove-timer"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(units.entryList(QDir::Files).isEmpty());
}

TEST_F(CfFavExportGrabTest, TheRecordingToolsM3uImportNamesChannelsByTheirTvgIds) {
  // OrvexRec keeps its INI file beside itself: a copy of the tool in a folder of its own.
  const QString tool = dir_.filePath(QStringLiteral("tool"));
  ASSERT_TRUE(QDir().mkpath(tool));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEXREC_PATH), tool + QStringLiteral("/OrvexRec")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEXREC_INI), tool + QStringLiteral("/Orvex.ini")));
  // The copy takes over the permissions of its source, which may be read-only, while the import
  // has to write the channels into this file.
  QFile::setPermissions(tool + QStringLiteral("/Orvex.ini"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString playlist = dir_.filePath(QStringLiteral("list.m3u"));
  // The second entry has no tvg-name, so its channel name can only come from the text after the
  // comma.
  Write(playlist,
        "#EXTM3U\n#EXTINF:-1 tvg-id=\"ard.de\" tvg-name=\"Das Erste HD\",Das Erste HD\n"
        "http://iptv.example/1.ts\n#EXTINF:-1 tvg-id=\"zdf.de\",ZDF\nhttp://iptv.example/2.ts\n");
  QProcess import;
  import.start(tool + QStringLiteral("/OrvexRec"), {QStringLiteral("--import-m3u"), playlist});
  ASSERT_TRUE(import.waitForFinished(kRunTimeoutMs));
  ASSERT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();

  // The display names ARD and Zweites Deutsches Fernsehen resemble neither Das Erste HD nor ZDF,
  // so the presets can be found only through the IDs that the M3U import stored.
  Write(dir_.filePath(QStringLiteral("guide.xml")),
        (QStringLiteral("<tv><channel id=\"ard.de\"><display-name>ARD</display-name></channel>"
                        "<channel id=\"zdf.de\"><display-name>Zweites Deutsches Fernsehen"
                        "</display-name></channel>") +
         Programme("ard.de", 1, 2, "Tatort") + Programme("zdf.de", 1, 2, "heute") +
         QStringLiteral("</tv>"))
            .toUtf8());
  ASSERT_EQ(
      Guide(QStringLiteral("--import-xmltv"), dir_.filePath(QStringLiteral("guide.xml"))).exitCode,
      0);
  // Unlike in the first test the channels are already in the guide, so setting the presets has to
  // match them at once, without another import.
  const RunResult run = Guide(QStringLiteral("--presets"), tool + QStringLiteral("/Orvex.ini"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(
      Guide(QStringLiteral("--list-channels")).output,
      QStringLiteral("ard.de\tARD\tDas Erste HD\nzdf.de\tZweites Deutsches Fernsehen\tZDF\n"));
}

TEST_F(CfFavExportGrabTest, TheSampleGuidePassesTheXmltvValidator) {
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("tv_validate_file"));
  if (validator.isEmpty()) GTEST_SKIP() << "tv_validate_file (xmltv-util) is not installed";
  QProcess script;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The script learns from this variable which build of the tool to run, and takes the folder to
  // work in as its argument.
  env.insert(QStringLiteral("CFFAVEXPORT"), kTool);
  script.setProcessEnvironment(env);
  script.start(QStringLiteral("bash"), {QStringLiteral(SAMPLE_GUIDE_SCRIPT), guide_});
  ASSERT_TRUE(script.waitForFinished(kRunTimeoutMs));
  ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  const QString sample = QDir(guide_).filePath(QStringLiteral("sample-guide.xml"));
  ASSERT_TRUE(QFile::exists(sample));
  // The package's own copy of the DTD: without it the validator fetches one from the net.
  QStringList args{sample};
  const QString dtd = QStringLiteral("/usr/share/xmltv/xmltv.dtd");
  if (QFile::exists(dtd)) args = QStringList{QStringLiteral("--dtd-file"), dtd} + args;
  QProcess validate;
  // Both streams are merged so that a failure shows whatever the validator wrote, on either one.
  validate.setProcessChannelMode(QProcess::MergedChannels);
  validate.start(validator, args);
  ASSERT_TRUE(validate.waitForFinished(kRunTimeoutMs));
  EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
}

}  // namespace
