#pragma once

#include <QDateTime>
#include <QString>

#include "platform/dialogs.h"

namespace orvex {

enum class RecordingMode { OneTouch, Limited, Unlimited };

// One recording started now, as the main window's fields give it, and what it makes of them.
struct RecordingRequest {
  RecordingMode Mode = RecordingMode::Unlimited;
  int SourceIndex = 0;
  // The tool's preset name; used for the tuner only.
  QString Channel;
  QString Profile;
  // The seconds field's text, passed on unchanged.
  QString LimitSecs;
  QString AddParams;
  QString ProgName;
  // Whether several capture boards are in use, and which one to take.
  bool MultipleCards = false;
  int BoardIndex = 0;
  int FileNameFormat = 0;

  QString ToolParams;
  QString RecordFile;
};

// The recordings folder with its separator at the end.
QString RecordingFolder(const QString& pathMpg);

// The pieces of the tool's parameters, in the order they are joined. Every piece but the
// source brings its own leading blank; a piece that does not apply is empty.
QString SourceOption(int sourceIndex, const QString& channel);
QString LimitOption(RecordingMode mode, const QString& limitSecs);
bool IsDefaultProfile(const QString& profile);
QString ProfileOption(const QString& profile);
QString AddParamsOption(const QString& addParams);
QString StartOption(const QString& recordFile);
QString BoardOption(bool multipleCards, int boardIndex);

// "Composite" and "S-Video" name the two other inputs; the tuner is named by its channel.
QString ChannelText(int sourceIndex, const QString& channel);
// The programme name, or "(no_name)" for none.
QString ProgrammeText(const QString& progName);
// "<stamp>~<channel>~<programme>" and its two other orders, by the file-name format, with
// ".mpg"; another format gives no name part. The characters are kept as they are.
QString RecordFileName(int fileNameFormat, const QString& stamp, int sourceIndex,
                       const QString& channel, const QString& progName);
// The full path of the recording file for a start at `when`.
QString RecordFilePath(const QString& recordingFolder, const RecordingRequest& request,
                       const QDateTime& when);
// The whole parameter string for the request and its RecordFile.
QString BuildToolParams(const RecordingRequest& request);

// The planned end of a recording that starts at the time of day recStart. It counts from that
// time on a fixed day, so a limit past midnight ends on the next one.
QDateTime RecordingEnd(const QTime& recStart, int seconds);

// How the recording tool ended: its exit code and what it wrote to its standard error; or, with
// refusal set, why it was never started (the message the user was shown).
struct RecordingToolEnd {
  int exitCode = 0;
  QString errorOutput;
  QString refusal;
};

// The log line (and notice) of a recording whose tool ended with a failure, with the tool's
// reason after a colon when it gave one.
QString RecordingFailedText(int exitCode, const QString& errorOutput = {});
// The log line of a recording that was never started: "Recording failed: " and the refusal.
QString RecordingRefusedText(const QString& refusal);

// "File already exists. Overwrite?" with Yes and No, No as the default; a recording started now
// asks it with the question icon, a task being scheduled without one.
platform::MessageBoxRequest OverwriteQuestion(platform::MessageIcon icon);

}  // namespace orvex
