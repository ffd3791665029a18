// CfFavExport: the guide export tool. Writes the coming programmes that match a favourite into
// CfFavExport.txt for the favourites list, and keeps the guide database (tvdaten.mdb) filled
// from XMLTV and its favourites.
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <cstdio>

#include "actions.h"
#include "command_line.h"
#include "common/exit_codes.h"

namespace {
constexpr QStringView kTool = u"CfFavExport";
}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QString error;
  const auto invocation = orvex::cffav::ParseArguments(app.arguments().mid(1), &error);
  if (!invocation) {
    orvex::tools::Note(kTool, error);
    std::fputs(orvex::cffav::UsageText().toLocal8Bit().constData(), stderr);
    return orvex::tools::kExitUsage;
  }
  const bool asked = app.arguments().size() > 1;
  if (invocation->action == orvex::cffav::Action::Help && !asked) {
    std::fputs(orvex::cffav::UsageText().toLocal8Bit().constData(), stderr);
    return orvex::tools::kExitUsage;
  }
  if (!orvex::cffav::RunAction(*invocation, QDateTime::currentDateTime(), out, err, &error)) {
    out.flush();
    err.flush();
    return orvex::tools::ExitWith(kTool, orvex::tools::kExitFailed, error.simplified());
  }
  return orvex::tools::kExitOk;
}
