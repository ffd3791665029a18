#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace orvex {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { path = temp.filePath(QStringLiteral("Orvex Start.ini")); }

  void Write(const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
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
  const char* expected;
};

TEST_F(IniFileTest, ReadsAsWindowsPrivateProfilesDo) {
  const QString longValue(300, QLatin1Char('x'));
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
  Write("[S]\r\nK=" + QByteArray(300, 'x') + "\r\n");
  EXPECT_EQ(IniFile(path).Read("S", "K", "").size(), IniFile::kMaxValueLength);
}

TEST_F(IniFileTest, WriteReplacesInPlaceAndKeepsEverythingElse) {
  Write("; made by hand\r\n[Settings]\r\nposleft=1\r\nUnknown=keep\r\n\r\n[Other]\r\nX=1\r\n");
  ASSERT_TRUE(IniFile(path).Write("SETTINGS", "PosLeft", "700"));
  EXPECT_EQ(
      Content(),
      "; made by hand\r\n[Settings]\r\nposleft=700\r\nUnknown=keep\r\n\r\n[Other]\r\nX=1\r\n");
}

TEST_F(IniFileTest, WriteAppendsKeyToItsSectionAndSectionToTheFile) {
  Write("[Settings]\r\nA=1\r\n\r\n[Other]\r\nX=1\r\n");
  const IniFile ini(path);
  ASSERT_TRUE(ini.Write("Settings", "B", "2"));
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
  EXPECT_EQ(ini.Read("Settings", "AddParam", "dflt"), QString());
}

TEST_F(IniFileTest, ALineBreakInAValueCannotStartAKeyOfItsOwn) {
  const IniFile ini(path);
  ASSERT_TRUE(ini.Write("Settings", "AddParam", "-x\r\nPosLeft=9"));
  EXPECT_EQ(ini.Read("Settings", "PosLeft", "500"), QStringLiteral("500"));
}

TEST_F(IniFileTest, UnwritableFileFailsWithoutTouchingIt) {
  const IniFile ini(temp.filePath(QStringLiteral("missing/folder/Orvex Start.ini")));
  EXPECT_FALSE(ini.Write("Settings", "PosLeft", "1"));
}

}  // namespace
}  // namespace orvex
