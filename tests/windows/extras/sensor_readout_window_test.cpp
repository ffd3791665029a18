/*
 * Checks the sensor reading that the main window's tmrMBM handler does by turns: one tick reads
 * MbmReadData.ini, the next starts the tool that writes it. Each test stores the sensor settings,
 * loads the main window and calls the handler itself, then looks at the sensor name and value and
 * at the command lines started.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"

namespace orvex {
namespace {

using testing::WindowsFixture;

class SensorReadoutWindowTest : public WindowsFixture {
 protected:
  // Takes only the key lines and puts the section head before them. The timer is stopped after the
  // load, because a tick of its own would shift the turns the tests count.
  void Load(const QByteArray& sensorSettings) {
    WriteFile(program->paths.SettingsFile, "[Settings]\r\n" + sensorSettings);
    LoadMain();
    // The test ticks by itself.
    forms.main->tmrMBM->stop();
  }

  void WriteSensors() const {
    WriteFile(ProgramFile(QStringLiteral("MbmReadData.ini")),
              "[Sensor 1]\r\nName=Package id 0\r\nValue=51.0\r\n"
              "[Sensor 2]\r\nName=CPU\r\nValue=45.0\r\n");
  }

  QString ToolLine() const { return QLatin1Char('"') + ProgramFile("MbmReadData.exe") + '"'; }
};

TEST_F(SensorReadoutWindowTest, ReadsTheFileThenStartsTheToolByTurns) {
  WriteSensors();
  Load("ReadMbm=1\r\nMbmSensorNo=2\r\n");

  forms.main->tmrMBM_Timer();
  EXPECT_EQ(program->sensor.MbmSensorName, QStringLiteral("CPU"));
  EXPECT_EQ(program->sensor.MbmSensorValue, QStringLiteral("45.0"));
  // The first tick only reads, so no process has been started yet.
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());

  forms.main->tmrMBM_Timer();
  EXPECT_EQ(fakes.processes.commandLines, QStringList{ToolLine()});

  // What the tool wrote one tick earlier shows on the next reading.
  WriteFile(ProgramFile(QStringLiteral("MbmReadData.ini")),
            "[Sensor 2]\r\nName=CPU\r\nValue=47.5\r\n");
  forms.main->tmrMBM_Timer();
  EXPECT_EQ(program->sensor.MbmSensorValue, QStringLiteral("47.5"));
  // The third tick was a reading turn again: the count stays at the one start from the second
  // tick.
  EXPECT_EQ(fakes.processes.commandLines.size(), 1);
}

TEST_F(SensorReadoutWindowTest, WithoutTheFileNameAndValueAreNotRead) {
  Load("ReadMbm=1\r\nMbmSensorNo=1\r\n");
  platform::FakeProgram notStartable;
  notStartable.run = platform::FakeProgram::Run::NotStartable;
  // Three ticks cover read, start and read. The failed start in the middle must neither open a
  // message nor replace the placeholder texts.
  fakes.processes.Script(QStringLiteral("MbmReadData"), notStartable);
  forms.main->tmrMBM_Timer();
  forms.main->tmrMBM_Timer();
  forms.main->tmrMBM_Timer();
  EXPECT_EQ(program->sensor.MbmSensorName, QStringLiteral("<not read>"));
  EXPECT_EQ(program->sensor.MbmSensorValue, QStringLiteral("<not read>"));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(SensorReadoutWindowTest, OffNeitherStartsTheToolNorReadsTheFile) {
  WriteSensors();
  Load("ReadMbm=0\r\nMbmSensorNo=2\r\n");
  // Four ticks cover both turns twice, so neither a reading nor a start can hide in the order.
  for (int tick = 0; tick < 4; ++tick) forms.main->tmrMBM_Timer();
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_TRUE(program->sensor.MbmSensorName.isEmpty());
  EXPECT_TRUE(program->sensor.MbmSensorValue.isEmpty());
}

TEST_F(SensorReadoutWindowTest, TheSettingsDialogsNumberAndSwitchTakeEffectAtOnce) {
  WriteSensors();
  Load("ReadMbm=0\r\nMbmSensorNo=2\r\n");
  // Nothing is saved or reloaded between these changes and the tick, and sensor 1 is read although
  // 2 is stored.
  forms.settings()->chkReadMbm->setChecked(true);
  forms.settings()->edMbmSensorNo->setText(QStringLiteral("1"));
  forms.main->tmrMBM_Timer();
  EXPECT_EQ(program->sensor.MbmSensorName, QStringLiteral("Package id 0"));
  EXPECT_EQ(program->sensor.MbmSensorValue, QStringLiteral("51.0"));
}

}  // namespace
}  // namespace orvex
