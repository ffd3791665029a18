// jt: the job tool. Registers the one-shot job described by the job-tool command line on
// standard input, or, as "jt --run JOBFILE", carries out a job whose time has come.
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStringList>
#include <cstdio>

#include "common/exit_codes.h"
#include "jt_environment.h"
#include "register_job.h"
#include "run_job.h"

namespace {

// The command line comes on standard input so the account password never shows in a
// process list.
constexpr qint64 kMaxInputBytes = 64 * 1024;

int Fail(const QString& message) {
  return orvex::tools::ExitWith(u"jt", orvex::tools::kExitFailed, message);
}

int Usage() {
  std::fprintf(stderr,
               "usage: jt < COMMANDLINE   register the job of a job-tool command line\n"
               "       jt --run JOBFILE   carry out a registered job\n");
  return orvex::tools::kExitUsage;
}

int Register(const orvex::jt::JtEnvironment& environment) {
  // A pipe may deliver the line in pieces: read to the end, not just what is there now.
  QByteArray bytes;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    bytes.append(buffer, static_cast<qsizetype>(count));
    if (bytes.size() > kMaxInputBytes) return Fail(QStringLiteral("the command line is too long"));
  }
  if (std::ferror(stdin)) return Fail(QStringLiteral("cannot read the command line"));
  if (bytes.endsWith('\n')) bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  QString error;
  QString notice;
  if (!orvex::jt::RegisterJob(QString::fromUtf8(bytes), environment, &error, &notice)) {
    return Fail(error);
  }
  // Registered all the same: the notice goes out, and the exit code still says success.
  if (!notice.isEmpty()) orvex::tools::Note(u"jt", notice);
  return orvex::tools::kExitOk;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments().mid(1);
  const QProcessEnvironment current = QProcessEnvironment::systemEnvironment();
  const auto environment =
      orvex::jt::ResolveJtEnvironment(current, QCoreApplication::applicationFilePath());

  if (arguments.isEmpty()) return Register(environment);
  if (arguments.size() >= 2 && arguments[0] == u"--run") {
    QString token;
    if (arguments.size() == 4 && arguments[2] == u"--token") {
      token = arguments[3];
    } else if (arguments.size() != 2) {
      return Usage();
    }
    QString error;
    if (!orvex::jt::RunJob(arguments[1], token, environment, current, &error)) return Fail(error);
    return orvex::tools::kExitOk;
  }
  return Usage();
}
