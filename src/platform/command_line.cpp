#include "platform/command_line.h"

namespace orvex::platform {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Program names cannot hold quotes, so Windows never treats a backslash as an escape there.
QString TakeProgramName(const QString& line, qsizetype& pos) {
  QString name;
  bool quoted = false;
  for (; pos < line.size(); ++pos) {
    const QChar c = line[pos];
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && IsBlank(c)) {
      break;
    } else {
      name += c;
    }
  }
  return name;
}

QString TakeArgument(const QString& line, qsizetype& pos) {
  QString argument;
  bool quoted = false;
  while (pos < line.size()) {
    const QChar c = line[pos];
    if (c == u'\\') {
      qsizetype count = 0;
      while (pos < line.size() && line[pos] == u'\\') {
        ++count;
        ++pos;
      }
      const bool beforeQuote = pos < line.size() && line[pos] == u'"';
      argument += QString(beforeQuote ? count / 2 : count, u'\\');
      if (beforeQuote && count % 2 == 1) {
        argument += u'"';
        ++pos;
      }
      // With an even count the quote is left for the next round, where it delimits.
    } else if (c == u'"') {
      if (quoted && pos + 1 < line.size() && line[pos + 1] == u'"') {
        argument += u'"';  // stays inside the quoted run
        pos += 2;
      } else {
        quoted = !quoted;
        ++pos;
      }
    } else if (!quoted && IsBlank(c)) {
      break;
    } else {
      argument += c;
      ++pos;
    }
  }
  return argument;
}

}  // namespace

QStringList SplitWindowsCommandLine(const QString& commandLine) {
  QStringList arguments;
  if (commandLine.isEmpty()) return arguments;
  qsizetype pos = 0;
  arguments << TakeProgramName(commandLine, pos);
  for (;;) {
    while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
    if (pos >= commandLine.size()) break;
    arguments << TakeArgument(commandLine, pos);
  }
  return arguments;
}

QString QuoteWindowsArgument(const QString& argument) {
  QString quoted = QStringLiteral("\"");
  qsizetype backslashes = 0;
  for (const QChar c : argument) {
    if (c == QLatin1Char('\\')) {
      ++backslashes;
      continue;
    }
    if (c == QLatin1Char('"')) {
      quoted += QString(backslashes * 2 + 1, QLatin1Char('\\'));
    } else {
      quoted += QString(backslashes, QLatin1Char('\\'));
    }
    backslashes = 0;
    quoted += c;
  }
  // Backslashes before the closing quote would escape it.
  quoted += QString(backslashes * 2, QLatin1Char('\\'));
  return quoted + QLatin1Char('"');
}

}  // namespace orvex::platform
