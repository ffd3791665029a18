#pragma once

#include <QHash>
#include <QWidget>
#include <array>
#include <cstdint>

class QPushButton;

namespace orvex {

namespace platform {
class EmulatedFrontPanel;
}

// The emulated front panel's face: the 20x4 dot-matrix display as the controller holds it, the
// LED and the five buttons, which the user clicks or holds.
class EmulatedPanelView final : public QWidget {
  Q_OBJECT
 public:
  explicit EmulatedPanelView(platform::EmulatedFrontPanel& panel, QWidget* parent = nullptr);

  QPushButton* Button(int button) const { return buttons_.at(button - 1); }

 private:
  class Display;

  platform::EmulatedFrontPanel& panel_;
  Display* display_ = nullptr;
  std::array<QPushButton*, 5> buttons_{};
};

}  // namespace orvex
