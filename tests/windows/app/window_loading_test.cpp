/*
 * Checks that the secondary windows can be built late without changing what the program does. A
 * test writes the settings file, loads the main window, then looks at the options while the other
 * windows are still unbuilt and again once they exist. The options have to come from the file as
 * it was at load, so a later write must not show. A further test runs two programs over equal
 * settings and compares the files they leave on closing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <functional>

#include "support/program_instance.h"
#include "support/windows_fixture.h"
#include "widgets/lcd_copy_view.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_window.h"
#include "windows/panel/display_window.h"
#include "windows/panel/front_panel.h"
#include "windows/panel/front_panel_frame.h"

namespace orvex::testing {
namespace {

// Every key of the settings dialog and the favourites window away from its default; the
// language's index has no entry.
const QByteArray kStoredSettings =
    "[Settings]\r\nPathMpg=/stored/rec\r\nPathCfDb=/stored/guide\r\nPathVLC=/stored/vlc\r\n"
    "PathMediaMVP=/stored/mvp\r\nMediaMVP=1\r\nMediaMVP_DT=1\r\nUseLCD=0\r\nUseLED=1\r\n"
    "ReadMbm=1\r\nMbmSensorNo=7\r\nIdleClock=1\r\nNextOnExit=0\r\nNext4OnExit=1\r\n"
    "Next3OnExit=0\r\nTransparent=1\r\nClickfinder=0\r\nLCDPort=278\r\nUseInfoPanel=1\r\n"
    "InfoPanelOnTop=1\r\nLanguage=7\r\nFilenameFormat=2\r\nMultipleCards=1\r\n"
    "MediaMVPNotSuspend=1\r\nDurationDef=5400\r\n"
    "[Scheduling]\r\nUser=TV\\rec\r\nPass=secret\r\nWakeMargin=9\r\nAddParam2=-x 1\r\n"
    "[Orvex]\r\nRecordingTool=/stored/OrvexRec\r\n";

// What every handler reads of the two windows, as text.
QStringList OptionValues(const Options& options) {
  // Switches become "1" or "0", so the whole set fits one string list and two readings compare in
  // a single expectation.
  const auto flag = [](bool on) { return QString::number(on ? 1 : 0); };
  // The order matters to the tests, which pick values by index: 0 is the recording tool, 19 the
  // password, 22 the language. A value inserted in the middle shifts those numbers.
  return {options.RecordingTool(),
          options.RecordingsFolder(),
          options.VlcFolder(),
          options.GuideFolder(),
          options.MediaPlayerFolder(),
          flag(options.UseGuide()),
          flag(options.ReadSensor()),
          options.SensorNumber(),
          flag(options.UseLcd()),
          options.LcdPort(),
          flag(options.UseLed()),
          flag(options.IdleClock()),
          flag(options.NextOnExit()),
          flag(options.Next4OnExit()),
          flag(options.Next3OnExit()),
          flag(options.InfoPanel()),
          flag(options.InfoPanelTransparent()),
          flag(options.InfoPanelOnTop()),
          options.Account(),
          options.Password(),
          options.DefaultDuration(),
          options.WakeMargin(),
          QString::number(options.Language()),
          flag(options.MultipleCards()),
          flag(options.MediaServerVeto()),
          QString::number(options.FileNameFormat()),
          flag(options.MediaPlayerFiles()),
          flag(options.MediaPlayerDateTime()),
          options.AddParams2(),
          QString::number(options.Board2())};
}

class WindowLoadingTest : public WindowsFixture {
 protected:
  // Call this before LoadMain for the options to see the content. A call after it changes the file
  // on disk and not the options already read.
  void WriteSettings(const QByteArray& content) {
    WriteFile(ProgramFile(QStringLiteral("Orvex Start.ini")), content);
  }
};

TEST_F(WindowLoadingTest, StartBuildsNoSecondaryWindowAndTheOptionsReadWhatTheirLoadRead) {
  WriteSettings(kStoredSettings);
  LoadMain();
  // The checks go through windows and not forms, because asking forms for a window builds it.
  EXPECT_FALSE(windows.settings->built());
  EXPECT_FALSE(windows.ext->built());
  EXPECT_FALSE(windows.favs->built());
  EXPECT_FALSE(windows.tasks->built());
  EXPECT_FALSE(windows.inf->built());
  EXPECT_FALSE(windows.shutdown->built());
  EXPECT_FALSE(windows.panelView->built());
  const QStringList atStart = OptionValues(program->options);
  // Spot checks that the stored file was really read; without them the later comparison could hold
  // between two sets of defaults.
  EXPECT_EQ(atStart[0], QStringLiteral("/stored/OrvexRec"));
  EXPECT_EQ(atStart[19], QStringLiteral("secret"));
  // Language=7 is stored, but the box has no such entry, so the option reads as no selection.
  EXPECT_EQ(atStart[22], QStringLiteral("-1"));

  // Another instance writes the file later: the windows built now show what was read at start.
  WriteSettings("[Settings]\r\nPathMpg=/later\r\nMultipleCards=0\r\n");
  // The results are dropped on purpose: the calls build the two windows, and the options must read
  // the same afterwards.
  forms.settings();
  forms.favs();
  EXPECT_EQ(OptionValues(program->options), atStart);
  EXPECT_EQ(forms.settings()->lblPathMpg->text(), QStringLiteral("/stored/rec"));
  EXPECT_EQ(forms.settings()->edPassword->text(), QStringLiteral("secret"));
  EXPECT_EQ(forms.settings()->cbLanguage->currentIndex(), -1);
  // MultipleCards=1 was read at start; the file now holds 0, so a fresh read at build time would
  // show here.
  EXPECT_TRUE(forms.favs()->cbBoard->isEnabled());
  EXPECT_EQ(forms.favs()->edAddPar2->text(), QStringLiteral("-x 1"));
}

TEST_F(WindowLoadingTest, TheInfoPanelBuiltLaterShowsWhatTheLcdCopiesShow) {
  WriteSettings("[Settings]\r\nIdleClock=1\r\n");
  LoadMain();
  InitFrontPanel(*program);
  // The timer's handler is called directly, so the idle clock's caption is there without waiting
  // for a tick.
  forms.main->tmrMain_Timer();
  ASSERT_FALSE(windows.ext->built());
  // Two empty labels would be equal too, so the caption must hold text before the comparison means
  // anything.
  ASSERT_FALSE(forms.main->frontPanel->lblLCD->text().isEmpty());
  EXPECT_EQ(forms.ext()->lblLCD2->text(), forms.main->frontPanel->lblLCD->text());
  EXPECT_EQ(forms.ext()->lblLCD2->font().pointSize(), program->panel.LcdCaptionPointSize);
}

// Two programs over the same settings: one whose secondary windows were never needed, one
// whose windows were all built at once. Closing leaves the same file, a fresh one too, where
// every window's keys are added in the windows' order.
TEST(WindowLoadingExitTest, TheExitWritesTheSameFileWhetherTheWindowsWereBuiltOrNot) {
  // No password: its protected form differs from one write to the next.
  QByteArray stored = kStoredSettings;
  stored.replace("Pass=secret\r\n", "");
  stored.replace("[Settings]\r\n",
                 "[Settings]\r\nPosLeft3=1200\r\nPosTop3=900\r\nPosWidth3=9000\r\n");
  // The empty content stands for a fresh start: no settings file is written for it before the
  // load.
  for (const QByteArray& settings : {stored, QByteArray()}) {
    QList<QByteArray> files;
    // The order fixes the indices below: files[0] comes from the run that asks for no window,
    // files[1] from the one that builds them.
    for (const bool buildAll : {false, true}) {
      ProgramInstance instance;
      QFile file(instance.program->paths.SettingsFile);
      if (!settings.isEmpty()) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings);
        // Closed here because the same QFile object is opened again for reading after the exit.
        file.close();
      }
      instance.LoadMain();
      if (buildAll) {
        instance.forms.settings();
        instance.forms.ext();
        instance.forms.favs();
        instance.forms.tasks();
        instance.forms.inf();
      }
      // The spy has to be connected before close(), or the signal sent during closing would be
      // missed.
      QSignalSpy unloaded(instance.forms.main, &frmmain::unloaded);
      instance.forms.main->close();
      ASSERT_EQ(unloaded.count(), 1);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      files << file.readAll();
    }
    EXPECT_EQ(files[0], files[1]);
    // Two files that both lack the keys would be equal as well. These lines show that windows left
    // unbuilt still get their keys written.
    EXPECT_TRUE(files[0].contains("PosWidth3=")) << files[0].toStdString();
    EXPECT_TRUE(files[0].contains("Transparent=")) << files[0].toStdString();
  }
}

}  // namespace
}  // namespace orvex::testing
