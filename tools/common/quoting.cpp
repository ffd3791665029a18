/*
 * Writes and reads command words in two syntaxes, systemd unit files and the POSIX shell. The
 * systemd writers share QuotedForUnit, whose output ReadSystemdCommandLine undoes strictly, while
 * SplitShellWords accepts general shell quoting. Both readers return nothing for input they
 * refuse, and SplitShellWords also sets the reason.
 */
#include "common/quoting.h"

namespace orvex::tools {

namespace {

// Backslash and double quote escaped, "%" doubled against specifiers, and "$" doubled where
// the line expands variables.
QString QuotedForUnit(const QString& text, bool doubleDollar) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    // With doubleDollar, the text a"$5% comes out as "a\"$$5%%"; without it the dollar sign stays
    // single.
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

std::optional<QStringList> ReadSystemdCommandLine(const QString& value) {
  QStringList words;
  qsizetype i = 0;
  while (i < value.size()) {
    // Blanks between words are skipped, so an empty value gives an empty list and not a refusal.
    if (value[i] == u' ') {
      ++i;
      continue;
    }
    if (value[i] != u'"') return std::nullopt;
    QString word;
    for (++i;; ++i) {
      if (i >= value.size()) return std::nullopt;
      const QChar c = value[i];
      if (c == u'"') break;
      // Each of these needs its partner: %% gives one percent sign and \" gives a quote, while %h
      // or \n makes the whole value refused.
      if (c == u'\\' || c == u'%' || c == u'$') {
        if (i + 1 >= value.size()) return std::nullopt;
        const QChar next = value[++i];
        const bool doubled = c != u'\\' && next == c;
        const bool escaped = c == u'\\' && (next == u'\\' || next == u'"');
        if (!doubled && !escaped) return std::nullopt;
        word += next;
      } else {
        word += c;
      }
    }
    ++i;
    words << word;
  }
  return words;
}

QString QuoteUnitValue(const QString& value) { return QuotedForUnit(value, false); }

QString QuoteShellWord(const QString& word) {
  QString out = QStringLiteral("'");
  for (const QChar c : word) {
    // Nothing can be escaped inside single quotes, so the quoting closes, adds an escaped quote
    // and opens again: it's becomes 'it'\''s'.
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

std::optional<QStringList> SplitShellWords(const QString& commandLine, QString* error) {
  QStringList words;
  QString word;
  bool inWord = false;  // a quote pair makes a word even when it is empty
  const qsizetype size = commandLine.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = commandLine[i];
    if (c == u' ' || c == u'\t' || c == u'\n') {
      if (inWord) words << word;
      word.clear();
      inWord = false;
      continue;
    }
    if (c == u'\\') {
      if (++i >= size) {
        *error = QStringLiteral("the command ends in a backslash");
        return std::nullopt;
      }
      // A backslash and a newline continue the line: both go, and no word starts.
      if (commandLine[i] == u'\n') continue;
      word += commandLine[i];
      inWord = true;
      continue;
    }
    // Quoted and bare pieces with no blank between them join into one word: a'b c'd gives the
    // single word ab cd.
    inWord = true;
    if (c == u'\'') {
      const qsizetype end = commandLine.indexOf(u'\'', i + 1);
      if (end < 0) {
        *error = QStringLiteral("the command has a single quote that is not closed");
        return std::nullopt;
      }
      word += QStringView(commandLine).mid(i + 1, end - i - 1);
      // The loop's own increment then steps past the closing quote.
      i = end;
    } else if (c == u'"') {
      for (++i;; ++i) {
        if (i >= size) {
          *error = QStringLiteral("the command has a double quote that is not closed");
          return std::nullopt;
        }
        const QChar d = commandLine[i];
        if (d == u'"') break;
        // A backslash before other characters stays: "a\b" keeps both, while "a\$" gives a$. One
        // at the very end is taken as plain text, and the next round reports the open quote.
        if (d == u'\\' && i + 1 < size && QStringView(u"$`\"\\\n").contains(commandLine[i + 1])) {
          if (commandLine[++i] != u'\n') word += commandLine[i];
        } else {
          word += d;
        }
      }
    } else {
      word += c;
    }
  }
  // The last word has no blank after it to end it, so it is added here.
  if (inWord) words << word;
  return words;
}

bool HasControlCharacter(const QString& text) {
  for (const QChar c : text) {
    // Covers U+0000 to U+001F, tab and line breaks included, and U+007F.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
  }
  return false;
}

}  // namespace orvex::tools
