/*
 * Checks how sensor values are read from an ini file in the program folder and how a timer
 * alternates between reading it and starting the tool. A sensor number picks the section, whose
 * Name and Value keys make up the reading. A missing file, section or key gives a marker text,
 * while a key with nothing after it gives an empty text. The fixture keeps the program folder
 * inside a temporary one, so each test writes its own ini file.
 */
#include "rules/extras/sensor_readout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/app_paths.h"
#include "platform/command_line.h"

namespace orvex {
namespace {

class SensorReadoutTest : public ::testing::Test {
 protected:
  SensorReadoutTest()
      : paths(AppPaths::ForFolders(temp.filePath(QStringLiteral("Orvex Start")), temp.path())) {}

  QString IniPath() const { return paths.InProgramFolder(QLatin1String(kMbmIniName)); }

  void WriteIni(const QByteArray& content) const {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  }

  // WriteIni cannot create the file unless the program folder exists.
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(paths.ProgramFolder)); }

  // Must stay before paths, which the constructor builds from this folder; members are initialized
  // in the order of declaration.
  QTemporaryDir temp;
  AppPaths paths;
};

const QByteArray kTwoSensors =
    "[Sensor 1]\r\nName=Package id 0\r\nValue=51.0\r\n"
    "[Sensor 2]\r\nName=CPU\r\nValue=45.0\r\n";

TEST_F(SensorReadoutTest, TheSensorOfTheNumberGivesItsNameAndValue) {
  WriteIni(kTwoSensors);
  const MbmReading second = ReadMbmSensor(paths, QStringLiteral("2"));
  EXPECT_EQ(second.name, QStringLiteral("CPU"));
  EXPECT_EQ(second.value, QStringLiteral("45.0"));
  EXPECT_EQ(ReadMbmSensor(paths, QStringLiteral("1")).name, QStringLiteral("Package id 0"));
}

TEST_F(SensorReadoutTest, WhatIsMissingReadsAsNotRead) {
  const QString notRead = QStringLiteral("<not read>");
  struct Case {
    const char* what;
    QByteArray ini;  // empty: no file
    const char* number;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"no file", {}, "1", "<not read>", "<not read>"},
      {"no such section", kTwoSensors, "3", "<not read>", "<not read>"},
      {"no number", kTwoSensors, "", "<not read>", "<not read>"},
      {"no value key", "[Sensor 1]\r\nName=Fan\r\n", "1", "Fan", "<not read>"},
      {"an empty value is a value", "[Sensor 1]\r\nName=Fan\r\nValue=\r\n", "1", "Fan", ""},
      {"sections and keys without case", "[SENSOR 1]\r\nname=Fan\r\nVALUE=1200\r\n", "1", "Fan",
       "1200"},
  };
  for (const Case& c : cases) {
    // Without this a case that has no file would read the one left by an earlier case.
    QFile::remove(IniPath());
    if (!c.ini.isEmpty()) WriteIni(c.ini);
    const MbmReading reading = ReadMbmSensor(paths, QString::fromUtf8(c.number));
    EXPECT_EQ(reading.name, QString::fromUtf8(c.name)) << c.what;
    EXPECT_EQ(reading.value, QString::fromUtf8(c.value)) << c.what;
  }
  // The table spells the marker out, so this ties the constant to the same text.
  EXPECT_EQ(QLatin1String(kMbmNotRead), notRead);
}

TEST_F(SensorReadoutTest, AValueEndsAtAZeroCharacterAndAt256Characters) {
  static const char kZeroInName[] = "[Sensor 1]\r\nName=CPU\0garbage\r\nValue=";
  // The size is given because a plain pointer would end the text at the zero after CPU; the 1
  // taken off is the literal's closing zero. Of the 300 digits the first 256 are expected back.
  WriteIni(QByteArray(kZeroInName, sizeof kZeroInName - 1) + QByteArray(300, '7') + "\r\n");
  EXPECT_EQ(ReadMbmIni(IniPath(), QStringLiteral("Sensor 1"), QStringLiteral("Name"), {}),
            QStringLiteral("CPU"));
  EXPECT_EQ(ReadMbmIni(IniPath(), QStringLiteral("Sensor 1"), QStringLiteral("Value"), {}),
            QString(256, QLatin1Char('7')));
}

TEST(MbmSectionTest, SensorAndTheNumberText) {
  EXPECT_EQ(MbmSection(QStringLiteral("3")), QStringLiteral("Sensor 3"));
  EXPECT_EQ(MbmSection(QStringLiteral("12")), QStringLiteral("Sensor 12"));
}

TEST(MbmTimerStepTest, ReadsFirstThenStartsTheToolByTurns) {
  // The step takes the phase by reference, returns the action for the phase it finds and moves it
  // on to the other one.
  MbmTimerPhase phase = MbmTimerPhase::kReadFile;
  EXPECT_EQ(MbmTimerStep(true, phase), MbmAction::ReadIni);
  EXPECT_EQ(phase, MbmTimerPhase::kStartTool);
  EXPECT_EQ(MbmTimerStep(true, phase), MbmAction::StartTool);
  EXPECT_EQ(phase, MbmTimerPhase::kReadFile);
  EXPECT_EQ(MbmTimerStep(true, phase), MbmAction::ReadIni);
  EXPECT_EQ(MbmTimerStep(true, phase), MbmAction::StartTool);
}

TEST(MbmTimerStepTest, OffDoesNothingAndKeepsThePhase) {
  for (MbmTimerPhase phase : {MbmTimerPhase::kReadFile, MbmTimerPhase::kStartTool}) {
    MbmTimerPhase kept = phase;
    EXPECT_EQ(MbmTimerStep(false, kept), MbmAction::None);
    EXPECT_EQ(kept, phase);
  }
}

// The program folder's name has a blank, so an unquoted path would split into two arguments.
TEST_F(SensorReadoutTest, TheToolIsStartedFromTheProgramFolderWithBlanks) {
  EXPECT_EQ(platform::SplitWindowsCommandLine(MbmToolCommandLine(paths)),
            QStringList{paths.ProgramFolder + QStringLiteral("/MbmReadData.exe")});
}

}  // namespace
}  // namespace orvex
