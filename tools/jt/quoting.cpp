/*
 * Builds the names and command lines that jt hands to systemd and to a shell. Each quoter works
 * through a word character by character, and the command line functions join the quoted words with
 * one blank, so each word arrives as one argument. Control characters pass through the quoters
 * unchanged, so callers have to check for them with HasControlCharacter.
 */
#include "quoting.h"

#include <QCryptographicHash>

namespace orvex::jt {

namespace {
constexpr int kUnitHashBytes = 16;
}  // namespace

QString UnitNameForJob(const QString& jobName) {
  const QByteArray hash = QCryptographicHash::hash(jobName.toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("orvex-job-") + QString::fromLatin1(hash.left(kUnitHashBytes).toHex());
}

// For example, 5% "a" becomes "5%% \"a\"".
QString QuoteSystemdWord(const QString& word) {
  QString out = QStringLiteral("\"");
  for (const QChar c : word) {
    if (c == u'\\' || c == u'"') {
      out += u'\\';
      out += c;
    } else if (c == u'%' || c == u'$') {
      out += c;
      out += c;
    } else {
      out += c;
    }
  }
  return out + u'"';
}

QString SystemdCommandLine(const QStringList& words) {
  QStringList quoted;
  for (const QString& word : words) quoted << QuoteSystemdWord(word);
  return quoted.join(u' ');
}

QString QuoteShellWord(const QString& word) {
  QString out = QStringLiteral("'");
  for (const QChar c : word) {
    if (c == u'\'') {
      // Single quotes know no escape, so this closes the string, adds an escaped quote and reopens
      // it: it's becomes 'it'\''s'.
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

}  // namespace orvex::jt
