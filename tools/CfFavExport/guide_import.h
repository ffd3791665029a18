#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

#include "xmltv_reader.h"

namespace orvex::cffav {

// What one import did with the programmes of a guide.
struct ImportCounts {
  qsizetype read = 0;
  // Of those read, the programmes that a later one with the same channel and start replaced:
  // the guide keeps one programme per channel and start.
  qsizetype replaced = 0;
  XmltvSkips skipped;
  // Programmes of the guide database that had ended before ImportSource::dropEndedBefore.
  qsizetype dropped = 0;
  // Why the channels kept their presets: the guide's presets file could not be read.
  QString presetsWarning;
  // Channels set by hand (ID=PRESET) to a preset the presets file no longer lists.
  QStringList lostPresets;

  qsizetype Stored() const { return read - replaced; }
};

// Where a guide comes from, as far as the import cares.
struct ImportSource {
  QString name;                           // how a fault names the guide; empty for a file
  bool needsProgrammes = false;           // a guide without programmes is a failure
  std::optional<qint64> dropEndedBefore;  // seconds since the epoch
};

// Reads an XMLTV guide from `input` whole, then stores it in the guide database of
// `guideFolder` (made when missing) in one transaction, with its channels matched again to the
// presets file the guide keeps. False with a one-line reason ("line N: ..." for a fault in the
// guide); the database is then left as it was.
bool ImportXmltv(QIODevice& input, const QString& guideFolder, ImportCounts* counts, QString* error,
                 const ImportSource& source = {});
// The same for a guide that `reader` was fed whole, piece by piece.
bool ImportXmltv(XmltvReader& reader, const QString& guideFolder, ImportCounts* counts,
                 QString* error, const ImportSource& source = {});

// The lines that tell the user what an import did, each ended by a line break.
QString ImportReport(const ImportCounts& counts, const QString& guideFolder);

}  // namespace orvex::cffav
