#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace orvexrec {

// Runs one ffmpeg recording and ends it gracefully on request, so that the file is finished
// properly and plays to its end.
class Recorder : public QObject {
  Q_OBJECT

 public:
  Recorder(QString ffmpegPath, QStringList arguments, QObject* parent = nullptr);

  void Start();
  // "q" on ffmpeg's standard input first; SIGTERM, then SIGKILL, only if it does not react.
  void Stop();

 signals:
  // exitCode 0 for a recording that reached its limit or was stopped.
  void finished(int exitCode);

 private:
  void OnStarted();
  void OnFinished(int exitCode, QProcess::ExitStatus status);
  void OnError(QProcess::ProcessError error);
  void Escalate();

  QString ffmpegPath_;
  QStringList arguments_;
  QProcess process_;
  QTimer escalation_;
  bool stopping_ = false;
  bool terminated_ = false;
  bool done_ = false;
};

}  // namespace orvexrec
