/*
 * Decides whether a preset name can pass through the recording tool's parameters unchanged, and
 * words the refusal when it cannot. PresetNameProblem returns the first reason it finds, testing
 * length, characters, blanks and then words; the caller hands that reason to PresetNotPassableText
 * for the full message.
 */
#include "rules/recording/preset_name.h"

#include <QStringList>
#include <array>

namespace orvex {

namespace {

// The recording tool's options that end a value wherever they stand as a word.
bool IsOptionWord(const QString& word) {
  static constexpr std::array<QLatin1StringView, 3> kWords{
      QLatin1StringView("-stopr"), QLatin1StringView("-c254"), QLatin1StringView("-c255")};
  // These options carry their value in the same word, so the start is enough: "-limit:60" matches.
  // The words above must match completely, so "-c2540" does not.
  static constexpr std::array<QLatin1StringView, 4> kPrefixes{
      QLatin1StringView("-limit:"), QLatin1StringView("-profile:"), QLatin1StringView("-startr:"),
      QLatin1StringView("-board:")};
  for (QLatin1StringView option : kWords) {
    if (word == option) return true;
  }
  for (QLatin1StringView prefix : kPrefixes) {
    if (word.startsWith(prefix)) return true;
  }
  return false;
}

}  // namespace

QString PresetNotPassableText(const QString& name, const QString& reason) {
  // The two-argument arg fills both markers in one pass, so a "%2" inside the name is not replaced
  // by the reason.
  return QStringLiteral(
             "The channel name \"%1\" cannot be handed to the recording tool whole: %2. Please, "
             "rename the preset in Orvex.ini.")
      .arg(name, reason);
}

QString PresetNameTooLong() {
  return QStringLiteral("it is longer than %1 characters").arg(kPresetNameWidth);
}

std::optional<QString> PresetNameProblem(const QString& name) {
  // A name of exactly 100 UTF-16 units still passes.
  if (name.size() > kPresetNameWidth) return PresetNameTooLong();
  for (QChar c : name) {
    if (c == u'"' || c.category() == QChar::Other_Control) {
      return QStringLiteral("it holds a double quote or a control character");
    }
  }
  if (name.startsWith(u' ') || name.endsWith(u' ') || name.contains(QLatin1String("  "))) {
    return QStringLiteral("it begins or ends with a blank or holds two blanks in a row");
  }
  // Tabs were already refused as control characters, so splitting at blanks alone finds the words
  // the tool would see.
  for (const QString& word : name.split(u' ')) {
    if (IsOptionWord(word)) {
      return QStringLiteral("its word \"%1\" is an option of the recording tool").arg(word);
    }
  }
  return std::nullopt;
}

}  // namespace orvex
