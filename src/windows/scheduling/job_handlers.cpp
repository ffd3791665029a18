/*
 * Turns a filled request into a scheduled task in two steps. PlanJob gathers the options into a
 * JobContext, lets BuildJob check the request and asks before an existing recording is
 * overwritten; MakeJob then registers the planned job. AddJob runs both in a row, while a caller
 * with several tasks can plan them all before making the first.
 */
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
#include "rules/scheduling/register_job.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

namespace files = platform::files;

namespace {

// Collects what BuildJob needs from the options, paths and clock, so the rules work on one set of
// values. The time is read once, and a job's checks share the same "now".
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
  // The INI file is searched for the profile when this function is called, not while the context
  // is filled. It refers to the program, so the context must not outlive it.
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
  // Asked last, so the user is not questioned about a job that a check refuses anyway. Any answer
  // but Yes ends with both members empty, which is not a failure.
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
  const JobRegistration registration = RegisterJob(program.services.processes, job);
  if (!registration.made) {
    dialogs.MessageBox(owner, registration.message);
    return false;
  }
  // Every task of the run has the same scheduler: once is enough, and a series of tasks does
  // not stop at it.
  if (registration.wakeNotice && !program.WakeNoticeShown) {
    program.WakeNoticeShown = true;
    platform::MessageBoxRequest request;
    request.text = *registration.wakeNotice;
    request.icon = platform::MessageIcon::Information;
    dialogs.ShowNotice(owner, request);
  }
  return true;
}

// An empty result does not prove that the job exists: it also comes back when the user keeps the
// old recording or when MakeJob fails, which has then shown its own message.
std::optional<JobFailure> AddJob(Program& program, QObject* owner, const JobRequest& request,
                                 int origin, bool withAdditionalTime, SeriesPlace place) {
  const PlannedJob planned = PlanJob(program, owner, request, origin, withAdditionalTime, place);
  if (planned.job) MakeJob(program, owner, *planned.job);
  return planned.failure;
}

}  // namespace orvex
