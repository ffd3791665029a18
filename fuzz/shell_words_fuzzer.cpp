// The grabber command's splitting into words as sh splits them: any text splits or is refused
// without harm; words quoted for sh split back into the same words; and what a text split into
// comes back the same when quoted and split again.
#include "common/quoting.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvex::tools::ShellCommandLine;
  using orvex::tools::SplitShellWords;
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  if (const std::optional<QStringList> words = SplitShellWords(text, &error)) {
    FUZZ_CHECK(SplitShellWords(ShellCommandLine(*words), &error) == *words, text);
  } else {
    FUZZ_CHECK(!error.isEmpty(), text);
  }

  orvex::fuzz::Fields in(data, size);
  QStringList words;
  for (const QByteArray& field : in.Rest()) words << QString::fromUtf8(field);
  const QString line = ShellCommandLine(words);
  FUZZ_CHECK(SplitShellWords(line, &error) == words, line);
  return 0;
}
