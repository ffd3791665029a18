/*
 * Turns an XMLTV guide into rows of the guide database and words the outcome for the user. Both
 * import overloads meet in the one taking a reader, which finishes parsing, opens the database,
 * loads the presets file named in its settings and hands everything over as a single GuideImport.
 * Counts from the reader and from the database are merged into one ImportCounts, from which the
 * report is built.
 */
#include "guide_import.h"

#include <QDir>

#include "guide_database.h"
#include "presets_file.h"

namespace orvex::cffav {

namespace {

QString Programmes(qsizetype count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" programme") : QStringLiteral(" programmes"));
}

}  // namespace

bool ImportXmltv(QIODevice& input, const QString& guideFolder, ImportCounts* counts, QString* error,
                 const ImportSource& source) {
  XmltvReader reader;
  reader.FeedFrom(input);
  return ImportXmltv(reader, guideFolder, counts, error, source);
}

bool ImportXmltv(XmltvReader& reader, const QString& guideFolder, ImportCounts* counts,
                 QString* error, const ImportSource& source) {
  // The whole guide is read before the database is touched, so a faulty guide changes nothing.
  GuideImport import;
  XmltvError fault;
  // Filled here and copied to `counts` only at the end, so a failed import leaves the caller's
  // counts untouched.
  ImportCounts done;
  const QString prefix = source.name.isEmpty() ? QString() : source.name + QStringLiteral(", ");
  if (!reader.Finish(&import.programmes, &fault, &done.skipped, &import.channels)) {
    *error = QStringLiteral("%1line %2: %3").arg(prefix).arg(fault.line).arg(fault.reason);
    return false;
  }
  // Checked before the database is opened, since Create would already make the folder and file.
  if (source.needsProgrammes && import.programmes.isEmpty()) {
    *error = QStringLiteral("%1 holds no programmes").arg(source.name);
    return false;
  }
  import.dropEndedBefore = source.dropEndedBefore;
  const auto guide = GuideDatabase::Open(guideFolder, GuideDatabase::Mode::Create, error);
  if (!guide) return false;
  QString presetsFile;
  if (!guide->Setting(GuideDatabase::kPresetsSetting, &presetsFile, error)) return false;
  if (!presetsFile.isEmpty()) {
    // A presets file gone missing costs the new matches, not the guide.
    QString reason;
    import.presets = ReadPresetsFile(presetsFile, &reason);
    // With no presets in the import, the lost-preset check below is skipped too.
    if (!import.presets) {
      done.presetsWarning = reason + QStringLiteral("; the channels keep their presets");
    }
  }
  ImportResult result;
  if (!guide->Import(import, error, &result)) return false;
  if (import.presets) {
    // A name set by hand outlives a preset renamed in the recording tool; F2 would not find it.
    QString ignored;
    // The import has succeeded by now, so a failure to read the channels only leaves `lostPresets`
    // empty.
    for (const ChannelPreset& row : guide->Channels(&ignored).value_or(QList<ChannelPreset>())) {
      if (row.byHand && !row.preset.isEmpty() && !import.presets->names.contains(row.preset)) {
        done.lostPresets.append(row.channel.id + QStringLiteral("=") + row.preset);
      }
    }
  }
  done.read = import.programmes.size();
  done.replaced = result.replaced;
  done.dropped = result.dropped;
  *counts = done;
  return true;
}

QString ImportReport(const ImportCounts& counts, const QString& guideFolder) {
  const QString database = QDir::toNativeSeparators(GuideDatabasePath(guideFolder));
  QString report;
  if (counts.replaced == 0) {
    report = QStringLiteral("%1 stored into %2\n").arg(Programmes(counts.read), database);
  } else {
    // With 10 read and 2 replaced this says "10 programmes read, 8 stored", then "2 replaced one
    // before them".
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
  // The wording is fixed, so it holds only if the caller set `dropEndedBefore` to a day ago.
  if (counts.dropped > 0) {
    report += QStringLiteral("%1 that ended more than a day ago dropped\n")
                  .arg(Programmes(counts.dropped));
  }
  return report;
}

}  // namespace orvex::cffav
