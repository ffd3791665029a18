#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

#include "platform/dialogs.h"
#include "rules/recording/catalogue.h"
#include "rules/scheduling/job_request.h"
#include "rules/scheduling/task_record.h"

namespace orvex {

// Everything besides the request that making a job reads from the windows and settings.
struct JobContext {
  int origin = kOriginMainWindow;
  // The programme name is a guide's title, outside input, whatever the origin: the recording
  // file takes it cleaned. Tasks from the favourites list always have one.
  bool titleFromGuide = false;
  bool withAdditionalTime = false;
  QString addBefore;  // texts of edAddBefore and edAddAfter, in minutes
  QString addAfter;
  QString addParams2;          // text of edAddPar2; tasks from both windows take it
  bool multipleCards = false;  // chkMulti
  int boardIndex = 0;          // of cbBoardMan for origin -1, of cbBoard otherwise
  QString recToolIni;          // RecToolIni
  bool recToolIniExists = false;
  // Asked only for a profile other than "(default)"; the caller reads the tool's INI file
  // with the main timer paused (ToolIniHasProfile tells from its content).
  std::function<bool(const QString& profileName)> profileExists;
  QString recordingFolder;  // RecordingFolder: ends in a separator
  int fileNameFormat = 0;   // index of cbFileNameFormat
  QString programPath;      // the running executable
  QString programFolder;
  QString infoFolder;
  QString account;  // edUser and edPassword of the settings dialog
  QString password;
  // The clock: a recording cannot start before it. Invalid: not checked.
  QDateTime now;
  // The task's place in its series, counted from 1; 0 for a single task.
  int occurrence = 0;
  int occurrences = 0;
};

// A job ready to be made. The window asks kOverwriteQuestion when recordFile exists, then
// writes infoLines (TaskInfoFileContent) to infoPath and starts jobCommandLine.
struct MadeJob {
  QString jobName;  // without folder, as jt.exe gets it after "/saj"
  QString infoPath;
  QStringList infoLines;
  QString recordFile;
  // Carries the account password: never log or show it.
  QString jobCommandLine;
};

enum class JobFailure {
  InvalidStartDate,
  InvalidStartTime,
  ToolIniMissing,
  ProfileMissing,
  UnsafeName,
  ChannelNotPassable,
  StartInPast,
  NoLength
};

// Nothing has been written or started; the window shows the message.
struct JobRefusal {
  JobFailure failure;
  QString message;
};

using JobPlan = std::variant<JobRefusal, MadeJob>;

inline constexpr QLatin1StringView kToolIniNotFoundSuffix{" not found."};
inline constexpr QLatin1StringView kJobToolMissingMessage{
    "Could not add the task. Make sure jt.exe is installed."};
inline constexpr QLatin1StringView kInfoFileNotWrittenPrefix{
    "Could not add the task. The info file could not be written: "};
// The refusals of scheduling a programme of the guide, wherever it is scheduled from.
inline constexpr QLatin1StringView kChannelNotFoundMessage{
    "Channel not found. Please, check the spelling in Orvex.ini or VARovaru.ini."};
inline constexpr QLatin1StringView kManualTaskMessage{"A manually added task cannot be updated."};
// Follows a refusal when the programme had a task already, which the refused one would replace.
inline constexpr QLatin1StringView kOldTaskKeptNote{
    "\n\nThe task scheduled before stays as it was."};
inline constexpr QLatin1StringView kInvalidStartDateMessage{
    "The start date does not exist. Please, check day, month and year."};
inline constexpr QLatin1StringView kInvalidStartTimeMessage{
    "The start time does not exist. Please, check hour and minute."};
// "Could not add the task: " and the first line the job tool gave as its reason.
QString JobToolFailedMessage(const QString& errorOutput);

// jt registered the task but says that it will not wake the PC (its scheduler may not set wake
// alarms): the notice the program shows once per run. Nothing when jt said no such thing.
std::optional<QString> WillNotWakeNotice(const QString& errorOutput);

// The start as a user reads it ("2005-12-24 20:15"); for a series, which occurrence.
QString StartInPastMessage(const QDateTime& recordingStart, int occurrence, int occurrences);

inline constexpr QLatin1StringView kUnsafeNameMessage{
    "Could not add the task. The program or channel name contains a double quote or a control "
    "character, which the recording tool's parameters cannot carry."};

// "Could not add the task. The channel name "<name>" cannot be handed to the recording tool
// whole: <reason>. ..."
QString ChannelNotPassableMessage(const QString& channel, const QString& reason);

inline constexpr QLatin1StringView kNoLengthMessage{
    "Could not add the task: it has no length, so its recording would stop at once. Please, "
    "check the duration."};

// Builds the job of one request, or says why it cannot be made. The checks come in the
// order the program makes them: start date and time, the length, the start against the clock,
// the tool's INI file, the profile, the characters of the names. The job and info file names
// are cleaned with SafeFileName.
JobPlan BuildJob(const JobRequest& request, const JobContext& context);

}  // namespace orvex
