#pragma once

#include <QIODevice>
#include <QString>

#include "xmltv_reader.h"

namespace orvex::cffav {

// What one import did with the programmes of a guide.
struct ImportCounts {
  qsizetype read = 0;
  // Of those read, the programmes that a later one with the same channel and start replaced:
  // the guide keeps one programme per channel and start.
  qsizetype replaced = 0;
  XmltvSkips skipped;

  qsizetype Stored() const { return read - replaced; }
};

// Reads an XMLTV guide from `input` whole, then stores it in the guide database of
// `guideFolder` (made when missing) in one transaction. False with a one-line reason ("line N:
// ..." for a fault in the guide); the database is then left as it was.
bool ImportXmltv(QIODevice& input, const QString& guideFolder, ImportCounts* counts,
                 QString* error);

// The lines that tell the user what an import did, each ended by a line break.
QString ImportReport(const ImportCounts& counts, const QString& guideFolder);

}  // namespace orvex::cffav
