/*
 * Checks Emphasise against a label styled by a style sheet, by comparing rendered pictures pixel
 * by pixel. Each side gets a window of its own with the same text and size, so that the way of
 * emphasising is what differs between them.
 */
#include "widgets/emphasis.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace orvex {
namespace {

// A label in a window, as the frames hold them; the window is drawn, not shown.
struct Framed {
  QWidget window;
  // Becomes the window's child when the layout takes it, so the window deletes it.
  QLabel* label = new QLabel(QStringLiteral("\u25CF Recording with limit"));
  Framed() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    window.resize(260, 60);
  }
  QImage Drawn() {
    window.ensurePolished();
    return window.grab().toImage();
  }
};

TEST(EmphasiseTest, LooksAsTheStyleSheetItStandsFor) {
  const struct {
    QColor colour;
    const char* sheet;
  } cases[] = {{QColor(0xc0, 0x00, 0x00), "color: #c00000; font-weight: bold;"},
               {QColor(0x1d, 0x5f, 0xa8), "color: #1d5fa8; font-weight: bold;"}};
  for (const auto& c : cases) {
    for (const bool enabled : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.sheet << (enabled ? " enabled" : " disabled"));
      Framed sheet;
      sheet.label->setStyleSheet(QLatin1String(c.sheet));
      Framed ours;
      Emphasise(*ours.label, c.colour);
      sheet.window.setEnabled(enabled);
      ours.window.setEnabled(enabled);

      EXPECT_EQ(ours.label->sizeHint(), sheet.label->sizeHint());
      const QImage expected = sheet.Drawn();
      EXPECT_EQ(ours.Drawn(), expected);
      // Not the plain label's look.
      Framed plain;
      plain.window.setEnabled(enabled);
      // Without this the test would also pass if neither the sheet nor Emphasise had any effect.
      EXPECT_NE(plain.Drawn(), expected);
    }
  }
}

TEST(EmphasiseTest, KeepsItsColourWhenTheFrameTakesAnotherTextColour) {
  Framed sheet;
  sheet.label->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
  Framed ours;
  Emphasise(*ours.label, QColor(0xc0, 0x00, 0x00));
  // A label takes over its window's palette for roles it has not set itself, so the green would
  // show through if the red were not the label's own.
  for (Framed* framed : {&sheet, &ours}) {
    QPalette palette = framed->window.palette();
    palette.setColor(QPalette::WindowText, Qt::darkGreen);
    framed->window.setPalette(palette);
  }
  EXPECT_EQ(ours.Drawn(), sheet.Drawn());
}

}  // namespace
}  // namespace orvex
