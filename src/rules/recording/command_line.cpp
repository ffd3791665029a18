/*
 * Puts together the text around one recording: the tool's parameter string, the target file's name
 * and the messages shown or logged about it. The option functions turn single fields into pieces,
 * and BuildToolParams joins them by plain concatenation. It reads RecordFile from the request, so
 * the path from RecordFilePath has to be stored there first. The functions keep no state between
 * calls; scheduled jobs reuse the same pieces but join them in their own order.
 */
#include "rules/recording/command_line.h"

#include "core/numbers.h"
#include "core/task_stamp.h"
#include "core/tool_reason.h"

namespace orvex {

namespace {
constexpr QLatin1Char kSeparator('/');
constexpr QLatin1Char kNamePartSeparator('~');
// Indexes 0 to 4 give a board option; from 5 on BoardOption returns an empty piece.
constexpr int kBoards = 5;

}  // namespace

QString ChannelText(int sourceIndex, const QString& channel) {
  switch (sourceIndex) {
    case 0:
      return channel;
    case 1:
      return QStringLiteral("Composite");
    case 2:
      return QStringLiteral("S-Video");
    default:
      return QString();
  }
}

QString ProgrammeText(const QString& progName) {
  return progName.isEmpty() ? QStringLiteral("(no_name)") : progName;
}

// RecordFilePath appends the file name without a separator of its own, so "/rec" has to become
// "/rec/" here or folder and name would run together.
QString RecordingFolder(const QString& pathMpg) {
  if (pathMpg.endsWith(kSeparator)) return pathMpg;
  return pathMpg + kSeparator;
}

QString SourceOption(int sourceIndex, const QString& channel) {
  switch (sourceIndex) {
    case 0:
      return QStringLiteral("-p") + channel;
    case 1:
      return QStringLiteral("-c254");
    case 2:
      return QStringLiteral("-c255");
    default:
      return QString();
  }
}

// The number is only tested; the option carries the text as it was given, so "5400" in Limited
// mode gives " -limit:5400". A one-touch recording gets no limit from here, even when limitSecs is
// filled.
QString LimitOption(RecordingMode mode, const QString& limitSecs) {
  if (mode != RecordingMode::Limited || NumberValue(limitSecs) <= 0) return QString();
  return QStringLiteral(" -limit:") + limitSecs;
}

// The comparison is exact and case-sensitive: "(Default)" would count as a named profile and be
// passed to the tool.
bool IsDefaultProfile(const QString& profile) { return profile == QLatin1String("(default)"); }

QString ProfileOption(const QString& profile) {
  if (IsDefaultProfile(profile)) return QString();
  return QStringLiteral(" -profile:") + profile;
}

QString AddParamsOption(const QString& addParams) {
  if (addParams.isEmpty()) return QString();
  return QLatin1Char(' ') + addParams;
}

QString StartOption(const QString& recordFile) { return QStringLiteral(" -startr:") + recordFile; }

QString BoardOption(bool multipleCards, int boardIndex) {
  if (!multipleCards || boardIndex < 0 || boardIndex >= kBoards) return QString();
  return QStringLiteral(" -board:") + QString::number(boardIndex);
}

QString RecordFileName(int fileNameFormat, const QString& stamp, int sourceIndex,
                       const QString& channel, const QString& progName) {
  const QString channelText = ChannelText(sourceIndex, channel);
  const QString programme = ProgrammeText(progName);
  // Stays empty for an unknown format, and the join then yields just ".mpg". With format 1,
  // programme "News" and tuner channel "Ch5" the name is "News~Ch5~<stamp>.mpg".
  QStringList parts;
  switch (fileNameFormat) {
    case 0:
      parts = {stamp, channelText, programme};
      break;
    case 1:
      parts = {programme, channelText, stamp};
      break;
    case 2:
      parts = {channelText, programme, stamp};
      break;
    default:
      break;
  }
  return parts.join(kNamePartSeparator) + QStringLiteral(".mpg");
}

QString RecordFilePath(const QString& recordingFolder, const RecordingRequest& request,
                       const QDateTime& when) {
  return recordingFolder + RecordFileName(request.FileNameFormat, TaskStamp(when),
                                          request.SourceIndex, request.Channel, request.ProgName);
}

// A composite recording limited to "600" with the default profile, no extra parameters, one card
// and RecordFile "/r/a.mpg" gives "-c254 -limit:600 -startr:/r/a.mpg".
QString BuildToolParams(const RecordingRequest& request) {
  return SourceOption(request.SourceIndex, request.Channel) +
         LimitOption(request.Mode, request.LimitSecs) + ProfileOption(request.Profile) +
         AddParamsOption(request.AddParams) + StartOption(request.RecordFile) +
         BoardOption(request.MultipleCards, request.BoardIndex);
}

QDateTime RecordingEnd(const QTime& recStart, int seconds) {
  // A fixed day stands in for the date that RecStart does not carry; only the time of the
  // end is ever shown.
  static const QDate kTimeOfDayBase(1899, 12, 30);
  // A start at 23:30 with 3600 seconds gives 00:30 on the following day, so comparing the result
  // with another date-time needs the same base day.
  return QDateTime(kTimeOfDayBase, recStart).addSecs(seconds);
}

platform::MessageBoxRequest OverwriteQuestion(platform::MessageIcon icon) {
  platform::MessageBoxRequest question;
  question.text = QStringLiteral("File already exists. Overwrite?");
  question.buttons = platform::MessageButtons::YesNo;
  question.icon = icon;
  // Confirming the box without choosing leaves the existing file alone.
  question.defaultButton = platform::MessageAnswer::No;
  return question;
}

QString RecordingFailedText(int exitCode, const QString& errorOutput) {
  QString text = QStringLiteral("Recording failed: the recording tool ended with exit code ") +
                 QString::number(exitCode);
  const QString reason = ToolReason(errorOutput);
  // Without a reason the text ends at the exit code instead of with a dangling colon.
  if (!reason.isEmpty()) text += QStringLiteral(": ") + reason;
  return text;
}

QString RecordingRefusedText(const QString& refusal) {
  return QStringLiteral("Recording failed: ") + refusal;
}

}  // namespace orvex
