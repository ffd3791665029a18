// The scheduled start's arguments: "/sched" or "/override /sched", one separator of any kind,
// and the info file's path to the end, untrimmed; any other text names no file. Of the paths only
// a plain info file name in the program's info folder is taken.
#include "fuzz_support.h"
#include "rules/scheduling/scheduled_launch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex;
  fuzz::Fields in(data, size);
  const QString arguments = in.Text();
  const QString separator = in.Text().left(1);
  const QString path = in.Text();

  const QString found = ScheduledInfoPath(arguments);
  const bool named = arguments.startsWith(QLatin1String("/sched")) ||
                     arguments.startsWith(QLatin1String("/override /sched"));
  if (!named) FUZZ_CHECK(found.isEmpty(), arguments);
  FUZZ_CHECK(arguments.endsWith(found), arguments);
  if (named) {
    const qsizetype switchLength = arguments.startsWith(QLatin1String("/sched")) ? 6 : 16;
    FUZZ_CHECK(found == arguments.mid(switchLength + 1), arguments);
  }

  // Only a plain info file name in the info folder is ever taken: nothing that climbs out of it.
  const QString infoFolder = QStringLiteral("/opt/Orvex Start/inf");
  if (IsOwnInfoFilePath(path, infoFolder)) {
    FUZZ_CHECK(path.startsWith(infoFolder + QLatin1Char('/')), path);
    const QString name = path.mid(infoFolder.size() + 1);
    FUZZ_CHECK(!name.contains(QLatin1Char('/')) && name != QLatin1String("..") &&
                   name.endsWith(QLatin1String(".inf"), Qt::CaseInsensitive),
               path);
  }

  if (separator.size() == 1) {
    FUZZ_CHECK(ScheduledInfoPath(QStringLiteral("/sched") + separator + path) == path, path);
    FUZZ_CHECK(ScheduledInfoPath(QStringLiteral("/override /sched") + separator + path) == path,
               path);
    // The switch is case-sensitive.
    FUZZ_CHECK(ScheduledInfoPath(QStringLiteral("/SCHED") + separator + path).isEmpty(), path);
  }
  return 0;
}
