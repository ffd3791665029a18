// A channel name from an import, through the program's command line, into the recording tool's
// options: every name the import makes is one the program passes whole (or, past its width,
// refuses), and every name the program passes parses back in the tool as the same preset, with
// the same limit and file.
#include "fuzz_support.h"
#include "imports.h"
#include "options.h"
#include "platform/command_line.h"
#include "rules/recording/command_line.h"
#include "rules/recording/preset_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvex::fuzz::Fields in(data, size);
  const QString raw = in.Text();
  const int limit = in.Number(1, 7 * 24 * 3600);
  const bool imported = in.Flag();
  // An imported name is cleaned; one typed into Orvex.ini by hand comes as it is.
  const QString name = imported ? orvexrec::CleanPresetName(raw) : raw.trimmed();
  if (name.isEmpty()) return 0;
  const std::optional<QString> problem = orvex::PresetNameProblem(name);
  if (imported) {
    FUZZ_CHECK(!problem || name.size() > orvex::kPresetNameWidth, name + QStringLiteral(": ") + problem.value_or(QString()));
  }
  if (problem) return 0;

  const QString file =
      QStringLiteral("/rec/") +
      orvex::RecordFileName(0, QStringLiteral("051224_201500"), 0, name, QStringLiteral("Film"));
  // A file name the program refuses (a double quote or control character) never gets here.
  const QString params = orvex::SourceOption(0, name) + QStringLiteral(" -limit:") +
                         QString::number(limit) + orvex::StartOption(file);
  QStringList arguments = orvex::platform::SplitWindowsCommandLine(QStringLiteral("x ") + params);
  arguments.removeFirst();
  const orvexrec::ParseResult parsed = orvexrec::ParseOptions(arguments, {name});
  FUZZ_CHECK(parsed.options, params + QStringLiteral(": ") + parsed.error);
  FUZZ_CHECK(parsed.options->preset == name, params + QStringLiteral(" -> ") + parsed.options->preset);
  FUZZ_CHECK(parsed.options->limitSecs == limit, params);
  FUZZ_CHECK(parsed.options->outputPath == file, params + QStringLiteral(" -> ") + parsed.options->outputPath);
  return 0;
}
