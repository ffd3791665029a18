#pragma once

#include <QList>
#include <QWidget>

#include "rules/scheduling/missed_recordings.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace orvex {

// The notice of missed recordings: a window of its own that does not block the program, with
// the tasks and the choice to remove them or keep them. Every run makes one and few show it: its
// controls are made when the first tasks are added (a list view alone costs the start about half
// a megabyte).
class frmMissed final : public QWidget {
  Q_OBJECT
 public:
  explicit frmMissed(QWidget* parent = nullptr);

  // Adds the tasks not listed yet and shows the window; the controls exist from the first call.
  void AddMissed(const QList<MissedRecording>& missed);
  const QList<MissedRecording>& Listed() const { return listed_; }

  QLabel* lblMissed = nullptr;
  QListWidget* lbMissed = nullptr;
  QPushButton* cmdRemove = nullptr;
  QPushButton* cmdKeep = nullptr;

 signals:
  // The user chose to remove the listed tasks; the list is empty and the window hidden.
  void removeChosen(const QList<MissedRecording>& tasks);

 private:
  void BuildControls();
  void Clear();

  QList<MissedRecording> listed_;
};

}  // namespace orvex
