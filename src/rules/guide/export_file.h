#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace orvex {

// The export file is a few hundred bytes a favourite; a larger file is not read.
inline constexpr std::int64_t kExportFileMaxBytes = 64LL * 1024 * 1024;

// One record of the guide export CfFavExport.txt: title, channel, date DD.MM.YYYY, start
// HH:MM, duration in minutes.
using ExportRecord = std::array<QString, 5>;

// The records of the export file, in file order. UTF-8; a record ends at a CR LF or LF line
// end; fields are separated by commas; a field in double quotes may hold commas, and "" in it
// is one quote. A line that does not hold exactly five fields (a last record cut short by the
// end of the file, a quote left open) is skipped; empty lines are too.
QList<ExportRecord> ReadExportRecords(const QByteArray& content);

}  // namespace orvex
