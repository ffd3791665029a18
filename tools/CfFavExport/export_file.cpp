/*
 * Turns guide programmes into the comma-separated lines of the export file. SelectFavourites
 * filters, sorts and thins out the programmes into records; WriteExportFile then has ExportLine
 * format each one, with QuoteExportField guarding the two free-text fields. No state is kept
 * between calls.
 */
#include "export_file.h"

#include <QSaveFile>
#include <QSet>
#include <algorithm>

#include "favourite_match.h"

namespace orvex::cffav {

QString QuoteExportField(const QString& field) {
  QString text = field;
  for (QChar& c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  }
  if (!text.contains(u',') && !text.contains(u'"')) return text;
  text.replace(u'"', QStringLiteral("\"\""));
  return u'"' + text + u'"';
}

QString ExportLine(const ExportRecord& record) {
  return QStringList{QuoteExportField(record.title), QuoteExportField(record.channel),
                     record.start.toString(QStringLiteral("dd.MM.yyyy")),
                     record.start.toString(QStringLiteral("HH:mm")),
                     QString::number(record.minutes)}
      .join(u',');
}

QList<ExportRecord> SelectFavourites(const QList<GuideProgramme>& programmes,
                                     const QStringList& favourites) {
  // Pointers into `programmes` spare copying the descriptions while sorting; they hold because the
  // list is not changed during the call.
  QList<const GuideProgramme*> chosen;
  for (const GuideProgramme& programme : programmes) {
    if (MatchesAnyFavourite(favourites, programme.title)) chosen.append(&programme);
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const auto* a, const auto* b) {
    if (a->start != b->start) return a->start < b->start;
    return a->channel < b->channel;
  });
  QList<ExportRecord> records;
  records.reserve(chosen.size());
  // Two guide channels named after one preset (an SD and an HD twin) carry the same programme.
  QSet<QString> seen;
  for (const GuideProgramme* programme : chosen) {
    // The separator keeps the parts of the key from running into each other.
    const QString key = QStringList{QString::number(programme->start), programme->channel.trimmed(),
                                    programme->title.trimmed()}
                            .join(QChar(0x1F));
    if (seen.contains(key)) continue;
    seen.insert(key);
    // A record of 0 minutes would become a task that cannot record.
    if (!programme->stop || *programme->stop <= programme->start) continue;
    // Half a minute is added before the division: 89 s gives 119 / 60 = 1, 90 s gives 120 / 60 =
    // 2. A programme of 20 s would give 0 and is raised to 1.
    const qint64 seconds = *programme->stop - programme->start;
    records.append({programme->title.trimmed(), programme->channel.trimmed(),
                    QDateTime::fromSecsSinceEpoch(programme->start).toLocalTime(),
                    std::max<qint64>(1, (seconds + 30) / 60)});
  }
  return records;
}

bool WriteExportFile(const QString& path, const QList<ExportRecord>& records, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  for (const ExportRecord& record : records) {
    file.write((ExportLine(record) + QStringLiteral("\r\n")).toUtf8());
  }
  // QSaveFile remembers a failed write, so the unchecked writes above surface here. Until the
  // commit succeeds the old file stays as it was.
  if (!file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace orvex::cffav
