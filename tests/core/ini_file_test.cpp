/*
 * Pins how IniFile reads and writes a settings file, using real files in a temporary folder. Most
 * tests put raw bytes on disk, go through IniFile and compare either the value read or the whole
 * file byte for byte. Later tests cover what happens when the file changes under a living IniFile,
 * and batches, which hold writes back until the batch object is destroyed.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace orvex {
namespace {

// Each test gets a new fixture and so an empty folder of its own. The path is set but no file is
// made, so a test that skips Write starts with a missing file.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { path = temp.filePath(QStringLiteral("Orvex Start.ini")); }

  // A failed ASSERT here leaves only this helper; the calling test runs on.
  void Write(const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // Rewrites the file in place, keeping its inode.
  void Overwrite(const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write(content);
  }
  void SetModified(const QDateTime& time) {
    QFile file(path);
    // ReadWrite opens the file without emptying it, which WriteOnly would do, so only the time
    // stamp changes.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
  }
  // Gives empty bytes for a missing file too, so an empty result does not prove that the file
  // exists.
  QByteArray Content() const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir temp;
  QString path;
};

struct ReadCase {
  const char* name;
  QByteArray file;
  const char* section;
  const char* key;
  // "dflt" stands for a key that was not found, since that is the default passed in each case; an
  // empty text means the key was found without a value.
  const char* expected;
};

TEST_F(IniFileTest, ReadsAsWindowsPrivateProfilesDo) {
  const QString longValue(300, QLatin1Char('x'));
  // Blanks around a value go before the quotes do: "  700  " reads as "700", while the blank
  // inside "a b " in quotes survives. A quote without its partner is part of the value.
  const ReadCase cases[] = {
      {"plain", "[Settings]\r\nPosLeft=700\r\n", "Settings", "PosLeft", "700"},
      {"section and key without case", "[settings]\r\nposleft=700\r\n", "SETTINGS", "PosLeft",
       "700"},
      {"blanks around names and values", "  [ Settings ]  \r\n  PosLeft  =  700  \r\n", "Settings",
       "PosLeft", "700"},
      {"LF-only lines", "[Settings]\nPosLeft=700\n", "Settings", "PosLeft", "700"},
      {"empty value reads empty, not the default", "[Settings]\r\nAddParam=\r\n", "Settings",
       "AddParam", ""},
      {"missing key gives the default", "[Settings]\r\nPosTop=1\r\n", "Settings", "PosLeft",
       "dflt"},
      {"missing section gives the default", "[Other]\r\nPosLeft=1\r\n", "Settings", "PosLeft",
       "dflt"},
      {"key of another section is not taken", "[Other]\r\nPosLeft=1\r\n[Settings]\r\n", "Settings",
       "PosLeft", "dflt"},
      {"double quotes dropped", "[S]\r\nK=\"a b \"\r\n", "S", "K", "a b "},
      {"single quotes dropped", "[S]\r\nK='x'\r\n", "S", "K", "x"},
      {"unmatched quote kept", "[S]\r\nK=\"x\r\n", "S", "K", "\"x"},
      {"comment line is no key", "[S]\r\n;K=1\r\nK=2\r\n", "S", "K", "2"},
      {"first of two equal keys", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
      {"value keeps further equals signs", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
  };
  // A new IniFile for each case keeps anything parsed from the case before out of the result.
  for (const ReadCase& c : cases) {
    Write(c.file);
    EXPECT_EQ(
        IniFile(path).Read(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("dflt")),
        QLatin1String(c.expected))
        << c.name;
  }
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndLongValuesAreCut) {
  EXPECT_EQ(IniFile(path).Read("Settings", "PosLeft", "500"), QStringLiteral("500"));
  // The 300 characters must reach the limit for the cut to show; a larger kMaxValueLength would
  // need a longer value here.
  Write("[S]\r\nK=" + QByteArray(300, 'x') + "\r\n");
  EXPECT_EQ(IniFile(path).Read("S", "K", "").size(), IniFile::kMaxValueLength);
}

TEST_F(IniFileTest, WriteReplacesInPlaceAndKeepsEverythingElse) {
  Write("; made by hand\r\n[Settings]\r\nposleft=1\r\nUnknown=keep\r\n\r\n[Other]\r\nX=1\r\n");
  // The names match without regard to case, and the file keeps its own spelling: "posleft=1"
  // becomes "posleft=700", not "PosLeft=700".
  ASSERT_TRUE(IniFile(path).Write("SETTINGS", "PosLeft", "700"));
  EXPECT_EQ(
      Content(),
      "; made by hand\r\n[Settings]\r\nposleft=700\r\nUnknown=keep\r\n\r\n[Other]\r\nX=1\r\n");
}

TEST_F(IniFileTest, WriteAppendsKeyToItsSectionAndSectionToTheFile) {
  Write("[Settings]\r\nA=1\r\n\r\n[Other]\r\nX=1\r\n");
  const IniFile ini(path);
  // The new key goes after the last key of its section, before the blank line that separates it
  // from the next one.
  ASSERT_TRUE(ini.Write("Settings", "B", "2"));
  // A section not yet in the file is added at its end, with no blank line before it.
  ASSERT_TRUE(ini.Write("Orvex", "RecordingTool", "/opt/tv/OrvexRec"));
  EXPECT_EQ(Content(),
            "[Settings]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nX=1\r\n[Orvex]\r\n"
            "RecordingTool=/opt/tv/OrvexRec\r\n");
  EXPECT_EQ(ini.Read("Settings", "B", ""), QStringLiteral("2"));
}

TEST_F(IniFileTest, WriteCreatesTheFileAndKeepsEmptyValues) {
  const IniFile ini(path);
  ASSERT_TRUE(ini.Write("Settings", "AddParam", ""));
  EXPECT_EQ(Content(), "[Settings]\r\nAddParam=\r\n");
  // The key is there with nothing after the equals sign, so the default is not used. A null
  // QString compares equal to an empty one.
  EXPECT_EQ(ini.Read("Settings", "AddParam", "dflt"), QString());
}

TEST_F(IniFileTest, ALineBreakInAValueCannotStartAKeyOfItsOwn) {
  const IniFile ini(path);
  // Written raw, the text after the line break would become a line "PosLeft=9" and the read below
  // would give "9" instead of its default.
  ASSERT_TRUE(ini.Write("Settings", "AddParam", "-x\r\nPosLeft=9"));
  EXPECT_EQ(ini.Read("Settings", "PosLeft", "500"), QStringLiteral("500"));
}

TEST_F(IniFileTest, UnwritableFileFailsWithoutTouchingIt) {
  // The folders above the file do not exist, so there is nowhere to create it and Write has to
  // report failure.
  const IniFile ini(temp.filePath(QStringLiteral("missing/folder/Orvex Start.ini")));
  EXPECT_FALSE(ini.Write("Settings", "PosLeft", "1"));
}

TEST_F(IniFileTest, WriteKeepsEveryUntouchedLineByteForByte) {
  // A file from Windows: Windows-1252 bytes, LF and CR LF lines, a last line without its end.
  const QByteArray before =
      "; gespeichert von J\xf6rg\n[Settings]\r\nPathMpg=/home/j\xf6rg/rec\nPosLeft=1\r\n"
      "Umlaut=\xe4\xf6\xfc \x80\r\n\r\n[Other]\nX=\xe9t\xe9";
  Write(before);
  const IniFile ini(path);
  // Only the digits of one line may change. Decoding and encoding the whole file again would alter
  // the Windows-1252 bytes, and one common line end would alter the LF lines.
  ASSERT_TRUE(ini.Write("Settings", "PosLeft", "700"));
  EXPECT_EQ(Content(),
            "; gespeichert von J\xf6rg\n[Settings]\r\nPathMpg=/home/j\xf6rg/rec\nPosLeft=700\r\n"
            "Umlaut=\xe4\xf6\xfc \x80\r\n\r\n[Other]\nX=\xe9t\xe9");
  // The last line has no end of its own, so CR LF must be added before the new key; otherwise the
  // file would end in "X=\xe9t\xe9Y=2".
  ASSERT_TRUE(ini.Write("Other", "Y", "2"));
  EXPECT_EQ(Content(),
            "; gespeichert von J\xf6rg\n[Settings]\r\nPathMpg=/home/j\xf6rg/rec\nPosLeft=700\r\n"
            "Umlaut=\xe4\xf6\xfc \x80\r\n\r\n[Other]\nX=\xe9t\xe9\r\nY=2\r\n");
  // Lines that are not UTF-8 read as Windows-1252.
  EXPECT_EQ(IniFile(path).Read("Settings", "PathMpg", ""), QStringLiteral("/home/jörg/rec"));
  EXPECT_EQ(IniFile(path).Read("Settings", "Umlaut", ""), QStringLiteral("äöü €"));
  EXPECT_EQ(IniFile(path).Read("Other", "X", ""), QStringLiteral("été"));
}

TEST_F(IniFileTest, AChangedLineIsWrittenAsUtf8AndAByteOrderMarkStays) {
  Write("\xef\xbb\xbf[Settings]\r\nPathMpg=/home/j\xf6rg/rec\r\n");
  const IniFile ini(path);
  // The byte order mark must not count as part of the first line, or "[Settings]" would not be
  // recognised as a section.
  EXPECT_EQ(ini.Read("Settings", "PathMpg", ""), QStringLiteral("/home/jörg/rec"));
  // The rewritten line changes encoding: the single byte f6 for "ö" becomes the two bytes c3 b6.
  ASSERT_TRUE(ini.Write("Settings", "PathMpg", QStringLiteral("/home/jörg/neu")));
  EXPECT_EQ(Content(), "\xef\xbb\xbf[Settings]\r\nPathMpg=/home/j\xc3\xb6rg/neu\r\n");
  EXPECT_EQ(IniFile(path).Read("Settings", "PathMpg", ""), QStringLiteral("/home/jörg/neu"));
}

TEST_F(IniFileTest, WriteRefusesNamesThatWouldBreakTheFile) {
  const QByteArray before = "[Settings]\r\nPosLeft=1\r\n";
  // Each pair would read back as something else. "K=V" would give key "K" with value "V=9", " ;K"
  // would be a comment once trimmed, "[Evil]" could pass for a section, and a line break would
  // start a new line.
  const struct {
    const char* section;
    const char* key;
  } refused[] = {
      {"Settings\r\n[Evil", "K"}, {"Set]tings", "K"},  {"Settings\n", "K"},
      {"Settings", "K\nPosLeft"}, {"Settings", "K=V"}, {"Settings", "[Evil]"},
      {"Settings", " ;K"},        {"Settings", "K\r"},
  };
  for (const auto& c : refused) {
    Write(before);
    EXPECT_FALSE(IniFile(path).Write(QString::fromUtf8(c.section), QString::fromUtf8(c.key), "9"))
        << c.section << " / " << c.key;
    EXPECT_EQ(Content(), before) << c.section << " / " << c.key;
  }
  // Names with blanks around them, "[" or ";" inside and "]" in a key are fine.
  Write(before);
  const IniFile ini(path);
  // Blanks around the names are trimmed before storing. A semicolon makes a comment only at the
  // start of a line, so it does no harm inside a key.
  ASSERT_TRUE(ini.Write(" Settings ", " Pos[Left];x] ", "2"));
  EXPECT_EQ(ini.Read("settings", "pos[left];x]", ""), QStringLiteral("2"));
}

TEST_F(IniFileTest, AFileThatCannotBeReadReadsAsMissingAndIsNotReplaced) {
  // A pipe without a writer would block the reader for ever.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  // Both calls have to return at once: if either waited on the pipe, the test would hang rather
  // than fail.
  const IniFile pipe(path);
  EXPECT_EQ(pipe.Read("Settings", "PosLeft", "500"), QStringLiteral("500"));
  EXPECT_FALSE(pipe.Write("Settings", "PosLeft", "1"));
  // The file type is checked with stat because Content() would open the pipe and wait for a
  // writer.
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  // Far larger than a settings file: read as missing, and left as it is.
  ASSERT_TRUE(QFile::remove(path));
  // The 23 bytes of section and key put the file just over the limit. The filler is one long
  // comment line, so size alone is what keeps PosLeft from being read.
  const QByteArray oversized =
      "[Settings]\r\nPosLeft=1\r\n" + QByteArray(IniFile::kMaxFileBytes, ';');
  Write(oversized);
  const IniFile large(path);
  EXPECT_EQ(large.Read("Settings", "PosLeft", "500"), QStringLiteral("500"));
  EXPECT_FALSE(large.Write("Settings", "PosLeft", "2"));
  EXPECT_EQ(Content(), oversized);
}

TEST_F(IniFileTest, SeesEveryChangeOfAnotherWriter) {
  Write("[Settings]\r\nPosLeft=1\r\n");
  // This one object lives through the whole test; each change below is made behind its back, and
  // its next read must show it.
  const IniFile ini(path);
  ASSERT_EQ(ini.Read("Settings", "PosLeft", ""), QStringLiteral("1"));
  // Another instance replaces the file.
  ASSERT_TRUE(IniFile(path).Write("Settings", "PosLeft", "2"));
  EXPECT_EQ(ini.Read("Settings", "PosLeft", ""), QStringLiteral("2"));
  // An editor rewrites it in place: another size, then the same size at once.
  Overwrite("[Settings]\r\nPosLeft=33\r\n");
  EXPECT_EQ(ini.Read("Settings", "PosLeft", ""), QStringLiteral("33"));
  // "33" and "44" give files of equal size, so the size alone cannot reveal this change.
  Overwrite("[Settings]\r\nPosLeft=44\r\n");
  EXPECT_EQ(ini.Read("Settings", "PosLeft", ""), QStringLiteral("44"));
  // This instance's own write is what it reads next, and what a later write builds on.
  ASSERT_TRUE(ini.Write("Settings", "PosTop", "5"));
  Overwrite("[Settings]\r\nPosLeft=6\r\nPosTop=5\r\n");
  // The write must start from the file as it is now. Starting from what this object last held
  // would bring back PosLeft=44 in place of 6.
  ASSERT_TRUE(ini.Write("Settings", "PosWidth", "7"));
  EXPECT_EQ(Content(), "[Settings]\r\nPosLeft=6\r\nPosTop=5\r\nPosWidth=7\r\n");
}

TEST_F(IniFileTest, KeepsTheParsedFileWhileItsSizeTimeAndInodeStay) {
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  Write("[Settings]\r\nPosLeft=1\r\n");
  // The stamp is set by hand so that it can be repeated exactly after the rewrite.
  SetModified(hourAgo);
  const IniFile ini(path);
  ASSERT_EQ(ini.Read("Settings", "PosLeft", ""), QStringLiteral("1"));
  // The same size and time stamp: the file counts as unchanged and is not read again.
  Overwrite("[Settings]\r\nPosLeft=2\r\n");
  SetModified(hourAgo);
  // The disk already holds 2. The old value shows that the parsed copy was used, since size, time
  // and inode all match.
  EXPECT_EQ(ini.Read("Settings", "PosLeft", ""), QStringLiteral("1"));
  // A time stamp of its own tells the change.
  SetModified(hourAgo.addSecs(1));
  EXPECT_EQ(ini.Read("Settings", "PosLeft", ""), QStringLiteral("2"));
}

TEST_F(IniFileTest, ABatchWritesTheFileOnceOnTopOfWhatIsOnDiskThen) {
  Write("[Settings]\r\nPosLeft=1\r\n\r\n[Other]\r\nX=1\r\n");
  const IniFile ini(path);
  {
    // Writes through ini are held from here until this object is destroyed at the closing brace,
    // which is why the block is there.
    const IniFile::Batch together(ini);
    ASSERT_TRUE(ini.Write("Settings", "PosLeft", "700"));
    ASSERT_TRUE(ini.Write("Settings", "PosTop", "800"));
    // A refused name is reported at once even in a batch, and does not stop the writes around it
    // from being saved.
    EXPECT_FALSE(ini.Write("Settings", "Bad=Key", "1"));
    // Reads see the writes; the file does not have them yet.
    EXPECT_EQ(ini.Read("Settings", "PosTop", ""), QStringLiteral("800"));
    EXPECT_EQ(ini.Read("Other", "X", ""), QStringLiteral("1"));
    EXPECT_EQ(Content(), "[Settings]\r\nPosLeft=1\r\n\r\n[Other]\r\nX=1\r\n");
    // Another instance writes meanwhile; its key stays.
    ASSERT_TRUE(IniFile(path).Write("Other", "Y", "2"));
    ASSERT_TRUE(ini.Write("Other", "Z", "3"));
  }
  // The batch is applied to the file as it stands at the end: PosLeft is replaced, PosTop joins
  // its section, and Z follows the Y that the other instance added meanwhile.
  EXPECT_EQ(Content(),
            "[Settings]\r\nPosLeft=700\r\nPosTop=800\r\n\r\n[Other]\r\nX=1\r\nY=2\r\nZ=3\r\n");
}

TEST_F(IniFileTest, ABatchCreatesAMissingFileAndLeavesAnUnreadableOneAlone) {
  const IniFile ini(path);
  {
    const IniFile::Batch together(ini);
    ASSERT_TRUE(ini.Write("Settings", "A", "1"));
    // Two sections are started before there is any file; they are later written in the order they
    // were first used.
    ASSERT_TRUE(ini.Write("Scheduling", "B", "2"));
    EXPECT_EQ(ini.Read("Settings", "A", ""), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(path));
  }
  EXPECT_EQ(Content(), "[Settings]\r\nA=1\r\n[Scheduling]\r\nB=2\r\n");

  ASSERT_TRUE(QFile::remove(path));
  // mkfifo fails if the path exists, so the file made by the first batch had to be removed.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  {
    const IniFile::Batch together(ini);
    // The return value is left unchecked; what counts is that the pipe is still a pipe once the
    // batch has ended.
    ini.Write("Settings", "A", "1");
  }
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace orvex
