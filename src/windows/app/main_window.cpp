#include "windows/app/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <iterator>
#include <tuple>

#include "core/numbers.h"
#include "core/window_placement.h"
#include "widgets/on_screen.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "program/program.h"
#include "rules/extras/toolbar_caption.h"
#include "rules/panel/exit_screen.h"
#include "rules/power/exit_mode.h"
#include "rules/recording/catalogue.h"
#include "rules/recording/time_fields.h"
#include "widgets/combo_lists.h"
#include "widgets/setting_bindings.h"
#include "widgets/system_colours.h"
#include "widgets/twips.h"
#include "widgets/up_down.h"
#include "windows/app/toolbar_shortcuts.h"
#include "windows/common/toolbar_entries.h"
#include "windows/guide/favourites_list.h"
#include "windows/panel/front_panel.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/power/exit_actions.h"
#include "windows/power/suspend_requests.h"
#include "windows/power/wake_up.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/missed_recordings_handlers.h"
#include "windows/scheduling/missed_recordings_window.h"
#include "windows/scheduling/schedule_frame.h"
#include "windows/scheduling/scheduled_launch_handlers.h"
#include "windows/scheduling/task_inventory_handlers.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {

namespace {
constexpr int kMainTimerMs = 1000;
constexpr int kSecondTimerMs = 1000;
constexpr int kPanelPollMs = 100;
constexpr int kSensorTimerMs = 3000;

QTimer* MakeTimer(QObject* parent, const char* name, int intervalMs) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(intervalMs);
  return timer;
}

// The images are those of imlMain.
constexpr ToolbarEntry kToolbar[] = {
    {0, nullptr},
    {1, "Add Task [F2]"},
    {2, "Add Task (with additional time) [F3]"},
    {4, "Task List [F4]"},
    {0, nullptr},
    {5, "Settings [F5]"},
    {0, nullptr},
    {6, "Edit Orvex.ini or VARovaru.ini"},
    {7, "Edit Profiles.ini"},
    {0, nullptr},
    {11, "Preview"},
    {0, nullptr},
    {8, "Homepage"},
    {9, "Help [F1]"},
    {10, "About"},
    {0, nullptr},
};
static_assert(std::size(kToolbar) == 16);

// Hidden windows lay out their children only when shown; the size rule needs them placed now.
void LayOutNow(QWidget& window) {
  window.ensurePolished();
  window.resize(window.sizeHint());
  if (window.layout() != nullptr) window.layout()->activate();
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->layout() != nullptr) child->layout()->activate();
  }
}
}  // namespace

frmmain::frmmain(Program& program) : program_(program) {
  setObjectName(QStringLiteral("frmmain"));
  setWindowTitle(QStringLiteral("Orvex Start"));
  KeepOnScreen(*this);
  tmrMain = MakeTimer(this, "tmrMain", kMainTimerMs);
  tmrSecond = MakeTimer(this, "tmrSecond", kSecondTimerMs);
  tmr100 = MakeTimer(this, "tmr100", kPanelPollMs);
  tmrMBM = MakeTimer(this, "tmrMBM", kSensorTimerMs);
  CreateControls();
  LayOutControls();
  BindSettings();

  ConnectTimerHandlers();
  // A choice of duration or stop time in either limit group refreshes the fields of both, and
  // both stop times start again at second 00.
  for (QRadioButton* option : {schedule->limit.optStopAt, schedule->limit.optDuration,
                               recordNow->limit.optStopAt, recordNow->limit.optDuration}) {
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) UpdateStopMode();
    });
  }
  // The countdown runs while a recording does.
  connect(recordNow, &RecordNowFrame::recordingControlsUpdated, this, [this](bool recording) {
    if (!recording) {
      tmrSecond->stop();
    } else if (!tmrSecond->isActive()) {
      tmrSecond->start();
    }
  });
  // What a recording means to the panel and the power subsystem.
  connect(recordNow, &RecordNowFrame::recordingTimesSet, this,
          [this] { ShowStatusScreen(program_); });
  connect(recordNow, &RecordNowFrame::recordingStarted, this, [this] {
    RecordingStateChanged(program_);
    LedOff(program_);
  });
  connect(recordNow, &RecordNowFrame::recordingEnded, this, [this] {
    LedOff(program_);
    RecordingStateChanged(program_);
    ApplyExitAction(program_);
  });
  // The toolbar's Add Task buttons and F2/F3 reach the schedule frame's AddTaskFromMain.
  ConnectToolbarShortcuts(*this);
  // Posted as the system's close message would be: the close runs after the handler that asked
  // for it has returned.
  connect(&program_.events, &ProgramEvents::CloseRequested, this, &QWidget::close,
          Qt::QueuedConnection);
  missedRecordings_ = std::make_unique<MissedRecordings>(program_, this);

  program_.SetMainTimerSwitch([this](bool enabled) {
    if (enabled) {
      // start() on a running timer would restart it and move its one-second phase.
      if (!tmrMain->isActive()) tmrMain->start();
    } else {
      tmrMain->stop();
    }
  });
  // The panel poll and the sensor run as long as the window is open; the main timer waits for
  // the end of start-up and the countdown for a recording.
  tmr100->start();
  tmrMBM->start();
}

