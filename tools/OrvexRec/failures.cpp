/*
 * Makes the failures the tool ends with, and recognises known failures in the output of ffmpeg and
 * dvbv5-zap. The functions in reasons pair an exit code with one line of text and keep no state.
 * The readers below them search the collected lines for known phrases and pass what they find to
 * those functions, so a failure reads the same whether the tool or a program it ran noticed it. A
 * reader that knows none of the lines returns nothing, which leaves the choice of a more general
 * reason to its caller.
 */
#include "failures.h"

#include <QRegularExpression>
#include <cstring>

namespace orvexrec {
namespace reasons {
namespace {

// Takes an errno value. The text of strerror comes in the encoding of the locale, hence
// fromLocal8Bit, and it is copied at once because a later call may overwrite the buffer.
QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Counts in units of 1024 * 1024 bytes with one decimal: 1572864 bytes give "1.5 MB", and an empty
// file gives "0.0 MB".
QString Megabytes(qint64 bytes) {
  return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) +
         QStringLiteral(" MB");
}

}  // namespace

Failure MissingProgram(const QString& program, const QString& package) {
  return {kExitMissingProgram,
          QStringLiteral("%1 not found on PATH (Debian package %2)").arg(program, package)};
}

// A name that is not found counts as a channel failure, while a preset that exists with an
// unusable value is a usage failure, as in BadPresetValue.
Failure NoSuchPreset(const QString& preset) {
  return {kExitChannel, QStringLiteral("no preset \"%1\" in Orvex.ini").arg(preset)};
}

// Both texts go into one arg call, which fills the markers in a single pass. A "%2" inside the
// preset name therefore stays as it is instead of being replaced by the value.
Failure BadPresetValue(const QString& preset, const QString& value) {
  return {kExitUsage,
          QStringLiteral("preset \"%1\": \"%2\" is neither a frequency in MHz, dvb:NAME nor an "
                         "http, https, udp, rtp or rtsp URL")
              .arg(preset, value)};
}

Failure PresetWithoutFrequency(const QString& preset) {
  return {kExitUsage,
          QStringLiteral("preset \"%1\" has no frequency in [PRESETS] (Name=MHz, e.g. 471.25)")
              .arg(preset)};
}

Failure UnknownStandard(const QString& standard, const QStringList& known) {
  return {kExitUsage, QStringLiteral("unknown video standard \"%1\" in [Capture] Standard (%2)")
                          .arg(standard, known.join(QStringLiteral(", ")))};
}

Failure DeviceMissing(const QString& device) {
  return {kExitDevice,
          QStringLiteral("no capture device %1 ([Capture] Device in Orvex.ini)").arg(device)};
}

Failure DeviceNoAccess(const QString& device) {
  return {kExitDevice,
          QStringLiteral("no access to %1: add your user to the group video and log in again")
              .arg(device)};
}

Failure DeviceBusy(const QString& device) {
  return {kExitDevice, QStringLiteral("%1 is busy: another program records from it").arg(device)};
}

// what names the step that failed and error is its errno value, so errno has to be saved before
// another call can change it.
Failure DeviceError(const QString& device, const QString& what, int error) {
  return {kExitDevice, QStringLiteral("%1: %2 failed: %3").arg(device, what, ErrorText(error))};
}

Failure NotACaptureDevice(const QString& device) {
  return {kExitDevice, QStringLiteral("%1 is not a video capture device").arg(device)};
}

// wanted follows "has no" directly, so it must be a phrase that reads well there. An empty list of
// inputs is shown as "none" rather than as empty brackets.
Failure NoSuchInput(const QString& device, const QString& wanted, const QStringList& inputs) {
  return {kExitDevice,
          QStringLiteral("%1 has no %2 (its inputs: %3)")
              .arg(device, wanted,
                   inputs.isEmpty() ? QStringLiteral("none") : inputs.join(QStringLiteral(", ")))};
}

Failure StandardRefused(const QString& device, const QString& standard) {
  return {kExitDevice,
          QStringLiteral("%1 does not take the video standard %2 on this input ([Capture] "
                         "Standard)")
              .arg(device, standard)};
}

// The numbers are made into strings first, so that each shows two decimals (471.25 stays "471.25")
// and all four values can be filled in by one arg call.
Failure FrequencyOutOfRange(const QString& device, double mhz, double lowMhz, double highMhz) {
  return {kExitChannel,
          QStringLiteral("%1 MHz is outside the range of the tuner of %2 (%3 to "
                         "%4 MHz)")
              .arg(QString::number(mhz, 'f', 2), device, QString::number(lowMhz, 'f', 2),
                   QString::number(highMhz, 'f', 2))};
}

// An empty path means that no file is configured, which calls for a hint on the setting; otherwise
// the file is named. Only the second text has a marker to fill.
Failure DvbChannelsFileMissing(const QString& path) {
  return {kExitChannel,
          path.isEmpty()
              ? QStringLiteral("no DVB channels file: set [Capture] DvbChannels in Orvex.ini to "
                               "the file dvbv5-scan wrote")
              : QStringLiteral("cannot read the DVB channels file %1 ([Capture] DvbChannels)")
                    .arg(path)};
}

Failure DvbChannelNotFound(const QString& channel, const QString& path) {
  return {kExitChannel,
          QStringLiteral("DVB channel \"%1\" is not in the channels file %2").arg(channel, path)};
}

Failure BoardRecording(const QString& board) {
  return {kExitDevice, QStringLiteral("%1 is recording already").arg(board)};
}

Failure AllBoardsRecording(int boards) {
  return {kExitDevice, QStringLiteral("all %1 boards are recording").arg(boards)};
}

// The marker stands twice in the text and one arg call fills both: adapter 1 gives "no DVB adapter
// 1 (/dev/dvb/adapter1 is missing)".
Failure DvbAdapterMissing(int adapter) {
  return {kExitDevice,
          QStringLiteral("no DVB adapter %1 (/dev/dvb/adapter%1 is missing)").arg(adapter)};
}

Failure DvbAdapterBusy(int adapter) {
  return {kExitDevice,
          QStringLiteral("DVB adapter %1 is busy: another program records from it").arg(adapter)};
}

Failure DvbNoLock(const QString& channel) {
  return {kExitChannel,
          QStringLiteral("no signal for DVB channel \"%1\": the tuner found no lock (check the "
                         "antenna and scan again)")
              .arg(channel)};
}

Failure DvbNoData(const QString& channel, int seconds) {
  return {kExitChannel,
          QStringLiteral("DVB channel \"%1\" sent no data for %2 s (signal lost?); the file keeps "
                         "what was received")
              .arg(channel)
              .arg(seconds)};
}

Failure DvbNoStream(const QString& channel, const QString& detail) {
  return {kExitChannel,
          QStringLiteral("DVB channel \"%1\" gave no stream: %2").arg(channel, detail)};
}

// Like StreamLost, this is for a source that had sent data before it went away, so the text tells
// how much of the recording is left.
Failure DvbLost(const QString& channel, int seconds, qint64 bytesKept) {
  return {kExitChannel,
          QStringLiteral("the DVB channel \"%1\" was lost for more than %2 s; the file keeps the "
                         "%3 received")
              .arg(channel)
              .arg(seconds)
              .arg(Megabytes(bytesKept))};
}

Failure StreamStatus(const QString& url, const QString& status) {
  QString reason = QStringLiteral("%1 answered %2").arg(url, status);
  // The test works on the start of the text, so status must begin with the code, as HttpStatusIn
  // returns it: "503 Service Unavailable" gets the hint, "404 Not Found" does not.
  if (status.startsWith(QLatin1String("503"))) reason += QStringLiteral(" (all tuners in use?)");
  return {kExitStream, reason};
}

Failure StreamUnreachable(const QString& url, const QString& detail) {
  // ffmpeg names the URL before its error already.
  const QString own = url + QStringLiteral(": ");
  // A detail that starts with the URL, a colon and a space loses that part, so the URL is not
  // given twice; any other detail is kept whole.
  return {kExitStream, QStringLiteral("cannot read %1: %2")
                           .arg(url, detail.startsWith(own) ? detail.mid(own.size()) : detail)};
}

Failure StreamUntrusted(const QString& url) {
  return {kExitStream, QStringLiteral("%1 has a certificate that is not trusted (a tuner's own "
                                      "certificate goes into [Capture] TlsCaFile)")
                           .arg(url)};
}

Failure StreamNoData(const QString& url, int seconds) {
  return {kExitStream, QStringLiteral("%1 sent no data within %2 s").arg(url).arg(seconds)};
}

Failure StreamNotMedia(const QString& url) {
  return {kExitStream,
          QStringLiteral("%1 sent no audio or video (not an MPEG-TS stream)").arg(url)};
}

Failure StreamLost(const QString& url, int seconds, qint64 bytesKept) {
  return {kExitStream,
          QStringLiteral("the stream %1 was lost for more than %2 s; the file keeps the %3 "
                         "received")
              .arg(url)
              .arg(seconds)
              .arg(Megabytes(bytesKept))};
}

Failure WriteFailed(const QString& file, const QString& error) {
  return {kExitRecordingFailed, QStringLiteral("cannot write %1: %2").arg(file, error)};
}

Failure ProgramFailed(const QString& program, int exitCode, const QString& lastLine) {
  QString reason = QStringLiteral("%1 ended with exit code %2").arg(program).arg(exitCode);
  // A program that left no output gets a reason that ends after the exit code, without a dangling
  // colon.
  if (!lastLine.isEmpty()) reason += QStringLiteral(": ") + lastLine;
  return {kExitRecordingFailed, reason};
}

}  // namespace reasons

