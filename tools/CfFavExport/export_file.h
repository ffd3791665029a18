#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "guide_programme.h"

namespace orvex::cffav {

// One line of CfFavExport.txt: title, channel, DD.MM.YYYY, HH:MM (local time), minutes.
struct ExportRecord {
  QString title;
  QString channel;
  QDateTime start;
  qint64 minutes = 0;
};

// A field as the export file holds it. Control characters (a line break would end the record)
// become blanks. A field that then holds a comma or a double quote is written in double quotes,
// each double quote inside doubled: Tom, Jerry -> "Tom, Jerry"; Say "Hi" -> "Say ""Hi""".
QString QuoteExportField(const QString& field);

// The line of a record, without its line end.
QString ExportLine(const ExportRecord& record);

// The programmes whose title matches a favourite, in the order of their start, then channel.
// Start times are shown in local time; the duration is rounded to whole minutes, at least one.
// A programme whose length is not known (no stop, or none after its start) is left out.
QList<ExportRecord> SelectFavourites(const QList<GuideProgramme>& programmes,
                                     const QStringList& favourites);

// Writes the records as UTF-8 lines ended by CR LF, replacing the file only once it is whole.
bool WriteExportFile(const QString& path, const QList<ExportRecord>& records, QString* error);

}  // namespace orvex::cffav
