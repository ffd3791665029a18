/*
 * Checks how the channel box is filled from the presets in the recording tool's Orvex.ini, both on
 * a direct call of ReadPresets and when the file changes on disk. Each reading has to keep the box
 * and the table in program->recording.channels in step. The tests also cover the limits of the
 * list, a missing or oversized file, the length of the drop-down and the sources that have no
 * channel.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "rules/recording/catalogue.h"
#include "support/recording_setup.h"
#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/recording/what_to_record_frame.h"

namespace orvex {
namespace {

using testing::MakeToolFolder;
using testing::RecordingSettings;
using testing::WindowsFixture;

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

class CatalogueWindowTest : public WindowsFixture {
 protected:
  // The settings file has to name the tool before the window is loaded, because the load already
  // fills the channel box from the tool's folder.
  void LoadWithTool(const QString& tool) {
    WriteFile(program->paths.SettingsFile, RecordingSettings(tool, QString()));
    LoadMain();
  }
};

TEST_F(CatalogueWindowTest, TheChannelListMirrorsThePresetsAndStartsAtTheFirst) {
  LoadWithTool(MakeToolFolder(programFolder));
  frmmain& main = *forms.main;
  // Moves away from the first entry so that the reset can be seen. A direct ReadPresets goes back
  // to index 0, whereas a change of the file keeps the chosen channel, as a later test shows.
  main.whatToRecord->cbChannel->setCurrentIndex(2);

  main.whatToRecord->ReadPresets();

  EXPECT_EQ(Items(*main.whatToRecord->cbChannel), (QStringList{"News", "Sport 1", "Movies"}));
  EXPECT_EQ(main.whatToRecord->cbChannel->currentIndex(), 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(program->recording.channels.ChannelNames[i],
              main.whatToRecord->cbChannel->itemText(i));
}

TEST_F(CatalogueWindowTest, AtMostTheTablesSlotsAreListed) {
  QByteArray ini = "[PRESETS]\r\n";
  // The names count from 1 and the slots from 0, so the last slot, number 260, holds Channel 261.
  // The other 39 presets are left out.
  for (int i = 1; i <= 300; ++i) ini += "Channel " + QByteArray::number(i) + "=1\r\n";
  LoadWithTool(MakeToolFolder(programFolder, ini));

  EXPECT_EQ(forms.main->whatToRecord->cbChannel->count(), ChannelCatalogue::kSlots);
  EXPECT_EQ(program->recording.channels.ChannelNames[ChannelCatalogue::kSlots - 1],
            QStringLiteral("Channel 261"));
}

// The toolkit still shortens the list where the screen ends below the box.
TEST_F(CatalogueWindowTest, TheDropDownAsksForNineTenthsOfTheScreen) {
  LoadWithTool(MakeToolFolder(programFolder));
  QComboBox& box = *forms.main->whatToRecord->cbChannel;
  // The list form is taken at the first drop-down.
  box.showPopup();
  box.hidePopup();
  const int rows = box.maxVisibleItems();
  const int rowHeight = box.view()->sizeHintForRow(0);
  // The box shows as many whole rows as fit. On a screen 800 pixels high the limit is 720: rows of
  // 17 pixels give 42 rows with 714 pixels, as a 43rd would need 731.
  const int wanted = box.screen()->geometry().height() * 9 / 10;
  EXPECT_LE(rows * rowHeight, wanted);
  EXPECT_GT((rows + 1) * rowHeight, wanted);
}

TEST_F(CatalogueWindowTest, WithoutTheToolsIniFileTheListIsEmpty) {
  LoadWithTool(MakeToolFolder(programFolder));
  frmmain& main = *forms.main;
  ASSERT_EQ(main.whatToRecord->cbChannel->count(), 3);

  // None of these tools has an ini file to read: two paths in a folder without one, and no tool at
  // all. The list must lose its three old entries each time, and no message may appear, unlike
  // with a file that is too large.
  for (const QString& tool : {temp.filePath(QStringLiteral("tv/OrvexRec")),
                              temp.filePath(QStringLiteral("tv/capture")), QString()}) {
    forms.settings()->lblRecTool->setText(tool);
    main.whatToRecord->ReadPresets();
    EXPECT_EQ(main.whatToRecord->cbChannel->count(), 0) << tool.toStdString();
  }
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(CatalogueWindowTest, ALargeImportIsReadAndAFileTooLargeToReadIsSaidSo) {
  // 100,000 imported channels take about 8 MB.
  QByteArray ini = "[PRESETS]\r\nNews=1\r\n";
  while (ini.size() < 8 * 1024 * 1024) ini += "Imported channel with a long name=http://x/\r\n";
  LoadWithTool(MakeToolFolder(programFolder, ini));
  frmmain& main = *forms.main;
  EXPECT_EQ(main.whatToRecord->cbChannel->itemText(0), QStringLiteral("News"));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

  // Fills the file up to one byte over the limit. The added text is a run of semicolons, so the
  // presets before it stay as they were and only the size can be the cause of the refusal.
  ini += QByteArray(kRecToolIniMaxBytes - ini.size() + 1, ';');
  MakeToolFolder(programFolder, ini);
  main.whatToRecord->ReadPresets();
  EXPECT_EQ(main.whatToRecord->cbChannel->count(), 0);
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{programFolder +
                        "/Orvex.ini could not be read: it is no readable file of at most 16 MB. "
                        "The channel list stays empty."});
}

TEST_F(CatalogueWindowTest, TheMainTimerIsOnAgainAfterReadingTheList) {
  LoadWithTool(MakeToolFolder(programFolder));
  // Stopped by hand, so the timer can only be running afterwards because ReadPresets started it.
  forms.main->tmrMain->stop();
  forms.main->whatToRecord->ReadPresets();
  EXPECT_TRUE(forms.main->tmrMain->isActive());
}

// An import writes a new file and renames it over the old one; an editor may write in place.
TEST_F(CatalogueWindowTest, TheListFollowsTheToolsIniFileAndKeepsTheChosenChannel) {
  const QString tool = MakeToolFolder(programFolder);
  LoadWithTool(tool);
  QComboBox& box = *forms.main->whatToRecord->cbChannel;
  box.setCurrentIndex(1);
  const QString ini = programFolder + QStringLiteral("/Orvex.ini");

  WriteFile(ini + QStringLiteral(".new"), "[PRESETS]\r\nArte=dvb:Arte\r\nSport 1=dvb:S1\r\n");
  // QFile::rename does not replace an existing file, so the old one has to go first. For a moment
  // there is no ini file at all, and the watch has to survive that.
  ASSERT_TRUE(QFile::remove(ini));
  ASSERT_TRUE(QFile::rename(ini + QStringLiteral(".new"), ini));
  // The change is noticed through the event loop, so the comparison is repeated while events run,
  // until it holds or the time is up.
  QTRY_COMPARE(Items(box), (QStringList{"Arte", "Sport 1"}));
  EXPECT_EQ(box.currentText(), QStringLiteral("Sport 1"));
  EXPECT_EQ(program->recording.channels.ChannelNames[0], QStringLiteral("Arte"));
  // This slot held Movies before. The new list is shorter, and the slots behind its end must not
  // keep old names.
  EXPECT_TRUE(program->recording.channels.ChannelNames[2].isEmpty());

  // Written in place, after the rename: still watched. The chosen channel is gone: the first.
  WriteFile(ini, "[PRESETS]\r\nArte=dvb:Arte\r\nKika=dvb:Kika\r\nNews=1\r\n");
  QTRY_COMPARE(Items(box), (QStringList{"Arte", "Kika", "News"}));
  EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(CatalogueWindowTest, OnlyTheTunerHasAChannel) {
  LoadWithTool(MakeToolFolder(programFolder));
  frmmain& main = *forms.main;
  // Source 0 is the tuner. It is chosen again after each of the other two, to see that the box is
  // switched back on from both.
  for (const auto& [source, enabled] : {std::pair{1, false}, {0, true}, {2, false}, {0, true}}) {
    main.whatToRecord->cbSource->setCurrentIndex(source);
    EXPECT_EQ(main.whatToRecord->cbChannel->isEnabled(), enabled) << source;
  }
}

}  // namespace
}  // namespace orvex