// Searches from the newest line back, in two passes: an "HTTP error" line anywhere wins over a
// "Server returned" line, even a later one. "HTTP error 503 Service Unavailable" gives "503
// Service Unavailable".
QString HttpStatusIn(const QStringList& lines) {
  static const QRegularExpression kHttpError(QStringLiteral("HTTP error (\\d{3}.*)$"));
  // The code and the words after it are captured apart and joined again by the caller: "Server
  // returned 404 Not Found" gives "404 Not Found". The general forms 4XX and 5XX are taken too,
  // but three digits followed by " Server Error" are not.
  static const QRegularExpression kServerReturned(
      QStringLiteral("Server returned (\\d{3}(?! Server Error)|4XX|5XX)([^\\r\\n]*)$"));
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    const QRegularExpressionMatch error = kHttpError.match(*line);
    if (error.hasMatch()) return error.captured(1).trimmed();
  }
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    const QRegularExpressionMatch returned = kServerReturned.match(*line);
    if (returned.hasMatch()) return (returned.captured(1) + returned.captured(2)).trimmed();
  }
  return {};
}

std::optional<Failure> ReadDvbZapFailure(const QStringList& lines, const QString& channel,
                                         int adapter) {
  // The newest line that is known decides, so an older message counts only when no later line
  // matches.
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    if (line->contains(QLatin1String("Device or resource busy")))
      return reasons::DvbAdapterBusy(adapter);
    if (line->contains(QLatin1String("frontend doesn't lock"))) return reasons::DvbNoLock(channel);
    // "not found" counts only together with "device dvb", so that the words alone, about something
    // else, do not report a missing adapter.
    if (line->contains(QLatin1String("Couldn't find")) ||
        (line->contains(QLatin1String("device dvb")) && line->contains(QLatin1String("not found"))))
      return reasons::DvbAdapterMissing(adapter);
  }
  return std::nullopt;
}

