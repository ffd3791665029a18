#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "support/linux_processes_platform.h"
#include "support/recording_setup.h"
#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"

namespace orvex {
namespace {

using testing::LinuxProcessesPlatform;
using testing::RecordingSettings;
using testing::WindowsFixture;

const QString kTool = QStringLiteral(ORVEX_PROGRAM_DIR "/OrvexRec");

// The program over fakes, except that it starts the real OrvexRec from the program folder.
class RecordingE2eTest : public WindowsFixture {
 protected:
  RecordingE2eTest() : linux(fakes) {
    program = std::make_unique<Program>(linux.services());
    // OrvexRec keeps the meeting point of a recording and its stop command there.
    const QString runtime = temp.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    recordings = temp.filePath(QStringLiteral("recordings"));
    QDir().mkpath(recordings);
  }
  ~RecordingE2eTest() override {
    program->AppQuitting = true;
    windows = {};
  }

  LinuxProcessesPlatform linux;
  QString recordings;
};

TEST_F(RecordingE2eTest, ALimitedRecordingOfTwoSecondsWritesItsFileAndLogLines) {
  if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
    GTEST_SKIP() << "ffmpeg is not installed";
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 15, 0)));
  // The program folder's Orvex.ini holds the developer's channels; the shipped one records the
  // test picture.
  const QString folder = temp.filePath(QStringLiteral("tool"));
  QDir().mkpath(folder);
  const QString tool = folder + QStringLiteral("/OrvexRec");
  ASSERT_TRUE(QFile::copy(kTool, tool));
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(ORVEXREC_SHIPPED_INI), folder + QStringLiteral("/Orvex.ini")));
  WriteFile(program->paths.SettingsFile, RecordingSettings(tool, recordings));
  LoadMain();
  frmmain& main = *forms.main;
  ASSERT_GT(main.whatToRecord->cbChannel->count(), 0);
  const QString channel = main.whatToRecord->cbChannel->currentText();
  main.recordNow->limit.edDuration->setText(QStringLiteral("2"));

  main.recordNow->cmdStart->click();

  const QString file =
      recordings + QStringLiteral("/051224_201500~") + channel + QStringLiteral("~(no_name).mpg");
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
  EXPECT_FALSE(program->recorder.Recording);
  EXPECT_EQ(FileLines(program->paths.LogFile),
            (QStringList{
                "2005-12-24 20:15:00: Direct Recording: -p" + channel + " -limit:2 -startr:" + file,
                "2005-12-24 20:15:00: Recording ended",
                "2005-12-24 20:15:00: Next scheduled Recording:   ", "2005-12-24 20:15:00: "}));
}

// The tool's reason for a failure reaches the journal and the notice.
TEST_F(RecordingE2eTest, AFailingToolsReasonIsInTheLogAndTheNotice) {
  const QString folder = temp.filePath(QStringLiteral("tool"));
  QDir().mkpath(folder);
  const QString tool = folder + QStringLiteral("/OrvexRec");
  ASSERT_TRUE(QFile::copy(kTool, tool));
  WriteFile(folder + QStringLiteral("/Orvex.ini"),
            QByteArray("[PRESETS]\r\nDas Erste=dvb:Das Erste HD\r\n"));
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 15, 0)));
  WriteFile(program->paths.SettingsFile, RecordingSettings(tool, recordings));
  LoadMain();

  forms.main->recordNow->cmdStartNoLimit->click();

  const QString failure = QStringLiteral(
      "Recording failed: the recording tool ended with exit code 7: OrvexRec: no DVB channels "
      "file: set [Capture] DvbChannels in Orvex.ini to the file dvbv5-scan wrote");
  EXPECT_TRUE(FileLines(program->paths.LogFile).contains("2005-12-24 20:15:00: " + failure));
  ASSERT_EQ(fakes.dialogs.notices.size(), 1);
  EXPECT_EQ(fakes.dialogs.notices[0].text, failure);
}

}  // namespace
}  // namespace orvex
