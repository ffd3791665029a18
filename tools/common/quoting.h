#pragma once

#include <QString>
#include <QStringList>

namespace orvex::tools {

// One ExecStart= word: in double quotes, with backslash and quote escaped, "%" doubled against
// specifiers and "$" doubled against variable expansion.
QString QuoteSystemdWord(const QString& word);
QString SystemdCommandLine(const QStringList& words);

// A value in double quotes for a unit file line other than ExecStart=: "%" doubled against
// specifiers; "$" means nothing there.
QString QuoteUnitValue(const QString& value);

// One word for /bin/sh in single quotes; a single quote becomes '\''.
QString QuoteShellWord(const QString& word);
QString ShellCommandLine(const QStringList& words);

// Neither a unit file line nor at's one-line job can carry these, whatever the quoting.
bool HasControlCharacter(const QString& text);

}  // namespace orvex::tools