// The order of the checks decides, not the order of the lines: a full disk is reported even when
// "Connection reset by peer" was written after it. Upper and lower case are treated alike.
std::optional<Failure> ReadOutsideFailure(const QStringList& lines, const QString& source,
                                          const QString& outputFile) {
  const auto contains = [&lines](const char* text) {
    for (const QString& line : lines) {
      if (line.contains(QLatin1String(text), Qt::CaseInsensitive)) return true;
    }
    return false;
  };
  if (contains("No space left on device"))
    return reasons::WriteFailed(outputFile, QStringLiteral("No space left on device"));
  if (contains("Disk quota exceeded"))
    return reasons::WriteFailed(outputFile, QStringLiteral("Disk quota exceeded"));
  // An HTTP status shows that the server did answer, so it goes before the network errors that may
  // stand beside it.
  const QString status = HttpStatusIn(lines);
  if (!status.isEmpty()) return reasons::StreamStatus(source, status);
  if (contains("certificate failed verification")) return reasons::StreamUntrusted(source);
  // With several of these in the lines, the first in this list is reported. Only the bare phrase
  // is passed on, not the line it was found in.
  for (const char* detail :
       {"Connection refused", "Connection timed out", "No route to host",
        "Name or service not known", "Network is unreachable", "Connection reset by peer"}) {
    if (contains(detail)) return reasons::StreamUnreachable(source, QString::fromLatin1(detail));
  }
  return std::nullopt;
}

}  // namespace orvexrec
