#pragma once

#include <QWidget>
#include <optional>

#include "widgets/twips.h"

namespace orvex {

class Program;

// A window that stays loaded for the whole run: closing it only hides it, keeping its state,
// until the program quits (the loader closes the windows then, in their order). One with placement
// keys comes back where it was left.
class SecondaryWindow : public QWidget {
  Q_OBJECT
 public:
  SecondaryWindow(Program& program, const QString& objectName,
                  std::optional<PlacementKeys> placement = std::nullopt);

  // Shows the window as a user expects of "show": visible, no longer minimized (a maximized one
  // stays so), above the other windows and active.
  void ShowInFront();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Moves (and sizes) the window as its placement keys say; the load calls it.
  void RestorePlacement();

  Program& program_;

 private:
  std::optional<PlacementKeys> placement_;
};

}  // namespace orvex
