#include "common/quoting.h"

namespace orvex::tools {

namespace {

// Backslash and double quote escaped, "%" doubled against specifiers, and "$" doubled where
// the line expands variables.
QString QuotedForUnit(const QString& text, bool doubleDollar) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == u'\\' || c == u'"') out += u'\\';
    if (c == u'%' || (doubleDollar && c == u'$')) out += c;
    out += c;
  }
  return out + u'"';
}

}  // namespace

QString QuoteSystemdWord(const QString& word) { return QuotedForUnit(word, true); }

QString SystemdCommandLine(const QStringList& words) {
  QStringList quoted;
  for (const QString& word : words) quoted << QuoteSystemdWord(word);
  return quoted.join(u' ');
}

QString QuoteUnitValue(const QString& value) { return QuotedForUnit(value, false); }

QString QuoteShellWord(const QString& word) {
  QString out = QStringLiteral("'");
  for (const QChar c : word) {
    if (c == u'\'') {
      out += QStringLiteral("'\\''");
    } else {
      out += c;
    }
  }
  return out + u'\'';
}

QString ShellCommandLine(const QStringList& words) {
  QStringList quoted;
  for (const QString& word : words) quoted << QuoteShellWord(word);
  return quoted.join(u' ');
}

bool HasControlCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
  }
  return false;
}

}  // namespace orvex::tools
