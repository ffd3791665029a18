#pragma once

#include <QWidget>

namespace orvex {

class Program;

// A window that stays loaded for the whole run: closing it only hides it, keeping its state,
// until the program quits.
class SecondaryWindow : public QWidget {
  Q_OBJECT
 public:
  SecondaryWindow(Program& program, const QString& objectName, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

  Program& program_;
};

}  // namespace orvex
