#pragma once

#include <QWidget>
#include <optional>

#include "widgets/twips.h"

namespace orvex {

class Program;
class Settings;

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

  // Writes the keys the window holds; the main window's close asks for it through the loader.
  virtual void SaveSettings();

  // A key pressed in this window or one of its controls that the program's key preview does not
  // use itself (F2, F3, F12 ...): true when the window used it, and it goes no further.
  virtual bool KeyDown(int key);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Moves (and sizes) the window as its placement keys say; the load calls it with the settings
  // as they read at its place in the start-up order.
  void RestorePlacement(const Settings& settings);

  Program& program_;

 private:
  std::optional<PlacementKeys> placement_;
};

}  // namespace orvex
