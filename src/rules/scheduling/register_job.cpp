#include "rules/scheduling/register_job.h"

#include <memory>

#include "platform/files.h"
#include "platform/processes.h"
#include "rules/scheduling/task_info_file.h"

namespace orvex {

namespace files = platform::files;

JobRegistration RegisterJob(platform::Processes& processes, const MadeJob& job) {
  JobRegistration result;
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
    if (!replacesInfoFile) files::Remove(job.infoPath);
    result.message = QString(kInfoFileNotWrittenPrefix) + job.infoPath;
    return result;
  }
  platform::StartOptions options;
  // The line carries the account password: it goes to jt's standard input, never into an
  // argument list that a process listing shows.
  options.commandLineOnStdin = true;
  options.captureErrorOutput = true;
  const std::unique_ptr<platform::Process> jobTool = processes.Start(job.jobCommandLine, options);
  if (!jobTool) {
    restoreInfoFile();
    result.message = kJobToolMissingMessage;
    return result;
  }
  // jt says at once whether the system's scheduler took the job; an info file without its job
  // would list a task that never runs. A refused job leaves jt's earlier one as it was.
  processes.WaitForProcess(*jobTool);
  if (jobTool->ExitCode() != 0) {
    restoreInfoFile();
    result.message = JobToolFailedMessage(jobTool->ErrorOutput());
    return result;
  }
  result.made = true;
  result.wakeNotice = WillNotWakeNotice(jobTool->ErrorOutput());
  return result;
}

}  // namespace orvex
