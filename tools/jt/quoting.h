#pragma once

#include <QString>
#include <QStringList>

namespace orvex::jt {

// Job names hold "~", "(", blanks and worse; unit names allow few characters, so the unit is
// named after a hash of the job name: "orvex-job-" and 32 hex digits.
QString UnitNameForJob(const QString& jobName);

// One ExecStart= word: in double quotes, with backslash and quote escaped, "%" doubled against
// specifiers and "$" doubled against variable expansion.
QString QuoteSystemdWord(const QString& word);
QString SystemdCommandLine(const QStringList& words);

// One word for /bin/sh in single quotes; a single quote becomes '\''.
QString QuoteShellWord(const QString& word);
QString ShellCommandLine(const QStringList& words);

// Neither a unit file line nor at's one-line job can carry these, whatever the quoting.
bool HasControlCharacter(const QString& text);

}  // namespace orvex::jt
