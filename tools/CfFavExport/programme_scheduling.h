#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "guide_programme.h"
#include "rules/scheduling/add_job.h"
#include "rules/scheduling/task_record.h"

namespace orvex::platform {
class DataProtection;
class Processes;
class SystemInfo;
}  // namespace orvex::platform

namespace orvex::cffav {

// A programme of the guide as a task is made of it: what a row of the favourites list holds.
struct GuideTask {
  QString title;
  QString channel;     // the preset's name where the guide maps one, else the guide's name
  QDateTime start;     // local time, whole minutes
  qint64 minutes = 0;  // at least 1
  QString subTitle;
  QString episode;
};

// The task of a programme of the guide: its channel named as the presets name it, its start in
// local time and its length rounded to whole minutes, as the export file gives them to the
// favourites list. Nothing for a programme whose length the guide does not know.
std::optional<GuideTask> TaskOfProgramme(const GuideProgramme& programme,
                                         const QHash<QString, QString>& presetsByChannelName);

// The TaskKey a task of the programme carries: the stamp of the programme's start, "~", the
// channel. The favourites list shows a programme as scheduled when a task with its key exists.
QString TaskKeyOf(const GuideTask& task);

// How one programme is to be recorded. The defaults are those of "Add Task [F2]".
struct RecordChoices {
  // "Add Task (with additional time) [F3]": the minutes before and after of the main window.
  bool withAdditionalTime = false;
  // A programme that a favourite matches gets an "EPG" task, as the favourites list makes it;
  // any other a "Manual" one (origin -1), which the list shows in a row of its own.
  bool favourite = false;
  // The index of "Next free board", "Board #1" .. "Board #4"; used with "Several capture boards".
  int boardIndex = 0;
  // Asked with kOverwriteQuestion's text when the recording file exists already; true
  // overwrites it. Without it the file is kept and no task made.
  std::function<bool()> overwriteRecordingFile;
};

struct RecordResult {
  enum class Outcome {
    Scheduled,
    Refused,  // `message` says why, in the program's own words
    Kept,     // the recording file exists and was not to be overwritten
  };
  Outcome outcome = Outcome::Refused;
  QString message;
  // A task was made, but the scheduler will not wake the PC for it.
  std::optional<QString> wakeNotice;
  QString jobName;  // of the task made
  TaskRecord task;  // its info file's content, as the program reads it back
};

// The program's side of scheduling: its folder (beside this tool) with "Orvex Start.ini", the
// recording tool named there, the info folder "inf", and the scheduler's task folder. Every
// call reads the settings anew, so a change the program wrote at its close counts at once.
class ProgramScheduling {
 public:
  // Over this machine's services, for the program in `programFolder`.
  static std::unique_ptr<ProgramScheduling> ForProgramFolder(const QString& programFolder);

  // Over the given services; they must outlive this object.
  ProgramScheduling(const QString& programFolder, platform::Processes& processes,
                    const platform::SystemInfo& system, platform::DataProtection& protection);
  ~ProgramScheduling();
  ProgramScheduling(const ProgramScheduling&) = delete;
  ProgramScheduling& operator=(const ProgramScheduling&) = delete;

  // Schedules the programme as the favourites list's F2 (or F3) does: the same job, info file,
  // settings (profile, source, extra minutes, additional parameters, boards, account) and job
  // tool, and the same refusals (kChannelNotFoundMessage, the messages of BuildJob, jt's). A
  // programme that has an "EPG" task already gets it replaced, as F2 replaces it; one with a
  // "Manual" task is refused with kManualTaskMessage. `now` is the clock: a start that has
  // passed is refused.
  RecordResult RecordOnce(const GuideTask& programme, const RecordChoices& choices,
                          const QDateTime& now);

  // The recording's start and end: the programme's, or with the extra minutes of the settings
  // before and after, as a task made so records it. Wall-clock times: the local date and time
  // carried as UTC, as the info files hold them.
  std::pair<QDateTime, QDateTime> RecordingSpan(const GuideTask& programme,
                                                bool withAdditionalTime) const;

  // The tasks whose job file exists, in the order of the info folder's listing: what the
  // favourites list shows as scheduled.
  QList<TaskRecord> Tasks() const;
  // The task of that TaskKey, if one exists (the last one, as the favourites list takes it).
  std::optional<TaskRecord> TaskWithKey(const QString& taskKey) const;

  // Deletes the task of that TaskKey as the favourites list deletes one: its job file, then
  // its info file. False when there is none.
  bool DeleteTask(const QString& taskKey);

  // The recording tool's presets, as the channel box lists them: a programme on a channel
  // of another name is refused with kChannelNotFoundMessage.
  QStringList Channels() const;

  // How many recordings can run at once: 1 without "Several capture boards"; with it the boards
  // the recording tool has set up (Device1 to Device4 of its [Capture] section, at least 1).
  int Boards() const;
  // Whether the preset records from the network, which takes no board (an http, https, udp,
  // rtp or rtsp URL in the recording tool's [PRESETS]).
  bool IsNetworkPreset(const QString& channel) const;

  QString ProgramFolder() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvex::cffav
