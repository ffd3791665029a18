#include "windows/app/toolbar_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QWidget>

#include "program/program.h"
#include "rules/extras/virtual_key.h"
#include "windows/app/main_window.h"
#include "windows/extras/outside_programs.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {

namespace {

// The window a key goes to. Our windows lay their controls out in frames and layouts of their
// own, so every widget of a window counts as the window's, however deep it sits.
enum class KeyWindow { Main, Favourites, Other };

KeyWindow WindowOf(const frmmain& window, QObject* receiver) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (widget == nullptr) return KeyWindow::Other;
  const QWidget* topLevel = widget->window();
  if (topLevel == &window) return KeyWindow::Main;
  if (topLevel->objectName() == QLatin1String("frmFavs")) return KeyWindow::Favourites;
  return KeyWindow::Other;
}

QWidget* OwnerOf(frmmain& window, QObject* receiver) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  return widget != nullptr ? widget->window() : &window;
}

bool OnKeyDown(frmmain& window, QObject* receiver, int key) {
  Program& program = window.program();
  const KeyWindow target = WindowOf(window, receiver);
  switch (key) {
    case Qt::Key_F1:
      OpenHelp(program, OwnerOf(window, receiver));
      return true;
    case Qt::Key_F2:
    case Qt::Key_F3: {
      const bool withTime = key == Qt::Key_F3;
      if (target == KeyWindow::Main) {
        tbMain_ButtonClick(window, withTime ? kAddTaskWithTimePosition : kAddTaskPosition);
        return true;
      }
      if (target == KeyWindow::Favourites) {
        emit program.events.AddTaskFromFavouritesRequested(withTime);
        return true;
      }
      return false;
    }
    case Qt::Key_F4:
      emit program.events.TasksRefreshRequested();
      return true;
    case Qt::Key_F5:
      ShowSettings(program);
      return true;
    case Qt::Key_F12:
      if (target != KeyWindow::Favourites) return false;
      emit program.events.DeleteTaskRequested();
      return true;
    default:
      return false;
  }
}

class KeyPreview final : public QObject {
 public:
  explicit KeyPreview(frmmain& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // A key travels up from the focus widget to its parents; only the first receiver counts.
    QWidget* focus = QApplication::focusWidget();
    if (receiver != (focus != nullptr ? focus : QApplication::activeWindow())) return false;
    return Screen_KeyPreview(window_, receiver, *static_cast<QKeyEvent*>(event));
  }

 private:
  frmmain& window_;
};

}  // namespace

void tbMain_ButtonClick(frmmain& window, int position) {
  Program& program = window.program();
  switch (position) {
    case kAddTaskPosition:
      window.schedule->AddTaskFromMain(false);
      return;
    case kAddTaskWithTimePosition:
      window.schedule->AddTaskFromMain(true);
      return;
    case kTaskListPosition:
      emit program.events.TasksRefreshRequested();
      return;
    case kSettingsPosition:
      ShowSettings(program);
      return;
    case kEditRecToolIniPosition:
      EditRecToolIni(program, &window);
      return;
    case kEditProfilesPosition:
      EditProfiles(program, &window);
      return;
    case kPreviewPosition:
      PreviewRecording(program);
      return;
    case kHomePagePosition:
      OpenHomePage(program, &window);
      return;
    case kHelpPosition:
      OpenHelp(program, &window);
      return;
    case kAboutPosition:
      ShowAbout(program, &window);
      return;
    default:
      return;
  }
}

bool Screen_KeyPreview(frmmain& window, QObject* receiver, const QKeyEvent& key) {
  if (key.type() == QEvent::KeyPress) return OnKeyDown(window, receiver, key.key());
  // A held key repeats its press, not its release: only the real release shows.
  if (key.type() == QEvent::KeyRelease && !key.isAutoRepeat()) {
    const int code = VirtualKeyCode(key.key(), key.modifiers().testFlag(Qt::KeypadModifier));
    if (code != 0) window.frontPanel->lblKey->setText(QString::number(code));
  }
  return false;
}

void ConnectToolbarShortcuts(frmmain& window) {
  // Toolbar entries are made anew at every load; their position tells them apart.
  QObject::connect(window.tbMain, &QToolBar::actionTriggered, &window, [&window](QAction* action) {
    tbMain_ButtonClick(window, static_cast<int>(window.tbMain->actions().indexOf(action)) + 1);
  });
  QCoreApplication::instance()->installEventFilter(new KeyPreview(window));
}

}  // namespace orvex
