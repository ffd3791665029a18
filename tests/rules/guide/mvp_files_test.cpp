/*
 * Checks the placeholder files a MediaMVP folder shows for programmes: how their names are built,
 * and what writing, clearing and rewriting leave on disk. The name tests compare strings only. The
 * folder tests share a fixture with a temporary folder pair and a settings object; a test adjusts
 * the settings, hands them to the writer or to a folder function, and then reads names, contents
 * and modification times back from the real file system.
 */
#include "rules/guide/mvp_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvex {
namespace {

struct NameCase {
  const char* name;
  bool withDateTime;
  const char* title;
  const char* date;
  const char* time;
  const char* kind;
  const char* expected;
};

class MvpNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(MvpNameTest, BuildsTheName) {
  const NameCase& c = GetParam();
  // Title and expected name are decoded as UTF-8 for the umlaut case; date, time and kind are
  // plain ASCII, so Latin-1 is enough for them.
  EXPECT_EQ(MvpFileName(QStringLiteral("/mvp"), c.withDateTime, QString::fromUtf8(c.title),
                        QLatin1String(c.date), QLatin1String(c.time), QLatin1String(c.kind)),
            QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MvpNameTest,
    ::testing::Values(NameCase{"FavouriteWithoutDateTime", false, "Die Sendung", "2005-12-24",
                               "20:15", "", "/mvp/ -- Die_Sendung.mpg"},
                      NameCase{"ScheduledWithDateTime", true, "Die Sendung", "2005-12-24", "20:15",
                               "EPG", "/mvp/12242015  + Die_Sendung.mpg"},
                      NameCase{"ManualWithDateTimeAndSeconds", true, "Late", "2005-12-24",
                               "20:10:00", "Manual", "/mvp/12242010  M Late.mpg"},
                      NameCase{"TitleCleaned", false, "a,b?c*d;e%f/g\\h:i j~k.l", "2005-12-24",
                               "20:15", "", "/mvp/ -- a_b_c_d_e_f_g_h_i_j~k.l.mpg"},
                      NameCase{"NonAsciiStays", false, "Über Öl", "2005-12-24", "20:15", "",
                               "/mvp/ -- Über_Öl.mpg"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(MvpNameTest, FolderEndingInASeparatorGetsNoSecondOne) {
  EXPECT_EQ(MvpFileName(QStringLiteral("/mvp/"), false, QStringLiteral("A"), {}, {}, {}),
            QStringLiteral("/mvp/ -- A.mpg"));
  // The number goes in front of the extension, so the file still ends in .mpg.
  EXPECT_EQ(MvpNumberedName(QStringLiteral("/mvp/ -- A.mpg"), 2),
            QStringLiteral("/mvp/ -- A[2].mpg"));
}

// Gives each test its own two folders under a temporary directory that goes away with the fixture.
// The program folder starts empty, so placeholders hold the built-in text line unless a test puts
// a template there first.
class MvpFolderTest : public ::testing::Test {
 protected:
  MvpFolderTest() {
    QDir().mkpath(Folder());
    QDir().mkpath(ProgramFolder());
    settings.enabled = true;
    settings.folder = Folder();
    settings.programFolder = ProgramFolder();
  }
  QString Folder() const { return temp.filePath(QStringLiteral("mvp")); }
  QString ProgramFolder() const { return temp.filePath(QStringLiteral("program")); }
  // Hidden files are left out of this list, so a test that cares about them has to ask QDir
  // itself.
  QStringList Names() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
  // ASSERT_TRUE needs a void function, and its failure ends only this helper; the calling test
  // runs on.
  static void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves
    // that the file exists.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

  QTemporaryDir temp;
  MvpSettings settings;
};

TEST_F(MvpFolderTest, SameTitlesGetNumberedNamesAndTheTextLine) {
  // The first file keeps the plain name and numbering starts at 1 with the second, so three equal
  // titles end at [2].
  MvpWriter writer(settings);
  for (int i = 0; i < 3; ++i) {
    writer.WriteMvpFile(QStringLiteral("Late News"), QStringLiteral("2005-12-24"),
                        QStringLiteral("20:15"), QString());
  }
  EXPECT_EQ(Names(),
            (QStringList{" -- Late_News.mpg", " -- Late_News[1].mpg", " -- Late_News[2].mpg"}));
  EXPECT_EQ(Read(Folder() + "/ -- Late_News.mpg"),
            QByteArray("This file is only intended to be displayed by MediaMVP\r\n"));
}

TEST_F(MvpFolderTest, ManualTaskWithDateTimeIsStampedInLocalTime) {
  settings.withDateTime = true;
  MvpWriter(settings).WriteMvpFile(QStringLiteral("Late"), QStringLiteral("2005-12-24"),
                                   QStringLiteral("20:10"), QStringLiteral("Manual"));
  const QString path = Folder() + "/12242010  M Late.mpg";
  ASSERT_TRUE(QFileInfo::exists(path));
  // A QDateTime made from just a date and a time is local time, so the check holds in whatever
  // zone the test runs.
  EXPECT_EQ(QFileInfo(path).lastModified(), QDateTime(QDate(2005, 12, 24), QTime(20, 10)));
}

TEST_F(MvpFolderTest, TheTemplateBesideTheProgramIsCopied) {
  // The length is given because the data starts with a zero byte, which would otherwise end the
  // string at once: four bytes plus " mpeg" make 9.
  Write(ProgramFolder() + "/taskdummy.mpg", QByteArray("\x00\x00\x01\xba mpeg", 9));
  MvpWriter(settings).WriteMvpFile(QStringLiteral("A"), QStringLiteral("2005-12-24"),
                                   QStringLiteral("20:10"), QStringLiteral("EPG"));
  EXPECT_EQ(Read(Folder() + "/ + A.mpg"), QByteArray("\x00\x00\x01\xba mpeg", 9));
}

TEST_F(MvpFolderTest, ALinkInAPlaceholdersPlaceIsNotWrittenThrough) {
  const QString target = temp.filePath(QStringLiteral("elsewhere"));
  Write(target, "precious");
  // The link sits exactly where the placeholder would go, so opening that name for writing would
  // overwrite the target's content.
  ASSERT_TRUE(QFile::link(target, Folder() + "/ -- Late_News.mpg"));
  MvpWriter(settings).WriteMvpFile(QStringLiteral("Late News"), QStringLiteral("2005-12-24"),
                                   QStringLiteral("20:15"), QString());
  EXPECT_EQ(Read(target), QByteArray("precious"));
  EXPECT_TRUE(QFileInfo(Folder() + "/ -- Late_News.mpg").isSymLink());
  // The link counts as a taken name, so the placeholder moves on to [1] although this writer has
  // written nothing before.
  EXPECT_EQ(Read(Folder() + "/ -- Late_News[1].mpg"),
            QByteArray("This file is only intended to be displayed by MediaMVP\r\n"));
}

TEST_F(MvpFolderTest, ClearDeletesEveryFileOfTheFolder) {
  Write(Folder() + "/ -- A.mpg", "x");
  Write(Folder() + "/notes.txt", "x");
  Write(Folder() + "/.hidden", "x");
  ClearMvpFolder(settings);
  // Hidden files must be asked for here, or a surviving .hidden would go unnoticed.
  EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(MvpFolderTest, RewriteLeavesWhatClearAndWriteWouldAndKeepsUnchangedFiles) {
  settings.withDateTime = true;
  // The two equal requests must end up as a plain and a numbered file, just as two separate writes
  // would.
  const QList<MvpFileRequest> requests{
      {"Late News", "2005-12-24", "20:15", ""},
      {"Late News", "2005-12-24", "20:15", ""},
      {"Mine", "2005-12-24", "20:10:00", "Manual"},
  };
  Write(Folder() + "/stale.mpg", "x");
  RewriteMvpFolder(settings, requests);
  const QStringList expected{"12242010  M Mine.mpg", "12242015  -- Late_News.mpg",
                             "12242015  -- Late_News[1].mpg"};
  EXPECT_EQ(Names(), expected);
  const QString kept = Folder() + "/12242015  -- Late_News.mpg";
  EXPECT_EQ(QFileInfo(kept).lastModified(), QDateTime(QDate(2005, 12, 24), QTime(20, 15)));

  // A file of a wanted name with another time or size is written again; the others stay.
  const QString changed = Folder() + "/12242010  M Mine.mpg";
  QFile::remove(changed);
  // The new content differs in size from the text line, and the fresh file carries the current
  // time instead of the requested one.
  Write(changed, "other");
  // The birth time stands for the file's identity: deleting a file and creating it again would
  // give a later one.
  const auto inode = [](const QString& path) { return QFileInfo(path).birthTime(); };
  const QDateTime keptBirth = inode(kept);
  RewriteMvpFolder(settings, requests);
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Read(changed), QByteArray(kMvpPlaceholderLine.data(), kMvpPlaceholderLine.size()));
  EXPECT_EQ(QFileInfo(changed).lastModified(), QDateTime(QDate(2005, 12, 24), QTime(20, 10)));
  EXPECT_EQ(inode(kept), keptBirth);

  // Fewer requests: the extra placeholders go.
  RewriteMvpFolder(settings, requests.mid(0, 1));
  EXPECT_EQ(Names(), QStringList{"12242015  -- Late_News.mpg"});
}

// Clearing, writing and rewriting each have to respect the switch: the file put there survives,
// and neither B nor C appears.
TEST_F(MvpFolderTest, OffTouchesNothing) {
  settings.enabled = false;
  Write(Folder() + "/ -- A.mpg", "x");
  ClearMvpFolder(settings);
  MvpWriter(settings).WriteMvpFile(QStringLiteral("B"), QStringLiteral("2005-12-24"),
                                   QStringLiteral("20:10"), QString());
  RewriteMvpFolder(settings, {{"C", "2005-12-24", "20:10", ""}});
  EXPECT_EQ(Names(), QStringList{" -- A.mpg"});
}

TEST_F(MvpFolderTest, MissingOrEmptyFolderIsSilent) {
  settings.folder = temp.filePath(QStringLiteral("missing"));
  ClearMvpFolder(settings);
  MvpWriter(settings).WriteMvpFile(QStringLiteral("B"), QStringLiteral("2005-12-24"),
                                   QStringLiteral("20:10"), QString());
  // Writing must not create the missing folder either.
  EXPECT_FALSE(QFileInfo::exists(settings.folder));
  // An empty folder setting must never mean the root folder.
  settings.folder.clear();
  ClearMvpFolder(settings);
  MvpWriter(settings).WriteMvpFile(QStringLiteral("B"), QStringLiteral("2005-12-24"),
                                   QStringLiteral("20:10"), QString());
  // An empty folder joined with the separator would place the file directly under the root, so
  // that is where to look.
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/ -- B.mpg")));
}

}  // namespace
}  // namespace orvex
