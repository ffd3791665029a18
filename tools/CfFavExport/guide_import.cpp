#include "guide_import.h"

#include <QDir>

#include "guide_database.h"

namespace orvex::cffav {

namespace {

QString Programmes(qsizetype count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" programme") : QStringLiteral(" programmes"));
}

}  // namespace

bool ImportXmltv(QIODevice& input, const QString& guideFolder, ImportCounts* counts,
                 QString* error) {
  // The whole guide is read before the database is touched, so a faulty guide changes nothing.
  QList<GuideProgramme> programmes;
  XmltvError fault;
  ImportCounts done;
  if (!ReadXmltv(input, &programmes, &fault, &done.skipped)) {
    *error = QStringLiteral("line %1: %2").arg(fault.line).arg(fault.reason);
    return false;
  }
  const auto guide = GuideDatabase::Open(guideFolder, GuideDatabase::Mode::Create, error);
  if (!guide || !guide->ImportProgrammes(programmes, error, &done.replaced)) return false;
  done.read = programmes.size();
  *counts = done;
  return true;
}

QString ImportReport(const ImportCounts& counts, const QString& guideFolder) {
  const QString database = QDir::toNativeSeparators(GuideDatabasePath(guideFolder));
  QString report;
  if (counts.replaced == 0) {
    report = QStringLiteral("%1 stored into %2\n").arg(Programmes(counts.read), database);
  } else {
    report = QStringLiteral(
                 "%1 read, %2 stored into %3: %4 replaced one before %5 with the same "
                 "channel and start\n")
                 .arg(Programmes(counts.read))
                 .arg(counts.Stored())
                 .arg(database)
                 .arg(counts.replaced)
                 .arg(counts.replaced == 1 ? QStringLiteral("it") : QStringLiteral("them"));
  }
  if (counts.skipped.count > 0) {
    report += QStringLiteral("%1 skipped: a time that cannot be read, the first on line %2: %3\n")
                  .arg(Programmes(counts.skipped.count))
                  .arg(counts.skipped.firstLine)
                  .arg(counts.skipped.firstReason);
  }
  return report;
}

}  // namespace orvex::cffav
