#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>

#include "app/main_window.h"
#include "app/numbers.h"
#include "app/program.h"
#include "guide/favourites_list.h"
#include "platform/dialogs.h"
#include "scheduling/job_handlers.h"
#include "scheduling/recurrence.h"
#include "scheduling/task_inventory_handlers.h"
#include "widgets/up_down.h"

namespace orvex {

namespace {

// Toolbar positions, counted from 1 with the separators.
constexpr int kAddTaskPosition = 2;
constexpr int kAddTaskWithTimePosition = 3;

// F2 and F3 schedule the window's recording while the key goes to the main window itself or
// to a control placed directly on it. Qt puts the controls of a window on its central widget,
// which stands for the window's client area here; a control inside a frame belongs to the frame.
class MainTaskKeys final : public QObject {
 public:
  explicit MainTaskKeys(frmmain& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_F2 && key != Qt::Key_F3) return false;
    // A key travels up from the focus widget to its parents; only the first receiver counts.
    QWidget* focus = QApplication::focusWidget();
    if (receiver != (focus != nullptr ? focus : QApplication::activeWindow())) return false;
    if (!ReceivesForMainWindow(receiver)) return false;
    window_.AddTaskFromMain(key == Qt::Key_F3);
    return true;
  }

 private:
  bool ReceivesForMainWindow(QObject* receiver) const {
    if (receiver == &window_) return true;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr) return false;
    QWidget* parent = widget->parentWidget();
    return parent != nullptr && (parent == &window_ || parent == window_.centralWidget());
  }

  frmmain& window_;
};

RepeatKind SelectedKind(const frmmain& window) {
  if (window.optDaily->isChecked()) return RepeatKind::Daily;
  if (window.optWeekly->isChecked()) return RepeatKind::Weekly;
  if (window.optMonthly->isChecked()) return RepeatKind::Monthly;
  return RepeatKind::Once;
}

std::array<QCheckBox*, 7> WeekdayBoxes(const frmmain& window) {
  return {window.chkMonday, window.chkTuesday,  window.chkWednesday, window.chkThursday,
          window.chkFriday, window.chkSaturday, window.chkSunday};
}

MainTaskFields FieldsOf(const frmmain& window) {
  MainTaskFields fields;
  fields.profileText = window.cbProfile->currentText();
  fields.profileIndex = window.cbProfile->currentIndex();
  fields.sourceIndex = window.cbSource->currentIndex();
  fields.channelText = window.cbChannel->currentText();
  fields.channelIndex = window.cbChannel->currentIndex();
  fields.fileName = window.edFilename->text();
  fields.hour = window.edHour->text();
  fields.minute = window.edMin->text();
  fields.duration = window.edDuration->text();
  fields.addBefore = window.edAddBefore->text();
  fields.addAfter = window.edAddAfter->text();
  return fields;
}

// Refusals that every occurrence of the series would meet again. The start date was checked
// before the series began, and every occurrence from it exists.
bool RefusesWholeSeries(JobFailure failure) {
  return failure == JobFailure::UnsafeName || failure == JobFailure::InvalidStartTime;
}

}  // namespace

void frmmain::ConnectRecurrenceHandlers() {
  // Click comes for the option that becomes selected, also when the program selects it.
  for (QRadioButton* option : {optOnce, optDaily, optWeekly, optMonthly}) {
    connect(option, &QRadioButton::toggled, this, [this](bool selected) {
      if (selected) UpdateRepeatControls();
    });
  }
  // The spinner writes its value into the field, which brings the preview along.
  connect(edRecurringNumber, &QLineEdit::textChanged, this, &frmmain::UpdateRepeatDates);

  // Toolbar entries are made anew at every load; their position tells them apart.
  connect(tbMain, &QToolBar::actionTriggered, this, [this](QAction* action) {
    const int position = static_cast<int>(tbMain->actions().indexOf(action)) + 1;
    if (position == kAddTaskPosition) AddTaskFromMain(false);
    if (position == kAddTaskWithTimePosition) AddTaskFromMain(true);
  });
  QCoreApplication::instance()->installEventFilter(new MainTaskKeys(*this));
}

void frmmain::UpdateRepeatControls() {
  const bool daily = optDaily->isChecked();
  for (QCheckBox* box : WeekdayBoxes(*this)) box->setEnabled(daily);
  // The spinner follows its field, so a disabled number cannot be stepped.
  const bool series = !optOnce->isChecked();
  edRecurringNumber->setEnabled(series);
  udnRecurringNumber->setEnabled(series);
  UpdateRepeatDates();
}

void frmmain::UpdateRepeatDates() {
  const std::optional<RepeatPreview> preview =
      PreviewRepeatDates(edDay->text(), edMonth->text(), edYear->text(), SelectedKind(*this),
                         edRecurringNumber->text());
  if (!preview) return;
  lblFirstDay->setText(preview->firstDay);
  lblFirstMonth->setText(preview->firstMonth);
  lblFirstYear->setText(preview->firstYear);
  lblLastDay->setText(preview->lastDay);
  lblLastMonth->setText(preview->lastMonth);
  lblLastYear->setText(preview->lastYear);
}

void frmmain::AddTaskFromMain(bool withAdditionalTime) {
  platform::Dialogs& dialogs = program_.services.dialogs;
  // A date that does not exist makes no job at all, so it is refused before the question.
  const std::optional<QDate> start =
      SeriesStartDate(edDay->text(), edMonth->text(), edYear->text());
  if (!start) {
    dialogs.MessageBox(this, kInvalidStartDateMessage);
    return;
  }
  const RepeatKind kind = SelectedKind(*this);
  if (kind != RepeatKind::Once &&
      dialogs.MessageBox(this, SeriesQuestion()) != platform::MessageAnswer::Yes) {
    return;
  }

  RepeatRule rule;
  rule.kind = kind;
  rule.count = kind == RepeatKind::Once ? 1 : IntegerValue(edRecurringNumber->text());
  const std::array<QCheckBox*, 7> weekdays = WeekdayBoxes(*this);
  for (std::size_t day = 0; day < weekdays.size(); ++day) {
    rule.weekdays[day] = weekdays[day]->isChecked();
  }

  const MainTaskFields fields = FieldsOf(*this);
  for (const QDate& date : SeriesDates(*start, rule)) {
    const std::optional<JobFailure> refusal =
        AddJob(program_, forms_, JobRequestForOccurrence(fields, date, withAdditionalTime),
               kOriginMainWindow, withAdditionalTime);
    ReadTaskInfos(program_, forms_);
    FillFavList(program_, forms_);
    // The other checks can pass on a later occurrence and show their message once per
    // occurrence; a bad name or time would fail on every one of them.
    if (refusal && RefusesWholeSeries(*refusal)) return;
  }
}

}  // namespace orvex
