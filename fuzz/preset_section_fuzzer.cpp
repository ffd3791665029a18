// The recording tool's INI file as the catalogue reads it: the preset names are the trimmed
// texts before the first "=" of the lines after the first exact "[PRESETS]" line, in order,
// up to the first line (or name) that opens a section, and never more than the table holds;
// a profile is found exactly when one trimmed line is its header.
#include "core/text_lines.h"
#include "fuzz_support.h"
#include "rules/recording/catalogue.h"

namespace orvex {
namespace {

// The same rules, walked the other way round: find the section's lines first, then the names.
QStringList PresetsByRule(const QStringList& lines, int maxNames) {
  const qsizetype header = lines.indexOf(QStringLiteral("[PRESETS]"));
  if (header < 0) return {};
  QStringList names;
  for (const QString& line : lines.mid(header + 1)) {
    if (names.size() == maxNames) break;
    const qsizetype equals = line.indexOf(u'=');
    const QString taken = equals < 0 ? line : line.left(equals).trimmed();
    if (equals >= 0) names << taken;
    if (taken.startsWith(u'[')) break;
  }
  return names;
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex;
  fuzz::Fields in(data, size);
  const int maxNames = in.Number(0, 300);
  const QString profile = in.Text();
  const QStringList lines = TextFileLines(in.Bytes());

  const QStringList names = PresetNames(lines, maxNames);
  FUZZ_CHECK(names.size() <= maxNames, QString::number(names.size()));
  FUZZ_CHECK(names == PresetsByRule(lines, maxNames), names.join(u'|'));
  for (const QString& name : names) {
    FUZZ_CHECK(name == name.trimmed() && !name.contains(u'='), name);
  }

  const QString header = QLatin1Char('[') + profile + QLatin1Char(']');
  bool listed = false;
  for (const QString& line : lines) listed = listed || line.trimmed() == header;
  FUZZ_CHECK(HasProfileSection(lines, profile) == listed, profile);
  return 0;
}
