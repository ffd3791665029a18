#pragma once

#include <QString>

namespace orvex {

// "Composite" and "S-Video" name the two other inputs; the tuner is named by its channel.
QString ChannelText(int sourceIndex, const QString& channel);
// The programme name, or "(no_name)" for none.
QString ProgrammeText(const QString& progName);

// The recording folder (ending in a separator), the parts in the order of the file-name
// format (0 stamp~channel~programme, 1 programme~channel~stamp, 2 channel~programme~stamp),
// then ".mpg". Another format gives no name part. The characters are kept as they are.
QString RecordingFile(const QString& recordingFolder, int fileNameFormat, const QString& stamp,
                      const QString& channelText, const QString& programmeText);

}  // namespace orvex
