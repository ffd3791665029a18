#include "windows/scheduling/job_handlers.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/system_info.h"
#include "program/program.h"
#include "rules/recording/catalogue.h"
#include "rules/recording/command_line.h"
#include "rules/scheduling/add_job.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

namespace files = platform::files;

namespace {

JobContext ContextFromOptions(Program& program, int origin, bool withAdditionalTime,
                              SeriesPlace place) {
  const Options& options = program.options;
  JobContext context;
  context.origin = origin;
  context.withAdditionalTime = withAdditionalTime;
  context.addBefore = options.AddBefore();
  context.addAfter = options.AddAfter();
  context.addParams2 = options.AddParams2();
  context.multipleCards = options.MultipleCards();
  context.boardIndex = origin == kOriginMainWindow ? options.Board() : options.Board2();
  context.recToolIni = RecToolIni(program.options.RecordingTool());
  context.recToolIniExists = files::Exists(context.recToolIni);
  const QString iniFile = context.recToolIni;
  context.profileExists = [&program, iniFile](const QString& profileName) {
    const MainTimerPause pause(program);
    return FileHasProfileSection(iniFile, profileName);
  };
  context.recordingFolder = RecordingFolder(options.RecordingsFolder());
  context.fileNameFormat = options.FileNameFormat();
  context.programPath = program.services.system.ExecutablePath();
  context.programFolder = program.paths.ProgramFolder;
  context.infoFolder = program.paths.InfoFolder;
  context.account = options.Account();
  context.password = options.Password();
  context.now = program.services.clock.Now();
  context.occurrence = place.occurrence;
  context.occurrences = place.occurrences;
  return context;
}

}  // namespace

PlannedJob PlanJob(Program& program, QObject* owner, const JobRequest& request, int origin,
                   bool withAdditionalTime, SeriesPlace place, const QString& refusalNote) {
  platform::Dialogs& dialogs = program.services.dialogs;

  JobPlan plan = BuildJob(request, ContextFromOptions(program, origin, withAdditionalTime, place));
  if (const auto* refusal = std::get_if<JobRefusal>(&plan)) {
    dialogs.MessageBox(owner, refusal->message + refusalNote);
    return {std::nullopt, refusal->failure};
  }
  MadeJob& job = std::get<MadeJob>(plan);
  if (files::Exists(job.recordFile) &&
      dialogs.MessageBox(owner, OverwriteQuestion(platform::MessageIcon::None)) !=
          platform::MessageAnswer::Yes) {
    return {};
  }
  return {std::move(job), std::nullopt};
}

bool MakeJob(Program& program, QObject* owner, const MadeJob& job) {
  platform::Dialogs& dialogs = program.services.dialogs;
  // The main timer's tick lists the task folders: it must never see the info file without
  // the job that belongs to it being on its way.
  const MainTimerPause pause(program);
  // The info file of a task of the same name is still that task's until this one is made: a
  // refused registration puts its content back. A link in its place (a dangling one too) is not
  // ours to write through or to remove.
  const bool replacesInfoFile = files::Exists(job.infoPath) || files::IsLink(job.infoPath);
  const std::optional<QByteArray> oldInfo =
      replacesInfoFile
          ? files::ReadAll(job.infoPath, kTaskInfoMaxBytes, nullptr, files::Links::Refuse)
          : std::nullopt;
  const auto restoreInfoFile = [&job, &oldInfo] {
    if (oldInfo) {
      files::WriteAll(job.infoPath, *oldInfo, nullptr, files::Links::Refuse);
    } else {
      files::Remove(job.infoPath);
    }
  };
  if (!files::WriteAll(job.infoPath, TaskInfoFileContent(job.infoLines), nullptr,
                       files::Links::Refuse)) {
    // Without its info file the job would start a recording that cannot run: jt is not asked.
    dialogs.MessageBox(owner, QString(kInfoFileNotWrittenPrefix) + job.infoPath);
    if (!replacesInfoFile) files::Remove(job.infoPath);
    return false;
  }
  platform::StartOptions options;
  // The line carries the account password: it goes to jt's standard input, never into an
  // argument list that a process listing shows.
  options.commandLineOnStdin = true;
  options.captureErrorOutput = true;
  platform::Processes& processes = program.services.processes;
  const std::unique_ptr<platform::Process> jobTool = processes.Start(job.jobCommandLine, options);
  if (!jobTool) {
    dialogs.MessageBox(owner, kJobToolMissingMessage);
    restoreInfoFile();
    return false;
  }
  // jt says at once whether the system's scheduler took the job; an info file without its job
  // would list a task that never runs. A refused job leaves jt's earlier one as it was.
  processes.WaitForProcess(*jobTool);
  if (jobTool->ExitCode() != 0) {
    restoreInfoFile();
    dialogs.MessageBox(owner, JobToolFailedMessage(jobTool->ErrorOutput()));
    return false;
  }
  // Every task of the run has the same scheduler: once is enough, and a series of tasks does
  // not stop at it.
  if (const auto notice = WillNotWakeNotice(jobTool->ErrorOutput());
      notice && !program.WakeNoticeShown) {
    program.WakeNoticeShown = true;
    platform::MessageBoxRequest request;
    request.text = *notice;
    request.icon = platform::MessageIcon::Information;
    dialogs.ShowNotice(owner, request);
  }
  return true;
}

std::optional<JobFailure> AddJob(Program& program, QObject* owner, const JobRequest& request,
                                 int origin, bool withAdditionalTime, SeriesPlace place) {
  const PlannedJob planned = PlanJob(program, owner, request, origin, withAdditionalTime, place);
  if (planned.job) MakeJob(program, owner, *planned.job);
  return planned.failure;
}

}  // namespace orvex
