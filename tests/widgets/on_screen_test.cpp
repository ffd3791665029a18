#include "widgets/on_screen.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orvex {
namespace {

TEST(FitOntoScreenTest, MovesAFrameOnlyAsFarAsNeeded) {
  const QRect screen(0, 0, 1280, 1024);
  const struct {
    QRect frame;
    QPoint fitted;
  } cases[] = {
      {{100, 200, 400, 300}, {100, 200}},     // whole on the screen: stays
      {{300, 432, 700, 607}, {300, 417}},     // the settings dialog's bottom off the screen
      {{1000, 10, 400, 300}, {880, 10}},      // off the right edge
      {{-50, -20, 400, 300}, {0, 0}},         // off the left and the top
      {{500, 500, 1400, 1100}, {0, 0}},       // larger than the screen: its top left on it
      {{1400, 1100, 100, 100}, {1180, 924}},  // beyond the screen altogether
  };
  for (const auto& c : cases) EXPECT_EQ(FitOntoScreen(c.frame, screen), c.fitted) << c.frame.x();
  // A second screen's free area starts where the first ends; a panel takes the top.
  EXPECT_EQ(FitOntoScreen({1200, 0, 300, 200}, {1280, 30, 1024, 738}), QPoint(1280, 30));
}

TEST(KeepOnScreenTest, AWindowShownPartlyOffTheScreenIsMovedOntoItUntilTheUserMovesIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget window(nullptr, Qt::Window);
  KeepOnScreen(window);
  window.resize(300, 200);
  window.move(area.right() - 100, area.bottom() - 50);
  window.show();
  EXPECT_TRUE(area.contains(window.frameGeometry())) << window.x() << "," << window.y();
  EXPECT_TRUE(StillWhereFitted(window));

  // Grown past the edge later (its layout settled): moved onto the screen again.
  window.move(area.right() - 300, area.top());
  window.resize(400, 200);
  EXPECT_TRUE(area.contains(window.frameGeometry())) << window.x() << "," << window.y();

  window.hide();
  window.move(area.topLeft() + QPoint(10, 10));
  window.show();
  EXPECT_EQ(window.pos(), area.topLeft() + QPoint(10, 10));
  EXPECT_FALSE(StillWhereFitted(window));
}

}  // namespace
}  // namespace orvex
