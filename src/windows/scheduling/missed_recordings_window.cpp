/*
 * Shows the missed recordings in a window of their own and passes on the user's choice. AddMissed
 * builds the controls on its first call, takes in tasks not yet listed and brings the window up.
 * Both buttons end in Clear, after which Remove also emits the tasks it held. listed_ and the rows
 * of lbMissed change together, so the window and the signal name the same tasks.
 */
#include "windows/scheduling/missed_recordings_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/on_screen.h"

namespace orvex {

frmMissed::frmMissed(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmMissed"));
  KeepOnScreen(*this);
  setWindowTitle(QStringLiteral("Orvex Start"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(460, 240);
}

void frmMissed::BuildControls() {
  lblMissed = new QLabel(
      tr("These scheduled recordings did not take place: the PC was off or asleep at their "
         "time. Remove their tasks, or keep them?"),
      this);
  lblMissed->setObjectName(QStringLiteral("lblMissed"));
  lblMissed->setWordWrap(true);
  lbMissed = new QListWidget(this);
  lbMissed->setObjectName(QStringLiteral("lbMissed"));
  cmdRemove = new QPushButton(tr("Remove"), this);
  cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
  cmdKeep = new QPushButton(tr("Keep"), this);
  cmdKeep->setObjectName(QStringLiteral("cmdKeep"));
  // Keeping is the choice that loses nothing.
  cmdKeep->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdRemove);
  buttons->addWidget(cmdKeep);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblMissed);
  layout->addWidget(lbMissed);
  layout->addLayout(buttons);

  connect(cmdRemove, &QPushButton::clicked, this, [this] {
    // Clear empties listed_, so the tasks are copied first; a slot that calls AddMissed then
    // starts from an empty list.
    const QList<MissedRecording> tasks = listed_;
    Clear();
    emit removeChosen(tasks);
  });
  connect(cmdKeep, &QPushButton::clicked, this, &frmMissed::Clear);
}

void frmMissed::AddMissed(const QList<MissedRecording>& missed) {
  if (lbMissed == nullptr) BuildControls();
  for (const MissedRecording& task : missed) {
    // The job name alone decides; a name given twice in one call is caught too, as listed_ grows
    // inside the loop.
    const bool listed = std::any_of(listed_.cbegin(), listed_.cend(), [&](const auto& other) {
      return other.jobName == task.jobName;
    });
    if (listed) continue;
    listed_ << task;
    lbMissed->addItem(MissedRecordingText(task.jobName));
  }
  if (listed_.isEmpty()) return;
  show();
  raise();
}

// Reached only from the buttons, so BuildControls has already made lbMissed.
void frmMissed::Clear() {
  listed_.clear();
  lbMissed->clear();
  hide();
}

}  // namespace orvex
