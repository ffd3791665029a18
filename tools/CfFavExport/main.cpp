// CfFavExport: the guide export tool. Writes the coming programmes that match a favourite into
// CfFavExport.txt for the favourites list, and keeps the guide database (tvdaten.mdb) filled
// from XMLTV and its favourites.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "actions.h"
#include "command_line.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QString error;
  const auto invocation = orvex::cffav::ParseArguments(app.arguments().mid(1), &error);
  if (!invocation) {
    std::fprintf(stderr, "CfFavExport: %s\n%s", error.toLocal8Bit().constData(),
                 orvex::cffav::UsageText().toLocal8Bit().constData());
    return 2;
  }
  const bool asked = app.arguments().size() > 1;
  if (invocation->action == orvex::cffav::Action::Help && !asked) {
    std::fputs(orvex::cffav::UsageText().toLocal8Bit().constData(), stderr);
    return 2;
  }
  if (!orvex::cffav::RunAction(*invocation, out, err, &error)) {
    out.flush();
    err.flush();
    std::fprintf(stderr, "CfFavExport: %s\n", error.simplified().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
