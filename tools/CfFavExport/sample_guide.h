#pragma once

#include <QDateTime>
#include <QIODevice>
#include <QStringList>

namespace orvex::cffav {

// The shape of a generated guide: how many days from the current hour on, and how many
// channels (0: the stand-in recording tool's channels; more adds "Channel 13", ...).
struct SampleShape {
  int days = 3;
  int channels = 0;
};

// The stand-in recording tool's channel names, as its Orvex.ini lists them.
QStringList RecordingToolChannels();

// Writes an XMLTV guide that starts an hour before `now`, with titles that hold a comma, double
// quotes, non-ASCII letters and "&". The same `now` and shape give the same guide.
bool WriteSampleGuide(QIODevice& output, const QDateTime& now, const SampleShape& shape);

}  // namespace orvex::cffav
