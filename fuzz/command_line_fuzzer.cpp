// The Windows command-line splitting: arguments quoted by the Windows rules split back into
// the same arguments, and splitting, quoting and splitting again changes nothing.
#include "fuzz_support.h"
#include "platform/command_line.h"

namespace orvex {
namespace {

// 2n backslashes before a quote stand for n, 2n+1 for n and a literal quote.
QString QuotedArgument(const QString& argument) {
  QString quoted(QLatin1Char('"'));
  qsizetype backslashes = 0;
  for (const QChar c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted += QString(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
    quoted += c;
    backslashes = 0;
  }
  quoted += QString(backslashes * 2, u'\\');
  return quoted + QLatin1Char('"');
}

// The program name is only grouped by quotes; it cannot hold one.
QString CommandLine(const QStringList& arguments) {
  QString line = QLatin1Char('"') + arguments.first() + QLatin1Char('"');
  for (const QString& argument : arguments.mid(1))
    line += QLatin1Char(' ') + QuotedArgument(argument);
  return line;
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex;
  fuzz::Fields in(data, size);
  const QString line = in.Text();
  QStringList arguments{in.Text().remove(u'"')};
  for (const QByteArray& bytes : in.Rest()) arguments << QString::fromUtf8(bytes);

  const QString built = CommandLine(arguments);
  FUZZ_CHECK(platform::SplitWindowsCommandLine(built) == arguments, built);

  const QStringList split = platform::SplitWindowsCommandLine(line);
  FUZZ_CHECK(split.isEmpty() == line.isEmpty(), line);
  if (!split.isEmpty()) {
    FUZZ_CHECK(!split.first().contains(u'"'), split.first());
    FUZZ_CHECK(platform::SplitWindowsCommandLine(CommandLine(split)) == split, line);
  }
  return 0;
}
