/*
 * Turns a source, a channel and a programme name into text parts, and joins such parts with a
 * stamp into the path of a recording.
 */
#include "scheduling/recording_file_name.h"

namespace orvex {

QString ChannelText(int sourceIndex, const QString& channel) {
  switch (sourceIndex) {
    case 0:
      return channel;
    case 1:
      return QStringLiteral("Composite");
    case 2:
      return QStringLiteral("S-Video");
    // Any other index, such as -1 from a combo box without a selection, gives an empty text;
    // format 0 then yields stamp~~programme.
    default:
      return {};
  }
}

QString ProgrammeText(const QString& progName) {
  return progName.isEmpty() ? QStringLiteral("(no_name)") : progName;
}

QString RecordingFile(const QString& recordingFolder, int fileNameFormat, const QString& stamp,
                      const QString& channelText, const QString& programmeText) {
  const QLatin1Char tilde('~');
  QString name;
  switch (fileNameFormat) {
    case 0:
      // For example 240131_201500~Composite~News, before the folder and extension are added.
      name = stamp + tilde + channelText + tilde + programmeText;
      break;
    case 1:
      name = programmeText + tilde + channelText + tilde + stamp;
      break;
    case 2:
      name = channelText + tilde + programmeText + tilde + stamp;
      break;
    default:
      break;
  }
  return recordingFolder + name + QLatin1String(".mpg");
}

}  // namespace orvex
