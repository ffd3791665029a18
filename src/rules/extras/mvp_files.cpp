/*
 * Names, writes and clears placeholder files in one folder. WriteMvpFile takes a base path from
 * MvpFileName, tries numbered variants until one is free, fills the file from the template or with
 * a line of text, and stamps it last. Neither it nor ClearMvpFolder touches the disk unless the
 * feature is on and a folder is set.
 */
#include "rules/extras/mvp_files.h"

#include <QDateTime>

#include "core/app_paths.h"
#include "core/numbers.h"
#include "platform/files.h"
#include "rules/scheduling/safe_file_name.h"

namespace orvex {

namespace files = platform::files;

namespace {

// An empty folder turns into "/", the root, so callers have to test the setting itself for
// emptiness, not this result.
QString FolderWithSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Picks the numbers by position and ignores the separators: "2024-03-09" and "18:05" give 9 March
// 2024, 18:05:00 local time.
QDateTime LocalTimeOf(const QString& date, const QString& time) {
  const QDate day(IntegerValue(date.left(4)), IntegerValue(date.mid(5, 2)),
                  IntegerValue(date.mid(8, 2)));
  const QTime at(IntegerValue(time.left(2)), IntegerValue(time.mid(3, 2)));
  return QDateTime(day, at);
}

}  // namespace

QString MvpMarker(const QString& kind) {
  if (kind == QLatin1String("EPG")) return QStringLiteral("+");
  if (kind == QLatin1String("Manual")) return QStringLiteral("M");
  return QStringLiteral("--");
}

QString MvpFileName(const QString& folder, bool withDateTime, const QString& title,
                    const QString& date, const QString& time, const QString& kind) {
  QString name = FolderWithSeparator(folder);
  if (withDateTime) {
    // "2024-03-09" and "18:05" give "03091805 "; the blank added next makes two before the marker.
    name += date.mid(5, 2) + date.mid(8, 2) + time.left(2) + time.mid(3, 2) + QLatin1Char(' ');
  }
  name += QLatin1Char(' ') + MvpMarker(kind) + QLatin1Char(' ') + SafeFileName(title) +
          QLatin1String(".mpg");
  return name;
}

QString MvpNumberedName(const QString& name, int number) {
  // Cuts four characters without looking at them, so the name must end in ".mpg": "a.mpg" with 2
  // gives "a[2].mpg".
  return name.left(name.size() - 4) + QLatin1Char('[') + QString::number(number) +
         QLatin1String("].mpg");
}

void ClearMvpFolder(const MvpSettings& settings) {
  if (!settings.enabled) return;
  const QString folder = FolderWithSeparator(settings.folder);
  if (settings.folder.isEmpty()) return;
  for (const QString& name : files::ListFiles(folder, QString())) {
    if (!files::Remove(folder + name)) return;
  }
}

void WriteMvpFile(const MvpSettings& settings, const QString& title, const QString& date,
                  const QString& time, const QString& kind) {
  if (!settings.enabled || settings.folder.isEmpty()) return;
  const QString base = MvpFileName(settings.folder, settings.withDateTime, title, date, time, kind);
  QString name = base;
  // Numbers are put on the base, not on the last name tried, so "[1]" is followed by "[2]" and not
  // by "[1][2]".
  for (int number = 1; files::Exists(name); ++number) name = MvpNumberedName(base, number);

  const QString templateFile = JoinPath(settings.programFolder, QString(kMvpTemplateFile));
  const bool written = files::Exists(templateFile)
                           ? files::CopyFile(templateFile, name)
                           : files::WriteNew(name, QByteArray(kMvpPlaceholderLine.data(),
                                                              kMvpPlaceholderLine.size()));
  if (!written) return;
  files::SetModifiedTime(name, LocalTimeOf(date, time));
}

}  // namespace orvex
