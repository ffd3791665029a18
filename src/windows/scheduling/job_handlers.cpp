#include "windows/scheduling/job_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "windows/app/forms.h"
#include "windows/app/main_window.h"
#include "program/program.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_window.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/system_info.h"
#include "rules/recording/catalogue.h"
#include "rules/recording/command_line.h"
#include "windows/recording/rec_tool.h"
#include "rules/scheduling/add_job.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

namespace files = platform::files;

namespace {

JobContext ContextFromWindows(Program& program, Forms& forms, int origin, bool withAdditionalTime) {
  const frmmain& main = *forms.main;
  const frmSettings& settings = *forms.settings;
  JobContext context;
  context.origin = origin;
  context.withAdditionalTime = withAdditionalTime;
  context.addBefore = main.edAddBefore->text();
  context.addAfter = main.edAddAfter->text();
  context.addParams2 = forms.favs->edAddPar2->text();
  context.multipleCards = settings.chkMulti->isChecked();
  context.boardIndex = origin == kOriginMainWindow ? main.cbBoardMan->currentIndex()
                                                   : forms.favs->cbBoard->currentIndex();
  context.recToolIni = RecToolIni(RecToolPath(forms));
  context.recToolIniExists = files::Exists(context.recToolIni);
  const QString iniFile = context.recToolIni;
  context.profileExists = [&program, iniFile](const QString& profileName) {
    const MainTimerPause pause(program);
    return FileHasProfileSection(iniFile, profileName);
  };
  context.recordingFolder = RecordingFolder(settings.lblPathMpg->text());
  context.fileNameFormat = settings.cbFileNameFormat->currentIndex();
  context.programPath = program.services.system.ExecutablePath();
  context.programFolder = program.paths.ProgramFolder;
  context.infoFolder = program.paths.InfoFolder;
  context.account = settings.edUser->text();
  context.password = settings.edPassword->text();
  return context;
}

}  // namespace

std::optional<JobFailure> AddJob(Program& program, Forms& forms, const JobRequest& request,
                                 int origin, bool withAdditionalTime) {
  platform::Dialogs& dialogs = program.services.dialogs;
  QWidget* owner = origin == kOriginMainWindow ? static_cast<QWidget*>(forms.main) : forms.favs;

  const JobPlan plan =
      BuildJob(request, ContextFromWindows(program, forms, origin, withAdditionalTime));
  if (const auto* refusal = std::get_if<JobRefusal>(&plan)) {
    dialogs.MessageBox(owner, refusal->message);
    return refusal->failure;
  }
  const MadeJob& job = std::get<MadeJob>(plan);

  if (files::Exists(job.recordFile) &&
      dialogs.MessageBox(owner, OverwriteQuestion()) != platform::MessageAnswer::Yes) {
    return std::nullopt;
  }

  // The main timer's tick lists the task folders: it must never see the info file without
  // the job that belongs to it being on its way.
  const MainTimerPause pause(program);
  // The info file of a task of the same name is still that task's until this one is made.
  const bool replacesInfoFile = files::Exists(job.infoPath);
  if (!files::WriteAll(job.infoPath, TaskInfoFileContent(job.infoLines))) {
    // Without its info file the job would start a recording that cannot run: jt is not asked.
    dialogs.MessageBox(owner, QString(kInfoFileNotWrittenPrefix) + job.infoPath);
    if (!replacesInfoFile) files::Remove(job.infoPath);
    return std::nullopt;
  }
  platform::StartOptions options;
  // The line carries the account password: it goes to jt's standard input, never into an
  // argument list that a process listing shows.
  options.commandLineOnStdin = true;
  const std::unique_ptr<platform::Process> jobTool =
      program.services.processes.Start(job.jobCommandLine, options);
  if (!jobTool) {
    dialogs.MessageBox(owner, kJobToolMissingMessage);
    files::Remove(job.infoPath);
  }
  return std::nullopt;
}

}  // namespace orvex
