#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvexrec {

// The tool's exit codes: with its last line on standard error ("OrvexRec: ..."), its whole
// answer to the program that started it.
enum ExitCode : int {
  kExitOk = 0,
  kExitRecordingFailed = 1,  // the recording ended early: a write error, a program that failed
  kExitUsage = 2,            // a bad command line, profile or setting
  kExitMissingProgram = 3,   // ffmpeg or dvbv5-zap is not installed
  kExitBusy = 4,             // the same program instance already records
  kExitStopFailed = 5,       // -stopr could not end the recording
  kExitDevice = 6,           // a capture device or DVB adapter is missing, busy or refuses
  kExitChannel = 7,          // a preset or DVB channel that cannot be found or received
  kExitStream = 8,           // a network stream that answers with an error or is lost
  kExitImport = 9,           // --import-m3u or --import-dvb failed; Orvex.ini is unchanged
};

// Why the tool ends: the exit code and the one-line reason for standard error.
struct Failure {
  int exitCode = kExitRecordingFailed;
  QString reason;
};

// Every reason the tool gives is made here, so that their wording stays in one place.
namespace reasons {

Failure MissingProgram(const QString& program, const QString& package);
Failure NoSuchPreset(const QString& preset);
Failure BadPresetValue(const QString& preset, const QString& value);
Failure PresetWithoutFrequency(const QString& preset);
Failure UnknownStandard(const QString& standard, const QStringList& known);

Failure DeviceMissing(const QString& device);
Failure DeviceNoAccess(const QString& device);
Failure DeviceBusy(const QString& device);
Failure DeviceError(const QString& device, const QString& what, int error);
Failure NotACaptureDevice(const QString& device);
Failure NoSuchInput(const QString& device, const QString& wanted, const QStringList& inputs);
Failure StandardRefused(const QString& device, const QString& standard);
Failure FrequencyOutOfRange(const QString& device, double mhz, double lowMhz, double highMhz);

Failure BoardRecording(const QString& board);
Failure AllBoardsRecording(int boards);

Failure DvbChannelsFileMissing(const QString& path);
Failure DvbChannelNotFound(const QString& channel, const QString& path);
Failure DvbAdapterMissing(int adapter);
Failure DvbAdapterBusy(int adapter);
Failure DvbNoLock(const QString& channel);
Failure DvbNoData(const QString& channel, int seconds);
Failure DvbNoStream(const QString& channel, const QString& detail);
Failure DvbLost(const QString& channel, int seconds, qint64 bytesKept);

Failure StreamStatus(const QString& url, const QString& status);
Failure StreamUnreachable(const QString& url, const QString& detail);
Failure StreamUntrusted(const QString& url);
Failure StreamNoData(const QString& url, int seconds);
Failure StreamNotMedia(const QString& url);
Failure StreamLost(const QString& url, int seconds, qint64 bytesKept);

Failure WriteFailed(const QString& file, const QString& error);
Failure ProgramFailed(const QString& program, int exitCode, const QString& lastLine);

}  // namespace reasons

// What the output of ffmpeg or dvbv5-zap (their last lines on standard error) says went wrong,
// in our words; nothing when it says nothing we know. source names the channel or URL.
std::optional<Failure> ReadOutsideFailure(const QStringList& lines, const QString& source,
                                          const QString& outputFile);

// What dvbv5-zap's last lines say went wrong with the adapter or the channel.
std::optional<Failure> ReadDvbZapFailure(const QStringList& lines, const QString& channel,
                                         int adapter);

// The HTTP status that ffmpeg reports ("503 Service Unavailable"), or empty.
QString HttpStatusIn(const QStringList& lines);

}  // namespace orvexrec
