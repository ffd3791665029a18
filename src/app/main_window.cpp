/*
 * Builds the main window with its four timers, puts it back in its saved place and shuts the
 * program's windows down when it closes. The timers are created stopped; the main one runs through
 * the switch handed to Program. On closing, the timers stop first, then placements and login
 * fields are saved, then the other windows close, and last the unloaded signal goes out.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include "app/forms.h"
#include "app/program.h"
#include "app/settings_window.h"
#include "guide/favourites_window.h"
#include "panel/display_window.h"
#include "scheduling/info_list_window.h"
#include "scheduling/task_list_window.h"
#include "widgets/twips.h"

namespace orvex {

namespace {
constexpr int kMainTimerMs = 1000;
constexpr int kSecondTimerMs = 1000;
constexpr int kPanelPollMs = 100;
constexpr int kSensorTimerMs = 3000;

// The timer comes back stopped, and its parent deletes it.
QTimer* MakeTimer(QObject* parent, const char* name, int intervalMs) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(intervalMs);
  return timer;
}

// Only position keys are given here, as SizeToFrames works out this window's size.
const PlacementKeys kMainPlacement{Key::PosLeft, Key::PosTop, {}, {}};
const PlacementKeys kExtPlacement{Key::PosLeft2, Key::PosTop2, {}, {}};
const PlacementKeys kFavsPlacement{Key::PosLeft3, Key::PosTop3, Key::PosWidth3, Key::PosHeight3};
const PlacementKeys kTasksPlacement{Key::PosLeft4, Key::PosTop4, Key::PosWidth4, Key::PosHeight4};
}  // namespace

frmmain::frmmain(Program& program, Forms& forms) : program_(program), forms_(forms) {
  tbMain = new QToolBar(this);
  // The frames start without a parent; adding them to the central widget's layout below gives them
  // one, which then deletes them.
  fr6 = new QGroupBox;
  fr8 = new QGroupBox;
  tmrMain = MakeTimer(this, "tmrMain", kMainTimerMs);
  tmrSecond = MakeTimer(this, "tmrSecond", kSecondTimerMs);
  tmr100 = MakeTimer(this, "tmr100", kPanelPollMs);
  tmrMBM = MakeTimer(this, "tmrMBM", kSensorTimerMs);
  setObjectName(QStringLiteral("frmmain"));
  setWindowTitle(QStringLiteral("Orvex Start"));
  tbMain->setObjectName(QStringLiteral("tbMain"));
  tbMain->setMovable(false);
  addToolBar(tbMain);
  fr6->setObjectName(QStringLiteral("fr6"));
  fr8->setObjectName(QStringLiteral("fr8"));
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->addWidget(fr6);
  layout->addWidget(fr8);
  setCentralWidget(central);
  // The function holds a pointer to this window, so Program may call it only while the window
  // exists.
  program_.SetMainTimerSwitch([this](bool enabled) {
    if (enabled) {
      tmrMain->start();
    } else {
      tmrMain->stop();
    }
  });
}

frmmain::~frmmain() = default;

void frmmain::frmmain_Load() {
  RestoreWindowPlacement(*this, program_.settings, kMainPlacement);
  // The size is set before show(), so the window first appears at its final size.
  SizeToFrames();
  forms_.settings->edUser->setText(program_.settings.Read(Key::User));
  forms_.settings->edPassword->setText(program_.settings.ReadPassword());
  show();
}

// The window is as large as its frames: the lowest, furthest right frame plus the left
// margin on the right and at the bottom.
void frmmain::SizeToFrames() {
  // Before the window is shown its layout may not have run yet, so styles and layout are applied
  // here before the frames are measured.
  ensurePolished();
  if (layout() != nullptr) layout()->activate();
  // The frames sit inside the central widget; mapping to the window adds the offset of the toolbar
  // above them.
  const QPoint fr8Top = fr8->mapTo(this, QPoint(0, 0));
  const QPoint fr6Left = fr6->mapTo(this, QPoint(0, 0));
  const int width = fr8Top.x() + fr8->width() + 2 * fr6Left.x();
  const int height = fr8Top.y() + fr8->height() + fr6Left.x();
  resize(width, height);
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
  // Stopped timers cannot tick between the saving and closing steps below.
  tmrMain->stop();
  tmrSecond->stop();
  tmr100->stop();
  tmrMBM->stop();

  const Settings& settings = program_.settings;
  SaveWindowPlacement(*this, settings, kMainPlacement);
  SaveWindowPlacement(*forms_.ext, settings, kExtPlacement);
  SaveWindowPlacement(*forms_.favs, settings, kFavsPlacement);
  SaveWindowPlacement(*forms_.tasks, settings, kTasksPlacement);
  settings.Write(Key::User, forms_.settings->edUser->text());
  settings.WritePassword(forms_.settings->edPassword->text());

  // Set before the closes below, so code that runs during them already finds the program quitting.
  program_.AppQuitting = true;
  forms_.ext->close();
  forms_.settings->close();
  forms_.favs->close();
  forms_.tasks->close();
  forms_.inf->close();
}

}  // namespace orvex
