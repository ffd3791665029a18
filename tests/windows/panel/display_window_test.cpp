/*
 * Checks the small info panel window: when it appears as the main window is minimized, restored or
 * maximized, how the mouse drags or dismisses it, and how its place, opacity and text are set.
 * Start takes the ini lines and loads the windows; later option changes go through the settings
 * controls. Stored places are in twips while Qt reports pixels, hence the conversions. The last
 * test sets the caption in program->panel and emits a signal to update both labels.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>

#include "panel_window_fixture.h"
#include "widgets/lcd_copy_view.h"
#include "widgets/twips.h"

namespace orvex::testing {
namespace {

class DisplayWindowTest : public PanelWindowFixture {
 protected:
  frmext* Ext() const { return forms.ext(); }
};

TEST_F(DisplayWindowTest, MinimizingShowsTheInfoPanelOnlyWithItsOption) {
  Start("UseInfoPanel=0\r\n");
  main->showMinimized();
  EXPECT_FALSE(Ext()->isVisible());
  main->showNormal();

  settings->chkExt->setChecked(true);
  main->showMinimized();
  EXPECT_TRUE(Ext()->isVisible());
  EXPECT_FALSE(Ext()->windowFlags() & Qt::WindowStaysOnTopHint);
  main->showNormal();
  EXPECT_FALSE(Ext()->isVisible());
}

TEST_F(DisplayWindowTest, OnTopAsChosenAndMaximizingLeavesItAsItWas) {
  Start("UseInfoPanel=1\r\nInfoPanelOnTop=1\r\n");
  main->showMinimized();
  EXPECT_TRUE(Ext()->isVisible());
  EXPECT_TRUE(Ext()->windowFlags() & Qt::WindowStaysOnTopHint);
  // Goes straight from minimized to maximized, without the showNormal that hides the panel in the
  // test above.
  main->showMaximized();
  EXPECT_TRUE(Ext()->isVisible());
}

TEST_F(DisplayWindowTest, ARightClickRestoresTheMainWindowAndHidesThePanel) {
  Start("UseInfoPanel=1\r\n");
  main->showMinimized();
  ASSERT_TRUE(Ext()->isVisible());
  QTest::mouseClick(Ext()->lblLCD2, Qt::RightButton);
  EXPECT_FALSE(main->isMinimized());
  EXPECT_FALSE(Ext()->isVisible());
}

TEST_F(DisplayWindowTest, TheLeftButtonDragsThePanel) {
  Start("UseInfoPanel=1\r\n");
  main->showMinimized();
  const QPoint start = Ext()->pos();
  QWidget* label = Ext()->lblLCD2;
  const QPoint grip(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, grip, label->mapToGlobal(grip), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &press);
  // Taken before the move is sent: once the panel follows the mouse, mapToGlobal gives a different
  // point for the same grip.
  const QPoint to = label->mapToGlobal(grip) + QPoint(40, 25);
  QMouseEvent move(QEvent::MouseMove, grip, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &move);
  EXPECT_EQ(Ext()->pos(), start + QPoint(40, 25));
  QMouseEvent release(QEvent::MouseButtonRelease, grip, to, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(label, &release);
  // No button is held any more, so 50 more pixels each way must leave the panel where the drag
  // ended.
  QMouseEvent later(QEvent::MouseMove, grip, to + QPoint(50, 50), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(label, &later);
  EXPECT_EQ(Ext()->pos(), start + QPoint(40, 25));
}

TEST_F(DisplayWindowTest, TranslucencyFollowsItsBox) {
  Start("Transparent=1\r\n");
  // 164 / 255 is about 0.643; the tolerance is a little wider than one step of 1 / 255, about
  // 0.0039.
  EXPECT_NEAR(Ext()->windowOpacity(), 164.0 / 255.0, 0.005);
  settings->chkTransparent->click();
  EXPECT_DOUBLE_EQ(Ext()->windowOpacity(), 1.0);
  settings->chkTransparent->click();
  EXPECT_NEAR(Ext()->windowOpacity(), 164.0 / 255.0, 0.005);
}

TEST_F(DisplayWindowTest, ThePanelIsSizedToItsLabelAndPlacedOnScreen) {
  const QSize screen = ScreenSizeTwips();
  // Both coordinates lie off the screen, so neither is kept: the left falls back to 500 twips and
  // the top to half the screen height, rounded up, so 16201 would give 8101.
  Start("PosLeft2=-20\r\nPosTop2=" + QByteArray::number(screen.height() + 100) + "\r\n");
  const QSize label = Ext()->lblLCD2->size();
  EXPECT_GE(label.width(), TwipsToPixelsX(2520));
  EXPECT_GE(label.height(), TwipsToPixelsY(960));
  EXPECT_EQ(Ext()->size(), label);
  // A tool window without a title bar: it drags itself.
  EXPECT_TRUE(Ext()->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Ext()->windowFlags() & Qt::Tool);
  EXPECT_EQ(Ext()->x(), TwipsToPixelsX(500));
  EXPECT_EQ(Ext()->y(), TwipsToPixelsY((screen.height() + 1) / 2));
  EXPECT_EQ(Ext()->lblLCD2->palette().color(QPalette::Window), QColor(142, 191, 151));
}

TEST_F(DisplayWindowTest, APlacePartlyOffTheScreenIsFittedAndStoredAsItWasUntilMoved) {
  const QSize screen = ScreenSizeTwips();
  // Leaves room for only 60 pixels, less than the panel's least width of 2520 twips (168 pixels at
  // 96 dpi), so it has to shift left to fit.
  const int left = screen.width() - PixelsToTwipsX(60);
  Start("UseInfoPanel=1\r\nPosLeft2=" + QByteArray::number(left) + "\r\nPosTop2=600\r\n");
  main->showMinimized();
  ASSERT_TRUE(Ext()->isVisible());
  EXPECT_EQ(Ext()->frameGeometry().right(), TwipsToPixelsX(screen.width()) - 1);

  emit program->events.SavingSettings();
  EXPECT_EQ(program->settings.ReadInt(Key::ExtPosLeft), left);
  EXPECT_EQ(program->settings.ReadInt(Key::ExtPosTop), 600);

  // A real move replaces the remembered ini values; from here the saved place is the window's own,
  // converted back to twips.
  Ext()->move(100, 50);
  emit program->events.SavingSettings();
  EXPECT_EQ(program->settings.ReadInt(Key::ExtPosLeft), PixelsToTwipsX(100));
  EXPECT_EQ(program->settings.ReadInt(Key::ExtPosTop), PixelsToTwipsY(50));
}

// Whatever the fixed font's line height, both copies show the whole status screen and the
// whole big clock.
TEST_F(DisplayWindowTest, BothCopiesShowTheirWholeTextInTheirFont) {
  Start();
  const struct {
    QString caption;
    int pointSize;
  } captions[] = {
      {QStringLiteral("20:15:00 | News 1   \n20:15-21:15 | 60 min\nREC   00:59:59      \n"
                      "Next: Sa 20:15 Newsg"),
       kLcdStatusPointSize},
      {QStringList(4, QString(20, QLatin1Char('W'))).join(QLatin1Char('\n')), kLcdStatusPointSize},
      {QStringLiteral("20:15"), kLcdClockPointSize},
  };
  for (LcdCopyView* label : {Ext()->lblLCD2, main->frontPanel->lblLCD}) {
    for (const auto& c : captions) {
      program->panel.LcdCaption = c.caption;
      program->panel.LcdCaptionPointSize = c.pointSize;
      emit program->events.LcdCaptionChanged();
      // Stops here if the label didn't take the caption, since measuring an older text would prove
      // nothing.
      ASSERT_EQ(label->text(), c.caption);
      ASSERT_EQ(label->font().pointSize(), c.pointSize);
      const QSize text = QFontMetrics(label->font()).size(0, label->text());
      // The margin lies inside the contents rectangle on both sides, so it is taken off twice.
      const QSize room =
          label->contentsRect().size() - QSize(2 * label->margin(), 2 * label->margin());
      EXPECT_GE(room.width(), text.width())
          << label->objectName().toStdString() << " at " << c.pointSize;
      EXPECT_GE(room.height(), text.height())
          << label->objectName().toStdString() << " at " << c.pointSize;
    }
  }
}

}  // namespace
}  // namespace orvex::testing