frmmain::~frmmain() {
  // A field losing the focus runs handlers that need the whole window: let that happen while
  // it still is one, not in QWidget's destructor.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void frmmain::FillToolbar() { AddToolbarEntries(*tbMain, kToolbar, imlMain, ToolbarCaption); }

void frmmain::frmmain_Load() {
  const Settings& settings = program_.settings;
  const Options& options = program_.options;

  UseSystemTextColour(*this);
  FillToolbar();

  FillList(*whatToRecord->cbBoardMan, BoardNames(), 0);
  whatToRecord->cbBoardMan->setEnabled(options.MultipleCards());

  // The saved place, brought onto the screen; the size is the frames'.
  const QSize screen = ScreenSizeTwips();
  const WindowPosition position =
      CorrectWindowPosition({settings.ReadInt(kPlacement.left), settings.ReadInt(kPlacement.top)},
                            screen.width(), screen.height());
  SizeToFrames();
  move(TwipsToPixelsX(position.left), TwipsToPixelsY(position.top));

  bindings_->Load(settings,
                  {Key::RepeatOnce, Key::RepeatDaily, Key::RepeatWeekly, Key::RepeatMonthly,
                   Key::RepeatMonday, Key::RepeatTuesday, Key::RepeatWednesday, Key::RepeatThursday,
                   Key::RepeatFriday, Key::RepeatSaturday, Key::RepeatSunday, Key::RepeatNumber});
  schedule->UpdateRepeatControls();

  // A task starts now unless the user says otherwise.
  const QDateTime now = program_.services.clock.Now();
  schedule->udnYear->ShowValue(now.date().year() % 100);
  schedule->udnMonth->ShowValue(now.date().month());
  schedule->udnDay->ShowValue(now.date().day());
  schedule->udnHour->ShowValue(now.time().hour());
  schedule->udnMin->ShowValue(now.time().minute());

  // The extra minutes are kept as their fields show them; the spinners follow.
  for (auto [key, field, spinner] :
       {std::tuple{Key::AddBefore, schedule->edAddBefore, schedule->udnAddBefore},
        std::tuple{Key::AddAfter, schedule->edAddAfter, schedule->udnAddAfter}}) {
    bindings_->Load(settings, key);
    spinner->ShowValue(IntegerValue(field->text()));
    field->setText(PadTwoDigits(QString::number(spinner->value())));
  }

  FillProfiles(*whatToRecord->cbProfile, ProfileNames(settings));
  bindings_->Load(settings, Key::Profile);

  FillList(*whatToRecord->cbSource, SourceNames());
  bindings_->Load(settings, Key::Source);
  whatToRecord->cbSource_Click();

  FillList(*schedule->cbExitModeSched, ExitModeNames());
  FillList(*recordNow->cbExitModeNorm, ExitModeNames());
  bindings_->Load(settings, {Key::ExitModeSched, Key::ExitModeNorm, Key::Timestamp, Key::Minimize});

  // The scheduling group's limit.
  const QString defaultDuration = options.DefaultDuration();
  bindings_->Load(settings, Key::PresetDuration);
  schedule->limit.optStopAt->setChecked(!schedule->limit.optDuration->isChecked());
  schedule->limit.edDuration->setText(defaultDuration);
  schedule->limit.udnDurationM->ShowValue(MinutesOfSeconds(IntegerValue(defaultDuration)));
  // In duration mode the stop follows from the start and the duration; the stored stop time
  // is the user's only in stop-time mode.
  if (!schedule->limit.optDuration->isChecked()) {
    bindings_->Load(settings, {Key::RecStopH, Key::RecStopM});
    schedule->limit.edRecEndSec->setText(QStringLiteral("00"));
  }

  // The direct group's limit: in duration mode its stop time counts from now.
  bindings_->Load(settings, Key::PresetDurationDir);
  recordNow->limit.optStopAt->setChecked(!recordNow->limit.optDuration->isChecked());
  recordNow->limit.edDuration->setText(defaultDuration);
  recordNow->limit.udnDurationM->ShowValue(MinutesOfSeconds(IntegerValue(defaultDuration)));
  if (recordNow->limit.optDuration->isChecked()) {
    recordNow->StopFromDuration();
  } else {
    bindings_->Load(settings, {Key::RecStopHDir, Key::RecStopMDir});
    recordNow->limit.edRecEndSec->setText(QStringLiteral("00"));
  }

  UpdateStopMode();
  if (schedule->limit.optDuration->isChecked()) schedule->StopFromDuration();
  bindings_->Load(settings, Key::AddParam);

  whatToRecord->ReadPresets();
  bindings_->Load(settings, Key::Channel);

  recordNow->lblIndOTR->hide();
  recordNow->lblIndRecLim->hide();
  recordNow->lblIndRec->hide();
  recordNow->cmdStop->setEnabled(false);
  ClearLcd(program_);
  if (options.UseGuide()) {
    ReadTaskInfos(program_);
    FillFavList(program_);
  }
  ApplyLcdOption(program_);

  show();
  HookWindowProc();
  // A "/sched" start records here, so the load returns only after that recording.
  ScheduledLaunch();
  // Tasks whose time passed while the PC was off; the main timer looks again whenever the job
  // list changes.
  ReadTaskJobs(program_);
  missedRecordings_->CheckJobList();
}

// The window is as large as its frames: the lowest, furthest right frame plus the left
// margin on the right and at the bottom. Qt sizes the client area, so the title bar that the
// rule's screen coordinates would count is left out.
void frmmain::SizeToFrames() {
  LayOutNow(*this);
  const QPoint fr8Corner = frontPanel->mapTo(this, QPoint(0, 0));
  const int margin = whatToRecord->mapTo(this, QPoint(0, 0)).x();
  const int widthTwips = PixelsToTwipsX(fr8Corner.x() + frontPanel->width() + 2 * margin);
  const int heightTwips = PixelsToTwipsY(fr8Corner.y() + frontPanel->height() + margin);
  resize(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips));
}

