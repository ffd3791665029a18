#pragma once

#include <QString>
#include <optional>

namespace orvex {

// The widest preset name a task carries. A longer one is refused, never cut: a cut name is the
// name of another preset, or of none.
inline constexpr qsizetype kPresetNameWidth = 100;

// Why the recording tool would not get this preset name back whole from "-p<name>", or nothing
// when it would. The tool's parameters are split at blanks and tabs and joined again with one
// blank, and a word that is one of its options ends the name; a double quote or a control
// character does not survive the split either.
std::optional<QString> PresetNameProblem(const QString& name);
// "The channel name "<name>" cannot be handed to the recording tool whole: <reason>. Please,
// rename the preset in Orvex.ini."
QString PresetNotPassableText(const QString& name, const QString& reason);

// The reason PresetNameProblem gives for a name longer than kPresetNameWidth.
QString PresetNameTooLong();

}  // namespace orvex
