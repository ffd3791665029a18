#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvex {

// What a channel list given to the import is: a playlist (M3U, from a network tuner or a
// provider) or the channels file that dvbv5-scan writes.
enum class ChannelListKind { kPlaylist, kDvbChannels };

// An address is a playlist; a file whose first line with text, comments aside, opens a
// "[NAME]" section is a dvbv5-scan channels file; anything else is taken for a playlist, and
// the recording tool says what it finds wrong with it.
ChannelListKind ChannelListKindOf(const QString& source, const QByteArray& content);

// The recording tool's command line that imports the list into its Orvex.ini: "--import-m3u"
// or "--import-dvb" and the source, and "--replace" to drop what the last import of the same
// source brought.
QString ImportCommandLine(const QString& tool, const QString& source, ChannelListKind kind,
                          bool replace);

// What the import window shows once the tool has ended: its summary lines, or why it failed.
QStringList ImportResultLines(int exitCode, const QString& output);
// What it shows when the tool cannot be started at all.
QString ImportNotStartedText(const QString& tool);

}  // namespace orvex
