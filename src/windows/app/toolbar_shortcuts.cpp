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
#include "windows/common/secondary_window.h"
#include "windows/extras/outside_programs.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {

namespace {

QWidget* OwnerOf(frmmain& window, QObject* receiver) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  return widget != nullptr ? widget->window() : &window;
}

bool OnKeyDown(frmmain& window, QObject* receiver, int key) {
  Program& program = window.program();
  switch (key) {
    case Qt::Key_F1:
      OpenHelp(program, OwnerOf(window, receiver));
      return true;
    case Qt::Key_F4:
      emit program.events.TasksRefreshRequested();
      return true;
    case Qt::Key_F5:
      ShowSettings(program);
      return true;
    default:
      break;
  }
  // The window a key goes to. Our windows lay their controls out in frames and layouts of their
  // own, so every widget of a window counts as the window's, however deep it sits.
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (widget == nullptr) return false;
  if (widget->window() == &window) {
    if (key != Qt::Key_F2 && key != Qt::Key_F3) return false;
    tbMain_ButtonClick(window, key == Qt::Key_F3 ? kAddTaskWithTimePosition : kAddTaskPosition);
    return true;
  }
  // The other keys of another window are that window's own (the favourites window's F2, F3
  // and F12).
  auto* secondary = qobject_cast<SecondaryWindow*>(widget->window());
  return secondary != nullptr && secondary->KeyDown(key);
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
