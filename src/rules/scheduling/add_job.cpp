/*
 * Turns a request to schedule a recording into a finished plan: the tool's parameters, the lines
 * of the info file and the job tool's command line, or a refusal with its message. BuildJob
 * returns at the first check that fails and leaves writing files and starting the job tool to its
 * caller. Two times run through it: the programme's own start, which makes the task key, and the
 * recording start, moved forward by the lead time, which makes the names, the schedule and the
 * end. The remaining public functions word messages, two of them from the job tool's error output.
 */
#include "rules/scheduling/add_job.h"

#include <QDateTime>
#include <algorithm>
#include <optional>

#include "core/app_paths.h"
#include "core/numbers.h"
#include "core/task_stamp.h"
#include "core/tool_reason.h"
#include "rules/recording/command_line.h"
#include "rules/recording/preset_name.h"
#include "rules/scheduling/safe_file_name.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

namespace {

// Wall-clock arithmetic: the times are the local times the user sees, and no daylight-saving
// shift may move them.
QDateTime WallClock(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

// What the recording tool's parameters, split as a Windows command line, cannot carry in a
// name; a file name cannot hold a control character either.
bool IsUnsafeNameCharacter(QChar c) { return c == u'"' || c.category() == QChar::Other_Control; }

bool HasUnsafeNameCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), IsUnsafeNameCharacter);
}

JobRefusal Refuse(JobFailure failure, const QString& message) { return {failure, message}; }

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The job starts this program with "/sched" and the info file's path; the recording tool's
// parameters travel in that file, not on this line. Date and time come from the recording start,
// so the lead time is already included.
QString JobCommandLine(const JobContext& context, const QString& infoPath,
                       const QDateTime& recordingStart, const QString& jobName) {
  // No blank before the second "/sj": the job tool reads the line exactly so.
  return QLatin1String("jt.exe /sj applicationname=") + Quoted(context.programPath) +
         QLatin1String("/sj workingdirectory=") + Quoted(context.programFolder) +
         QLatin1String(" parameters=") + Quoted(QLatin1String("/sched ") + infoPath) +
         QLatin1String(" DeleteWhenDone=1 SystemRequired=1 /ctj disabled=0 type=once startdate=") +
         recordingStart.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1String(" starttime=") +
         recordingStart.toString(QStringLiteral("HH:mm")) + QLatin1String(" /sc ") +
         Quoted(context.account) + QLatin1Char(' ') + Quoted(context.password) +
         QLatin1String(" /saj ") + jobName;
}

}  // namespace

QString JobToolFailedMessage(const QString& errorOutput) {
  return QStringLiteral("Could not add the task: ") + ToolReason(errorOutput, u"jt");
}

std::optional<QString> WillNotWakeNotice(const QString& errorOutput) {
  static constexpr QLatin1StringView kMarker{"will not wake the PC: "};
  for (const QString& line : errorOutput.split(QLatin1Char('\n'))) {
    // The marker may stand anywhere in a line, and the first line holding it wins. Trimming the
    // rest also removes a carriage return left over from the split at line feeds.
    const qsizetype at = line.indexOf(kMarker);
    if (at < 0) continue;
    return QStringLiteral("The task was added, but it will not wake the PC: ") +
           line.mid(at + kMarker.size()).trimmed();
  }
  return std::nullopt;
}

QString ChannelNotPassableMessage(const QString& channel, const QString& reason) {
  return QStringLiteral("Could not add the task. ") + PresetNotPassableText(channel, reason);
}

QString StartInPastMessage(const QDateTime& recordingStart, int occurrence, int occurrences) {
  QString message;
  // A single task has 0 occurrences and gets no prefix; a series of one reads the same way.
  if (occurrences > 1) {
    message = QStringLiteral("Occurrence %1 of %2: ").arg(occurrence).arg(occurrences);
  }
  return message + QStringLiteral("The recording would start at ") +
         recordingStart.toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
         QStringLiteral(
             ", which has already passed. To record a programme that is already "
             "running, use \"Record now\".");
}

