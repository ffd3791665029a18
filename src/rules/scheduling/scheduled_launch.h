#pragma once

#include <QByteArray>
#include <QString>
#include <QTime>

namespace orvex {

// The info file a scheduled start names: the arguments text after "/sched" or
// "/override /sched" (case-sensitive) and one separator, to its end, untrimmed. Empty when the
// text names none.
QString ScheduledInfoPath(const QString& arguments);

// Whether the path names an info file of the program's own info folder: the folder joined with
// a plain name ending in ".inf". A scheduled start reads and deletes no other file.
bool IsOwnInfoFilePath(const QString& path, const QString& infoFolder);

// The message when the named info file does not exist.
QString ScheduledFileMissingMessage(const QString& infoPath);

// The message when the info file ends before the lines the recording needs.
QString ScheduledFileIncompleteMessage(const QString& infoPath);

// What a scheduled start takes from the info file's lines 1 to 15.
struct ScheduledTask {
  QString toolParams;          // line 1, passed to the recorder unchanged
  int profileIndex = 0;        // line 2: cbProfile
  int sourceIndex = 0;         // line 3: cbSource
  bool channelEnabled = true;  // cbChannel only for the tuner
  int channelIndex = 0;        // line 4: cbChannel
  QString progName;            // line 5: edFilename
  QString addParams;           // line 8: edAddPar
  QTime recStart;              // line 14 with ":00"
  QTime recEnd;                // recStart plus line 15's seconds, as a time of day
  QString duration;            // line 15: edDuration
  int limitSeconds = 0;        // line 15's number
  int durationMinutes = 0;     // udnDurationM: line 15 to the nearest minute
  // False when the file ends before line 15; the missing lines read as empty and 0.
  bool complete = false;
};

ScheduledTask ReadScheduledTask(const QByteArray& infoFileContent);

}  // namespace orvex
