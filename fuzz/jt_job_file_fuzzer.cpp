// jt's job file: a job written and read back is the same job; any content either parses or
// says why not, and what parses is written and read back unchanged.
#include "fuzz_support.h"
#include "job_file.h"

namespace orvex {
namespace {

bool SameJob(const jt::JobFile& a, const jt::JobFile& b) {
  return a.application == b.application && a.workingDirectory == b.workingDirectory &&
         a.parameters == b.parameters && a.startDate == b.startDate && a.startTime == b.startTime &&
         a.deleteWhenDone == b.deleteWhenDone && a.systemRequired == b.systemRequired &&
         a.disabled == b.disabled && a.account == b.account && a.token == b.token &&
         a.session == b.session;
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex;
  fuzz::Fields in(data, size);
  const QByteArray content = in.Bytes();

  QString error;
  if (const std::optional<jt::JobFile> parsed = jt::ParseJobFile(content, &error)) {
    QString again;
    const std::optional<jt::JobFile> reread = jt::ParseJobFile(jt::FormatJobFile(*parsed), &again);
    FUZZ_CHECK(reread && SameJob(*parsed, *reread), again);
  } else {
    FUZZ_CHECK(!error.isEmpty(), QStringLiteral("a refusal without a reason"));
  }

  jt::JobFile job;
  job.application = in.Text();
  job.workingDirectory = in.Text();
  job.parameters = in.Text();
  job.startDate = QDate(in.Number(2000, 2099), in.Number(1, 12), in.Number(1, 28));
  job.startTime = QTime(in.Number(0, 23), in.Number(0, 59));
  job.deleteWhenDone = in.Flag();
  job.systemRequired = in.Flag();
  job.disabled = in.Flag();
  job.account = in.Text();
  job.token = in.Text();
  for (const QString& name : jt::SessionVariableNames()) {
    if (in.Flag()) job.session.append({name, in.Text()});
  }
  const std::optional<jt::JobFile> reread = jt::ParseJobFile(jt::FormatJobFile(job), &error);
  FUZZ_CHECK(reread && SameJob(job, *reread), error);
  return 0;
}