JobPlan BuildJob(const JobRequest& request, const JobContext& context) {
  const QString profileName = request.ProfileName.Trimmed();
  const QString channel = request.Channel.Trimmed();
  const QString progName = request.ProgName.Trimmed();
  const QString progYear = request.ProgYear.Trimmed();
  const QString progMonth = request.ProgMonth.Trimmed();
  const QString progDay = request.ProgDay.Trimmed();
  const QString progHour = request.ProgHour.Trimmed();
  const QString progMinute = request.ProgMinute.Trimmed();
  const QString limitSecs = request.LimitSecs.Trimmed();
  const bool w = context.withAdditionalTime;

  // Without the length test "05" could pass as the year 5, which QDate accepts as a real year.
  const auto year = progYear.size() == 4 ? DigitsValue(progYear) : std::nullopt;
  const auto month = DigitsValue(progMonth);
  const auto day = DigitsValue(progDay);
  // A field that is no number leaves the date null, so the one validity test below catches it
  // together with dates such as 31 February.
  const QDate programmeDate = year && month && day ? QDate(*year, *month, *day) : QDate();
  if (!programmeDate.isValid()) {
    return Refuse(JobFailure::InvalidStartDate, kInvalidStartDateMessage);
  }
  const auto hour = DigitsValue(progHour);
  const auto minute = DigitsValue(progMinute);
  // As with the date, a null time stands for unreadable fields, and QTime itself rejects 24:00.
  const QTime programmeTime = hour && minute ? QTime(*hour, *minute) : QTime();
  if (!programmeTime.isValid()) {
    return Refuse(JobFailure::InvalidStartTime, kInvalidStartTimeMessage);
  }
  // The recording tool refuses "-limit:0" when the task fires, with nobody there to see it.
  if (IntegerValue(request.ProgSecs.Trimmed()) <= 0 || IntegerValue(limitSecs) <= 0) {
    return Refuse(JobFailure::NoLength, kNoLengthMessage);
  }
  const QDateTime programmeStart = WallClock(programmeDate, programmeTime);
  // A lead of "5" moves 20:15 to 20:10, and 00:03 to 23:58 on the day before, so the recording's
  // date can differ from the programme's. The long long factor keeps the product of minutes and 60
  // from overflowing an int.
  const QDateTime recordingStart =
      w ? programmeStart.addSecs(-60LL * IntegerValue(context.addBefore)) : programmeStart;
  // The limit counts from the moved start, so limitSecs has to cover the lead time as well as the
  // programme.
  const QDateTime recordingEnd = recordingStart.addSecs(IntegerValue(limitSecs));
  // The scheduler never fires a start that has passed, so such a task would only be missed.
  if (context.now.isValid() && recordingStart < WallClock(context.now.date(), context.now.time())) {
    // The clock's seconds count: a 20:15 start is still accepted at 20:15:00 sharp but refused one
    // second later.
    return Refuse(JobFailure::StartInPast,
                  StartInPastMessage(recordingStart, context.occurrence, context.occurrences));
  }

  // A scheduled recording always has its limit.
  QString toolParams =
      SourceOption(request.SourceIndex, channel) + QLatin1String(" -limit:") + limitSecs;

  // Checked before the profile, because profiles are looked up in this same INI file.
  if (!context.recToolIniExists) {
    return Refuse(JobFailure::ToolIniMissing, context.recToolIni + kToolIniNotFoundSuffix);
  }
  // Without a callback a named profile cannot be confirmed and is refused; testing the
  // std::function first also avoids calling an empty one, which would throw.
  if (!IsDefaultProfile(profileName) &&
      (!context.profileExists || !context.profileExists(profileName))) {
    return Refuse(JobFailure::ProfileMissing, kProfileNotAvailableMessage);
  }
  toolParams += ProfileOption(profileName) + AddParamsOption(context.addParams2) +
                BoardOption(context.multipleCards, context.boardIndex);

  const QString stamp = TaskStamp(recordingStart);
  const QString channelText = ChannelText(request.SourceIndex, channel);
  const QString programmeText = ProgrammeText(progName);
  // The job name has a fixed order of stamp, channel and programme; fileNameFormat changes only
  // the recording file's name.
  const QString jobName = SafeFileName(stamp + QLatin1Char('~') + channelText + QLatin1Char('~') +
                                       programmeText + QLatin1String(".job"));
  // Dropping the four characters of ".job" gives both files the same base name. This relies on
  // SafeFileName leaving the extension at the end.
  const QString infoPath = JoinPath(context.infoFolder, jobName.chopped(4) + QLatin1String(".inf"));
  // A title from the guide is outside input: it reaches the tool's parameters cleaned as the job
  // name is. The name typed in the main window is the user's own file name.
  const QString fileProgName = context.origin == kOriginFavourites || context.titleFromGuide
                                   ? SafeFileName(progName)
                                   : progName;
  const QString recordFile =
      context.recordingFolder +
      RecordFileName(context.fileNameFormat, stamp, request.SourceIndex, channel, fileProgName);
  // Only the tuner passes a name to the tool; the other two inputs use fixed options. A channel
  // marked as cut is refused by that mark, since the text that is left may fit the width and look
  // valid.
  if (request.SourceIndex == 0) {
    const std::optional<QString> problem =
        request.Channel.Cut() ? PresetNameTooLong() : PresetNameProblem(channel);
    if (problem) {
      // The ellipsis shows the user that the name in the message is not complete.
      const QString shown = request.Channel.Cut() ? channel + QChar(0x2026) : channel;
      return Refuse(JobFailure::ChannelNotPassable, ChannelNotPassableMessage(shown, *problem));
    }
  }
  // recordFile includes the recordings folder and, for a typed title, the programme name as
  // entered, so a double quote in either is caught here before StartOption puts the path into the
  // parameters.
  if (HasUnsafeNameCharacter(jobName) || HasUnsafeNameCharacter(recordFile) ||
      HasUnsafeNameCharacter(SourceOption(request.SourceIndex, channel))) {
    return Refuse(JobFailure::UnsafeName, kUnsafeNameMessage);
  }

  // Unlike a recording started at once, the board option comes before the target file.
  toolParams += StartOption(recordFile);

  TaskRecord info;
  info.ToolParams = toolParams;
  info.ProfileIndex = request.ProfileIndex;
  info.SourceIndex = request.SourceIndex;
  info.ChannelIndex = request.ChannelIndex;
  // Keeps the title as requested, even where the file name uses the cleaned form.
  info.ProgName = progName;
  // Stores "0" when additional time is off, so that the record agrees with the start computed
  // above, whatever the context's texts say.
  info.AddBefore = w ? context.addBefore : QStringLiteral("0");
  info.AddAfter = w ? context.addAfter : QStringLiteral("0");
  info.AddParams = context.addParams2;
  info.ProgYear = progYear;
  info.ProgMonth = progMonth;
  info.ProgDay = progDay;
  info.ProgHour = progHour;
  info.ProgMinute = progMinute;
  info.LimitSecs = limitSecs;
  // Built from the programme's start, not the recording's, so a different lead time does not
  // change the date-time that goes into the key.
  info.TaskKey = TaskKey(programmeStart, channel);
  info.JobName = jobName;
  info.ProfileName = profileName;
  // These four describe the recording, while the Prog fields describe the programme: at 20:15 with
  // a lead of "5", ProgMinute stays "15" and StartTime is "20:10". The end has its own date
  // because a recording may run past midnight.
  info.StartDate = recordingStart.toString(QStringLiteral("yyyy-MM-dd"));
  info.StartTime = recordingStart.toString(QStringLiteral("HH:mm"));
  info.EndDate = recordingEnd.toString(QStringLiteral("yyyy-MM-dd"));
  info.EndTime = recordingEnd.toString(QStringLiteral("HH:mm"));
  info.Origin = context.origin;
  info.ProgSecs = request.ProgSecs.Trimmed();
  info.BoardIndex = context.boardIndex;

  MadeJob job;
  job.jobName = jobName;
  job.infoPath = infoPath;
  job.infoLines = TaskInfoLines(info);
  job.recordFile = recordFile;
  job.jobCommandLine = JobCommandLine(context, infoPath, recordingStart, jobName);
  return job;
}

}  // namespace orvex
