/*
 * Drives an emulated front panel with display commands and characters, then reads the view's
 * rendered picture back as dots. It also presses a button of the view and looks for the effect in
 * the panel. The view is bound to the panel once, so the tests pass nothing between them.
 */
#include "widgets/emulated_panel_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

#include "platform/emulated_front_panel.h"
#include "support/panel_transfers.h"

namespace orvex {
namespace {

using platform::EmulatedFrontPanel;

class EmulatedPanelViewTest : public ::testing::Test {
 protected:
  void Command(std::uint8_t command) { testing::SendCommand(panel, command); }
  void Character(std::uint8_t code) { testing::SendCharacter(panel, code); }
  // The dots of the first cell: true where a dot is dark.
  std::array<std::array<bool, 5>, 8> FirstCell() {
    const QImage image = view.grab().toImage();
    const QWidget* display = view.findChild<QWidget*>(QStringLiteral("EmulatedPanelDisplay"));
    // Dots lie 4 pixels apart after a margin of 10, and each is sampled one pixel inside: row 3,
    // column 4 is read at (17, 13) from the origin.
    const QPoint origin = display->mapTo(&view, QPoint(10, 10));
    std::array<std::array<bool, 5>, 8> dots{};
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 5; ++column) {
        const QColor colour = image.pixelColor(origin + QPoint(column * 4 + 1, row * 4 + 1));
        dots[row][column] = colour.lightness() < 60;
      }
    }
    return dots;
  }

  EmulatedFrontPanel panel;
  // Built from panel, which therefore has to be declared first.
  EmulatedPanelView view{panel};
};

TEST_F(EmulatedPanelViewTest, DrawsACustomCharacterDotByDot) {
  Command(0x0C);
  Command(0x40);
  // Five bits a row with the lowest at the right: 0x01 darkens column 4 alone, 0x0F all but column
  // 0, 0x1F the whole row.
  for (const std::uint8_t row : {0x00, 0x00, 0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F}) Character(row);
  // Turns from the character memory back to the display, or the 0 that follows would be taken as
  // another dot row.
  Command(0x80);
  Character(0);
  const auto dots = FirstCell();
  EXPECT_FALSE(dots[0][4]);
  EXPECT_TRUE(dots[3][4]);
  EXPECT_FALSE(dots[3][3]);
  EXPECT_TRUE(dots[7][0]);
  EXPECT_FALSE(dots[6][0]);
}

TEST_F(EmulatedPanelViewTest, ShowsNothingWhileTheDisplayIsOff) {
  Command(0x80);
  Character('H');
  for (const auto& row : FirstCell()) {
    for (const bool dot : row) EXPECT_FALSE(dot);
  }
  Command(0x0C);
  bool anyDot = false;
  for (const auto& row : FirstCell()) {
    for (const bool dot : row) anyDot = anyDot || dot;
  }
  EXPECT_TRUE(anyDot);
}

TEST_F(EmulatedPanelViewTest, ItsButtonsHoldThePanelsButtons) {
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Front panel (emulated)"));
  QTest::mousePress(view.Button(4), Qt::LeftButton);
  EXPECT_TRUE(panel.ButtonDown(4));
  EXPECT_EQ(panel.ReadPort(0x379), 111);
  panel.ReadPort(0x379);
  QTest::mouseRelease(view.Button(4), Qt::LeftButton);
  EXPECT_FALSE(panel.ButtonDown(4));
}

}  // namespace
}  // namespace orvex
