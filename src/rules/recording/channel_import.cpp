/*
 * Prepares a channel import and reports on it, while the import itself is the recording tool's
 * work. The kind found by ChannelListKindOf selects the option in ImportCommandLine, and the
 * tool's exit code and output then go through ImportResultLines.
 */
#include "rules/recording/channel_import.h"

#include "core/tool_reason.h"
#include "platform/command_line.h"

namespace orvex {

namespace {
bool IsAddress(const QString& source) { return source.contains(QLatin1String("://")); }
}  // namespace

ChannelListKind ChannelListKindOf(const QString& source, const QByteArray& content) {
  if (IsAddress(source)) return ChannelListKind::kPlaylist;
  QByteArray text = content;
  // A UTF-8 byte order mark would otherwise hide a "[" or "#" at the start of the first line.
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  for (const QByteArray& raw : text.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty()) continue;
    // These playlist marks also begin with "#", so they must be tested before the comment rule
    // below, which would skip them and let a later "[" line decide.
    if (line.startsWith("#EXTM3U") || line.startsWith("#EXTINF")) break;
    if (line.startsWith('#')) continue;
    return line.startsWith('[') ? ChannelListKind::kDvbChannels : ChannelListKind::kPlaylist;
  }
  return ChannelListKind::kPlaylist;
}

QString ImportCommandLine(const QString& tool, const QString& source, ChannelListKind kind,
                          bool replace) {
  // The program's name takes no escapes: quotes only group it.
  QString line = QLatin1Char('"') + tool + QLatin1Char('"');
  line += kind == ChannelListKind::kDvbChannels ? QStringLiteral(" --import-dvb ")
                                                : QStringLiteral(" --import-m3u ");
  line += platform::QuoteWindowsArgument(source);
  if (replace) line += QStringLiteral(" --replace");
  return line;
}

QStringList ImportResultLines(int exitCode, const QString& output) {
  // On failure the output serves only as the source of a reason; without one the message ends
  // after the exit code.
  if (exitCode != 0) {
    const QString reason = ToolReason(output, QStringLiteral("OrvexRec"));
    return {QStringLiteral("The import failed (exit code %1)%2")
                .arg(exitCode)
                .arg(reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)};
  }
  QStringList lines;
  for (const QString& line : output.split(QLatin1Char('\n'))) {
    // Trimming also removes the carriage return that a Windows line end leaves after the split.
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
  }
  return lines;
}

QString ImportNotStartedText(const QString& tool) {
  return QStringLiteral("The recording tool cannot be started: ") + tool;
}

}  // namespace orvex
