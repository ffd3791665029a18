#pragma once

#include <QObject>

class QSocketNotifier;

namespace orvexrec {

// Turns SIGTERM and SIGINT into a Qt signal on the event loop (self-pipe), so that a stop by
// signal runs the same code as any other stop. One instance per process.
class StopSignalWatcher : public QObject {
  Q_OBJECT

 public:
  explicit StopSignalWatcher(QObject* parent = nullptr);
  ~StopSignalWatcher() override;

  bool isValid() const { return notifier_ != nullptr; }

 signals:
  void stopRequested();

 private:
  void Drain();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvexrec
