#include "windows/extras/toolbar_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QWidget>

#include "windows/app/main_window.h"

namespace orvex {

namespace {

// F2 and F3 schedule the window's recording while the key goes to the main window itself or
// to a control placed directly on it. Qt puts the controls of a window on its central widget,
// which stands for the window's client area here; a control inside a frame belongs to the frame.
bool ReceivesForMainWindow(const frmmain& window, QObject* receiver) {
  if (receiver == &window) return true;
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (widget == nullptr) return false;
  const QWidget* parent = widget->parentWidget();
  return parent != nullptr && (parent == &window || parent == window.centralWidget());
}

class KeyPreview final : public QObject {
 public:
  explicit KeyPreview(frmmain& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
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
  switch (position) {
    case kAddTaskPosition:
      window.AddTaskFromMain(false);
      return;
    case kAddTaskWithTimePosition:
      window.AddTaskFromMain(true);
      return;
    default:
      return;
  }
}

bool Screen_KeyPreview(frmmain& window, QObject* receiver, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_F2:
    case Qt::Key_F3:
      if (!ReceivesForMainWindow(window, receiver)) return false;
      tbMain_ButtonClick(window,
                         key.key() == Qt::Key_F2 ? kAddTaskPosition : kAddTaskWithTimePosition);
      return true;
    default:
      return false;
  }
}

void ConnectToolbarShortcuts(frmmain& window) {
  // Toolbar entries are made anew at every load; their position tells them apart.
  QObject::connect(window.tbMain, &QToolBar::actionTriggered, &window, [&window](QAction* action) {
    tbMain_ButtonClick(window, static_cast<int>(window.tbMain->actions().indexOf(action)) + 1);
  });
  QCoreApplication::instance()->installEventFilter(new KeyPreview(window));
}

}  // namespace orvex
