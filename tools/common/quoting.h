#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvex::tools {

// One ExecStart= word: in double quotes, with backslash and quote escaped, "%" doubled against
// specifiers and "$" doubled against variable expansion.
QString QuoteSystemdWord(const QString& word);
QString SystemdCommandLine(const QStringList& words);
// An ExecStart= value read back as systemd reads it, accepting only the fully quoted form
// SystemdCommandLine writes: any bare "%" or "$", or any other escape, would be syntax to
// systemd, and gives nothing.
std::optional<QStringList> ReadSystemdCommandLine(const QString& value);

// A value in double quotes for a unit file line other than ExecStart=: "%" doubled against
// specifiers; "$" means nothing there.
QString QuoteUnitValue(const QString& value);

// One word for /bin/sh in single quotes; a single quote becomes '\''.
QString QuoteShellWord(const QString& word);
QString ShellCommandLine(const QStringList& words);

// A command line split into words as POSIX sh splits them: blanks, tabs and newlines outside
// quotes part words; single quotes keep everything up to the next one; double quotes keep
// everything but a backslash before $, `, ", \ or a newline; a backslash outside quotes keeps
// the next character (and with a newline, drops both). Nothing is expanded: $, `, ~, * and the
// operators are plain characters. Nothing, with the reason, for an unterminated quote or a
// backslash at the very end. ShellCommandLine's output splits back into its words.
std::optional<QStringList> SplitShellWords(const QString& commandLine, QString* error);

// Neither a unit file line nor at's one-line job can carry these, whatever the quoting.
bool HasControlCharacter(const QString& text);

}  // namespace orvex::tools
