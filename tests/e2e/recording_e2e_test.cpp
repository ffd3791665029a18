/*
 * Drives the main window's recording controls against the real recording tool, while the clock,
 * the dialogs and other services stay fakes. Each test writes a settings file naming a private
 * copy of the tool, loads the windows and clicks a start button, then checks the results such as
 * log lines, notices and the recorded file. The settings must be written before LoadMain, and the
 * tool's Orvex.ini must already lie beside the tool. One test also serves a playlist and a stream
 * from a local server.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

#include "support/linux_processes_platform.h"
#include "support/recording_setup.h"
#include "support/windows_fixture.h"
#include "tools/OrvexRec/stream_server.h"
#include "windows/app/main_window.h"
#include "windows/recording/import_channels_window.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"

namespace orvex {
namespace {

using testing::LinuxProcessesPlatform;
using testing::RecordingSettings;
using testing::WindowsFixture;

const QString kTool = QStringLiteral(ORVEX_PROGRAM_DIR "/OrvexRec");
constexpr int kStreamSeconds = 4;

// The program over fakes, except that it starts the real OrvexRec from the program folder.
class RecordingE2eTest : public WindowsFixture {
 protected:
  RecordingE2eTest() : linux(fakes) {
    // Replaces the fixture's program before any window loads, so that the windows work with
    // services that start real processes.
    program = std::make_unique<Program>(linux.services());
    // OrvexRec keeps the meeting point of a recording and its stop command there.
    const QString runtime = temp.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    // The XDG base directory specification wants the runtime folder to be accessible to its owner
    // alone, mode 0700.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    recordings = temp.filePath(QStringLiteral("recordings"));
    QDir().mkpath(recordings);
  }
  ~RecordingE2eTest() override {
    program->AppQuitting = true;
    // The windows must go here, while linux still exists: this class's members are destroyed
    // before those of the base class.
    windows = {};
  }

  // A copy of the tool with the shipped Orvex.ini beside it: the program folder's holds the
  // developer's own channels.
  QString ToolWithShippedIni() {
    const QString folder = temp.filePath(QStringLiteral("tool"));
    QDir().mkpath(folder);
    const QString tool = folder + QStringLiteral("/OrvexRec");
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in a void
    // function.
    EXPECT_TRUE(QFile::copy(kTool, tool));
    EXPECT_TRUE(
        QFile::copy(QStringLiteral(ORVEXREC_SHIPPED_INI), folder + QStringLiteral("/Orvex.ini")));
    return tool;
  }

  LinuxProcessesPlatform linux;
  QString recordings;
};

TEST_F(RecordingE2eTest, ALimitedRecordingOfTwoSecondsWritesItsFileAndLogLines) {
  if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
    GTEST_SKIP() << "ffmpeg is not installed";
  // The fake clock gives both the file name's stamp, 051224_201500, and the time of each log line.
  // It stands still while the tool runs, so the lines after the recording also show 20:15:00.
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 15, 0)));
  // The shipped Orvex.ini's first channel records the test picture.
  const QString tool = ToolWithShippedIni();
  WriteFile(program->paths.SettingsFile, RecordingSettings(tool, recordings));
  LoadMain();
  frmmain& main = *forms.main;
  ASSERT_GT(main.whatToRecord->cbChannel->count(), 0);
  const QString channel = main.whatToRecord->cbChannel->currentText();
  main.recordNow->limit.edDuration->setText(QStringLiteral("2"));

  // The click returns only after the recording has ended, which is why the checks below need no
  // waiting.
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
  // The preset asks for a DVB channel, but no [Capture] section names a channels file, so the tool
  // gives up before it records.
  WriteFile(folder + QStringLiteral("/Orvex.ini"),
            QByteArray("[PRESETS]\r\nDas Erste=dvb:Das Erste HD\r\n"));
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 15, 0)));
  WriteFile(program->paths.SettingsFile, RecordingSettings(tool, recordings));
  LoadMain();

  forms.main->recordNow->cmdStartNoLimit->click();

  // The program's own prefix with the exit code comes first, then the tool's message; log and
  // notice must carry the same text.
  const QString failure = QStringLiteral(
      "Recording failed: the recording tool ended with exit code 7: OrvexRec: no DVB channels "
      "file: set [Capture] DvbChannels in Orvex.ini to the file dvbv5-scan wrote");
  EXPECT_TRUE(FileLines(program->paths.LogFile).contains("2005-12-24 20:15:00: " + failure));
  ASSERT_EQ(fakes.dialogs.notices.size(), 1);
  EXPECT_EQ(fakes.dialogs.notices[0].text, failure);
}

// A network tuner's playlist on the loopback address, imported from the window through the real
// OrvexRec, fills the channel box at once; a channel of it records.
TEST_F(RecordingE2eTest, AChannelImportedFromAPlaylistAddressIsInTheBoxAndRecords) {
  const QByteArray bytes =
      TestTransportStream(temp.filePath(QStringLiteral("stream.ts")), kStreamSeconds);
  if (bytes.isEmpty()) GTEST_SKIP() << "ffmpeg is not installed";
  // The second argument is the stream's bytes per second: 4,000,000 bytes over 4 seconds would
  // give 1,000,000.
  StreamServer server(bytes, bytes.size() / double(kStreamSeconds));
  server.Add("/auto/v1", {});
  // The playlist's only entry points back to this server, so the imported channel plays the stream
  // registered above.
  server.Add("/lineup.m3u", {StreamServer::Answer::kBody,
                             0,
                             {},
                             "#EXTM3U\n#EXTINF:-1 tvg-id=\"news.local\",Loopback News\n" +
                                 server.Url(QStringLiteral("/auto/v1")).toUtf8() + "\n"});

  const QString tool = ToolWithShippedIni();
  const QString folder = QFileInfo(tool).path();
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 15, 0)));
  WriteFile(program->paths.SettingsFile, RecordingSettings(tool, recordings));
  LoadMain();
  frmmain& main = *forms.main;

  frmImport import(*program, nullptr);
  import.edSource->setText(server.Url(QStringLiteral("/lineup.m3u")));
  import.cmdImport->click();
  ASSERT_EQ(import.lbResult->count(), 1);
  EXPECT_TRUE(import.lbResult->item(0)->text().startsWith(
      QStringLiteral("1 channels read: 1 added, 0 updated, 0 removed (") + folder))
      << import.lbResult->item(0)->text().toStdString();
  QComboBox& box = *main.whatToRecord->cbChannel;
  const int channel = box.findText(QStringLiteral("Loopback News"));
  // findText gives -1 for a missing entry. The main window was loaded before the import, so
  // finding the channel shows that the open box was refilled.
  ASSERT_GE(channel, 0);

  box.setCurrentIndex(channel);
  // Three seconds stay below the four that the test stream lasts.
  main.recordNow->limit.edDuration->setText(QStringLiteral("3"));
  main.recordNow->cmdStart->click();
  EXPECT_TRUE(fakes.dialogs.notices.isEmpty()) << fakes.dialogs.notices.value(0).text.toStdString();
  const QString file = recordings + QStringLiteral("/051224_201500~Loopback News~(no_name).mpg");
  EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
  // Shows that the recording came from the server's stream; more than one request is allowed.
  EXPECT_GE(server.Requests("/auto/v1"), 1);
}

}  // namespace
}  // namespace orvex
