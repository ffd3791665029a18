// The yardstick for the program's idle cost: a bare Qt Widgets window with the main window's
// three periodic timers (1 s, 100 ms, 3 s), each doing next to nothing. Built and run by
// idle_cpu.sh.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("idle"));
  window.resize(400, 300);
  window.show();

  int ticks = 0;
  QTimer main;
  QTimer fast;
  QTimer slow;
  QObject::connect(&main, &QTimer::timeout, [&] { ++ticks; });
  QObject::connect(&fast, &QTimer::timeout, [&] { ++ticks; });
  QObject::connect(&slow, &QTimer::timeout, [&] { ++ticks; });
  main.start(1000);
  fast.start(100);
  slow.start(3000);
  return application.exec();
}
