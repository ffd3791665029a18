#include "ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "preset.h"
#include "support/orvex_ini_samples.h"

namespace orvexrec {
namespace {

const char kSample[] =
    "; comment\r\n"
    "[PRESETS]\r\n"
    " News 1 = 471.25\r\n"
    "Sport=\r\n"
    "# another comment\r\n"
    "=5\r\n"
    "no equals sign\r\n"
    "[dvd]\r\n"
    "Width=720\r\n"
    "Title=\"quoted value\"\r\n"
    "[Capture]\n"
    "Device=\n";

TEST(IniFileTest, ReadsKeysInOrderAndValuesWithoutCase) {
  const IniFile ini = IniFile::Parse(QString::fromLatin1(kSample));
  EXPECT_EQ(ini.Keys(QStringLiteral("PRESETS")),
            (QStringList{QStringLiteral("News 1"), QStringLiteral("Sport"), QString()}));
  EXPECT_EQ(ini.Value(QStringLiteral("presets"), QStringLiteral("news 1")),
            QStringLiteral("471.25"));
  EXPECT_TRUE(ini.HasSection(QStringLiteral("DVD")));
  EXPECT_EQ(ini.Value(QStringLiteral("DVD"), QStringLiteral("WIDTH")), QStringLiteral("720"));
  EXPECT_EQ(ini.Value(QStringLiteral("DVD"), QStringLiteral("Title")),
            QStringLiteral("quoted value"));
  EXPECT_FALSE(ini.HasSection(QStringLiteral("VCD")));
}

TEST(IniFileTest, EmptyValueIsNotTheFallback) {
  const IniFile ini = IniFile::Parse(QString::fromLatin1(kSample));
  EXPECT_EQ(ini.Value(QStringLiteral("Capture"), QStringLiteral("Device"), "x"), QString(""));
  EXPECT_EQ(ini.Value(QStringLiteral("Capture"), QStringLiteral("Missing"), "x"),
            QStringLiteral("x"));
}

TEST(IniFileTest, MissingFileIsEmpty) {
  const IniFile ini = IniFile::Load(QStringLiteral("/nonexistent/Orvex.ini"));
  EXPECT_FALSE(ini.HasSection(QStringLiteral("PRESETS")));
  EXPECT_TRUE(ini.Keys(QStringLiteral("PRESETS")).isEmpty());
}

TEST(IniFileTest, OnlyARegularFileIsRead) {
  QTemporaryDir temp;
  const QString file = temp.filePath(QStringLiteral("Orvex.ini"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("[PRESETS]\nNews=1\n");
  out.close();
  EXPECT_TRUE(IniFile::Load(file).HasSection(QStringLiteral("PRESETS")));
  // A pipe without a writer would block the tool; a device would never end.
  const QString pipe = temp.filePath(QStringLiteral("pipe.ini"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
    EXPECT_TRUE(IniFile::Load(path).Keys(QStringLiteral("PRESETS")).isEmpty())
        << path.toStdString();
  }
}

// The tool records from exactly the presets that the program's channel box lists.
TEST(IniFileTest, FindsThePresetsOfEachSampleAsTheProgramDoes) {
  for (const char* name : orvex::testing::kOrvexIniSamples) {
    const QString sample = QLatin1String(name);
    EXPECT_EQ(IniFile::Load(orvex::testing::OrvexIniSamplePath(sample)).Keys(kPresetsSection),
              orvex::testing::OrvexIniSampleNames(sample))
        << name;
  }
}

}  // namespace
}  // namespace orvexrec
