#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "end_decision.h"
#include "failures.h"
#include "recording_plan.h"

namespace orvexrec {

// Runs the programs of one recording plan and ends them gracefully on request, so that the
// file is finished properly and plays to its end. Their lines on standard error pass on to
// ours; the tool's own reason for a failure comes last, from finished().
class Recorder : public QObject {
  Q_OBJECT

 public:
  explicit Recorder(RecordingPlan plan, QObject* parent = nullptr);
  ~Recorder() override;

  void Start();
  // Asks the first program to stop ("q" or SIGINT); SIGTERM, then SIGKILL, only if the
  // programs do not end.
  void Stop();

 signals:
  // kExitOk for a recording that reached its limit or was stopped; otherwise the reason.
  void finished(int exitCode, const QString& reason);

 private:
  struct Running {
    std::unique_ptr<QProcess> process;
    QByteArray partialLine;
    QStringList lastLines;
    bool ended = false;
    int exitCode = 0;
    bool crashed = false;
    bool feedsNext = true;
    int fifo = -1;  // our hold on the FIFO the program writes
    QString fifoPath;
    ~Running();
  };

  bool OpenOutput();
  qint64 FileSize() const;
  void StartSteps();
  void ReadOutputAsMessages(Running& step);
  void OnErrorOutput(Running& step);
  void ReadAsPlaylistNow();
  void OnStepEnded(Running& step, int exitCode, QProcess::ExitStatus status);
  void OnAllStepsEnded();
  void CheckData();
  void Escalate();
  void AskToStop();
  void KillSteps();
  void Finish(int exitCode, QString reason = {});
  EndFacts Facts(EndFacts::Event event) const;
  void Apply(const EndDecision& decision);

  RecordingPlan plan_;
  std::vector<std::unique_ptr<Running>> steps_;
  qint64 fileSize_ = 0;
  QElapsedTimer sinceData_;
  QElapsedTimer attempt_;  // since the programs were last started
  bool hadData_ = false;
  bool lossByTimeout_ = false;
  bool locked_ = false;          // the tuner said it has locked, in this start of the programs
  QByteArray firstBytes_;        // the start of the file
  bool readAsPlaylist_ = false;  // the programs end to read the stream as a playlist
  QTimer limit_;
  QTimer watchdog_;
  QTimer escalation_;
  QTimer reconnect_;
  QTimer fifoWake_;
  QString fifoToWake_;
  int reconnectDelaySecs_ = 1;
  int escalationStep_ = 0;
  bool stopping_ = false;
  bool done_ = false;
  std::optional<Failure> failure_;  // decided while the programs were still ending
};

}  // namespace orvexrec
