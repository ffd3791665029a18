#pragma once

#include <QString>
#include <QStringList>

namespace orvex::platform {

// Splits a command line into arguments exactly as CommandLineToArgvW with the msvcrt rules of
// 2008 and later does. The first token is the program name: quotes only group, backslashes are
// literal. In later tokens 2n backslashes before a quote give n backslashes and the quote
// delimits, 2n+1 give n backslashes and a literal quote; other backslashes are literal; "" inside
// a quoted run is a literal quote. Blanks and tabs separate. A line that starts with a blank has
// an empty program name; an empty line has no arguments at all.
QStringList SplitWindowsCommandLine(const QString& commandLine);

// One argument in double quotes by the Windows rules: backslashes before a quote are doubled
// and the quote escaped, so the split gives back exactly the text.
QString QuoteWindowsArgument(const QString& argument);

}  // namespace orvex::platform
