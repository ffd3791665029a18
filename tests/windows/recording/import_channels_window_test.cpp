/*
 * Runs the import window against a scripted recording tool and checks the command line it builds,
 * the result it lists and the main window's channel box afterwards. A playlist goes to
 * --import-m3u and a DVB channels file to --import-dvb. The tool itself writes the new Orvex.ini;
 * the window shows the tool's summary or its reason for failing, and has the channel box read
 * again. An empty source starts no program.
 */
#include "windows/recording/import_channels_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "support/recording_setup.h"
#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/recording/what_to_record_frame.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using testing::MakeToolFolder;
using testing::RecordingSettings;
using testing::WindowsFixture;

QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

// The main window is loaded beside the import window because the imported channels have to appear
// in its channel box.
class ImportChannelsWindowTest : public WindowsFixture {
 protected:
  void SetUp() override {
    tool = MakeToolFolder(programFolder);
    WriteFile(program->paths.SettingsFile, RecordingSettings(tool, QString()));
    LoadMain();
    // Made after the load, so the channel box already exists when an import ends. It has no parent
    // widget, which leaves the pointer as its only owner.
    window = std::make_unique<frmImport>(*program, nullptr);
  }
  QStringList Channels() const {
    const QComboBox& box = *forms.main->whatToRecord->cbChannel;
    QStringList names;
    for (int i = 0; i < box.count(); ++i) names << box.itemText(i);
    return names;
  }
  // The tool's import as it behaves: the channels go into its Orvex.ini, the summary to its
  // output.
  void ScriptImport(const QByteArray& ini, const QString& summary) {
    // The ini file is written only when the tool starts, so new channels in the box prove that the
    // import was run. The callback keeps its own copy of the text because it runs after this
    // function has returned.
    FakeProgram import;
    import.errorOutput = summary;
    import.onStart = [ this, ini ] { WriteFile(programFolder + QStringLiteral("/Orvex.ini"), ini);
  };
  // The common beginning of both import options matches either kind of import, so the script does
  // not decide which one the window chooses.
  fakes.processes.Script(QStringLiteral("--import-"), import);
}

QString tool;
std::unique_ptr<frmImport> window;
};  // namespace

TEST_F(ImportChannelsWindowTest, APlaylistAddressIsImportedAndTheChannelBoxFilledAtOnce) {
  ScriptImport("[PRESETS]\r\nNews=1\r\nSport 1=2\r\nMovies=3\r\nTuner News=http://t/v1\r\n",
               "1 channels read: 1 added, 0 updated, 0 removed (/x/Orvex.ini)\n");
  // Chosen before the import to see that filling the box again keeps the user's channel.
  forms.main->whatToRecord->cbChannel->setCurrentIndex(1);
  // The blanks around the address must be gone from the command line, where the address stands in
  // quotes.
  window->edSource->setText(QStringLiteral(" http://tuner.local/lineup.m3u "));
  window->cmdImport->click();

  EXPECT_EQ(fakes.processes.commandLines,
            QStringList{"\"" + tool + "\" --import-m3u \"http://tuner.local/lineup.m3u\""});
  // The summary may come through either output of the tool, so both have to be captured.
  const auto& started = fakes.processes.started.last()->options;
  EXPECT_TRUE(started.captureErrorOutput && started.captureOutputToo);
  EXPECT_EQ(Items(*window->lbResult),
            QStringList{"1 channels read: 1 added, 0 updated, 0 removed (/x/Orvex.ini)"});
  // The events are not run between the click and this check, so the box has to be filled by the
  // import itself and not by a later notice that the file changed.
  EXPECT_EQ(Channels(), (QStringList{"News", "Sport 1", "Movies", "Tuner News"}));
  EXPECT_EQ(forms.main->whatToRecord->cbChannel->currentText(), QStringLiteral("Sport 1"));
  EXPECT_TRUE(window->cmdImport->isEnabled());
}

TEST_F(ImportChannelsWindowTest, ADvbChannelsFileGoesToTheDvbImportWithReplace) {
  // The blank in the file's name shows that the path is put in quotes as one argument. The replace
  // option follows behind it.
  const QString file = temp.filePath(QStringLiteral("my channels.conf"));
  WriteFile(file, "# scanned\n[Das Erste HD]\n\tSERVICE_ID = 11100\n");
  ScriptImport("[PRESETS]\r\nDas Erste HD=dvb:Das Erste HD\r\n", "1 channels read\n");
  window->edSource->setText(file);
  window->chkReplace->setChecked(true);
  window->cmdImport->click();
  EXPECT_EQ(fakes.processes.commandLines,
            QStringList{"\"" + tool + "\" --import-dvb \"" + file + "\" --replace"});
  EXPECT_EQ(Channels(), QStringList{"Das Erste HD"});
}

TEST_F(ImportChannelsWindowTest, AFailureShowsTheToolsReasonAndLeavesTheBox) {
  FakeProgram fails;
  fails.exitCode = 9;
  fails.errorOutput = "OrvexRec: http://tuner.local/lineup.m3u answered 404 Not Found\n";
  fakes.processes.Script(QStringLiteral("--import-m3u"), fails);
  window->edSource->setText(QStringLiteral("http://tuner.local/lineup.m3u"));
  window->cmdImport->click();
  // The tool's own name in front of its message is dropped, and the exit code is put into the
  // sentence instead.
  EXPECT_EQ(Items(*window->lbResult),
            QStringList{"The import failed (exit code 9): http://tuner.local/lineup.m3u answered "
                        "404 Not Found"});
  EXPECT_EQ(Channels(), (QStringList{"News", "Sport 1", "Movies"}));

  FakeProgram missing;
  // A tool that cannot be started gives no output and no exit code of its own, so the window names
  // the tool's path.
  missing.run = FakeProgram::Run::NotStartable;
  fakes.processes.Script(QStringLiteral("--import-dvb"), missing);
  window->edSource->setText(temp.filePath(QStringLiteral("x.conf")));
  WriteFile(temp.filePath(QStringLiteral("x.conf")), "[ZDF]\n");
  window->cmdImport->click();
  EXPECT_EQ(Items(*window->lbResult), QStringList{"The recording tool cannot be started: " + tool});

  window->edSource->clear();
  window->cmdImport->click();
  EXPECT_EQ(Items(*window->lbResult),
            QStringList{"Enter a playlist file or URL, or a dvbv5-scan channels file."});
  // The playlist and the DVB file were each tried once, and the failed start is noted too. The
  // empty source added no third command line.
  EXPECT_EQ(fakes.processes.commandLines.size(), 2);
}

TEST_F(ImportChannelsWindowTest, BrowseFillsTheSourceWithTheChosenFile) {
  // Queues the answer that the fake file dialog gives, so the button returns at once with this
  // path.
  fakes.dialogs.fileAnswers.push_back(QStringLiteral("/home/u/lineup.m3u8"));
  window->cmdBrowseSource->click();
  EXPECT_EQ(window->edSource->text(), QStringLiteral("/home/u/lineup.m3u8"));
}

}  // namespace orvex
}  // namespace orvex