void frmmain::HookWindowProc() {
  SavedWindowProc =
      HookPowerRequests(program_, [this](std::uint32_t message, std::uintptr_t wParam) {
        return MainWindowProc(program_, this, SavedWindowProc, message, wParam);
      });
}

void frmmain::RestoreWindowProc() {
  UnhookPowerRequests(program_, std::move(SavedWindowProc));
  SavedWindowProc = nullptr;
}

void frmmain::ScheduledLaunch() {
  RunScheduledLaunch(program_, *whatToRecord, *schedule, *recordNow);
}

void frmmain::EndSession() {
  program_.app.CloseRequested = true;
  // A handler waiting in a message box (a scheduled start told that another instance records)
  // would keep the program alive until someone clicks.
  program_.services.dialogs.DismissAll();
  // A start that was waiting in a dismissed question refuses a close until it has returned.
  if (program_.recording.recorder.StartInProgress) {
    QTimer::singleShot(0, recordNow, &RecordNowFrame::EndSession);
  } else {
    recordNow->EndSession();
  }
}

void frmmain::UpdateStopMode() {
  schedule->limit.UpdateStopMode();
  recordNow->limit.UpdateStopMode();
}

void frmmain::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  frmmain_Close(cancel);
  if (cancel) {
    event->ignore();
    return;
  }
  event->accept();
  emit unloaded();
}

void frmmain::frmmain_Close(bool& cancel) {
  cancel = false;
  // A start waiting in one of its questions is as good as running.
  if (program_.recording.recorder.Recording || program_.recording.recorder.StartInProgress) {
    program_.services.dialogs.MessageBox(this, QStringLiteral("Can't quit while recording."));
    cancel = true;
    return;
  }
  RestoreWindowProc();
  tmrMain->stop();
  tmrSecond->stop();
  tmr100->stop();
  tmrMBM->stop();
  SaveSettings();
  // Hibernation ends the program's run as a power-off does: the wake alarm comes first, so that
  // the exit screen can show it.
  if (program_.power.HibernateOnExit) SetWakeUpForNextRecording(program_);
  ShowExitScreen();
  LedOff(program_);

  program_.app.AppQuitting = true;
  emit program_.events.Unloading();
  missedRecordings_->notice()->close();
}

void frmmain::ShowExitScreen() {
  const Options& options = program_.options;
  const ExitScreen screen =
      ChooseExitScreen(options.NextOnExit(), options.Next4OnExit(), options.Next3OnExit());
  if (screen == ExitScreen::None) {
    ClearLcd(program_);
    return;
  }
  const QString recordingsFolder = options.RecordingsFolder();
  const std::optional<std::int64_t> freeBytes = screen == ExitScreen::NextThreeAndFreeSpace
                                                    ? platform::files::FreeSpace(recordingsFolder)
                                                    : std::nullopt;
  // An alarm that has rung already starts nothing any more.
  std::optional<QDateTime> wakeUp = program_.power.WakeUpAt;
  if (wakeUp && *wakeUp <= program_.services.clock.Now()) wakeUp.reset();
  WriteLcdLines(program_, ExitScreenLines(screen, program_.scheduling.nextRecording,
                                          recordingsFolder, freeBytes, wakeUp));
}

}  // namespace orvex
