/*
 * Fills a folder with placeholder files whose names and modification times present the favourites
 * and tasks to a media player. MvpFileName builds a path from a request, and MvpWriter holds the
 * content and writes it under the first free name. RewriteMvpFolder works out all names
 * beforehand, removes files that are not wanted and rewrites only placeholders that differ. Its
 * numbering must stay the same as that of WriteMvpFile, to which it falls back when a file cannot
 * be removed.
 */
#include "rules/guide/mvp_files.h"

#include <QDateTime>
#include <QSet>

#include "core/app_paths.h"
#include "core/numbers.h"
#include "platform/files.h"
#include "rules/scheduling/safe_file_name.h"

namespace orvex {

namespace files = platform::files;

namespace {

// An empty folder becomes "/", so callers test the setting itself before they list or delete
// anything.
QString FolderWithSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QDate DateOf(const QString& date) {
  const auto year = DigitsValue(date.left(4));
  const auto month = DigitsValue(date.mid(5, 2));
  const auto day = DigitsValue(date.mid(8, 2));
  if (!year || !month || !day) return {};
  return QDate(*year, *month, *day);
}

// Seconds are ignored. Unreadable digits give an invalid time, which LocalMoment turns into no
// time stamp.
QTime TimeOf(const QString& time) {
  const auto hour = DigitsValue(time.left(2));
  const auto minute = DigitsValue(time.mid(3, 2));
  if (!hour || !minute) return {};
  return QTime(*hour, *minute);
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
    // "2024-12-24" and "20:07" give "12242007 ". The next part starts with its own blank, so two
    // blanks stand before the marker.
    name += date.mid(5, 2) + date.mid(8, 2) + time.left(2) + time.mid(3, 2) + QLatin1Char(' ');
  }
  name += QLatin1Char(' ') + MvpMarker(kind) + QLatin1Char(' ') + SafeFileName(title) +
          QLatin1String(".mpg");
  return name;
}

// Expects a name ending in the four characters ".mpg". Callers pass the unnumbered name each time,
// so "x.mpg" leads to "x[1].mpg" and "x[2].mpg" and the brackets do not pile up.
QString MvpNumberedName(const QString& name, int number) {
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

MvpWriter::MvpWriter(const MvpSettings& settings) : settings_(settings) {
  if (!settings_.enabled) return;
  const QString templateFile = JoinPath(settings_.programFolder, QString(kMvpTemplateFile));
  const std::optional<QByteArray> copied =
      files::Exists(templateFile) ? files::ReadAll(templateFile, kMvpTemplateMaxBytes) : std::nullopt;
  // The built-in line stands in when there is no template or reading it gives nothing. When the
  // setting is off the content stays empty, as nothing is written.
  content_ = copied ? *copied : QByteArray(kMvpPlaceholderLine.data(), kMvpPlaceholderLine.size());
}

std::optional<QDateTime> MvpWriter::LocalMoment(const QString& dateText, const QString& timeText) {
  const QDate date = DateOf(dateText);
  const QTime time = TimeOf(timeText);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  auto found = dayOffsets_.find(date);
  if (found == dayOffsets_.end()) {
    const QDateTime first(date, QTime(0, 0));
    const QDateTime last(date, QTime(23, 59));
    std::optional<int> offset;
    // Equal offsets at both ends of the day are taken to hold all day. On a day that goes from
    // 3600 to 7200 seconds they differ, and the empty offset stored for it sends each time of that
    // day to the time zone.
    if (first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc()) {
      offset = first.offsetFromUtc();
    }
    found = dayOffsets_.insert(date, offset);
  }
  if (!*found) {
    const QDateTime local(date, time);
    if (!local.isValid()) return std::nullopt;
    return local;
  }
  // With the day's offset fixed, this is the same moment as the local time, without asking the
  // time zone again.
  return QDateTime(date, time, Qt::OffsetFromUTC, **found);
}

void MvpWriter::WriteMvpFile(const QString& title, const QString& date, const QString& time,
                             const QString& kind) {
  if (!settings_.enabled || settings_.folder.isEmpty()) return;
  const QString base =
      MvpFileName(settings_.folder, settings_.withDateTime, title, date, time, kind);
  const std::optional<QDateTime> modified = LocalMoment(date, time);
  // Creating the file only when its name is free is the test and the claim in one step.
  QString name = base;
  for (int number = 1;; ++number) {
    // Only a taken name leads to another try. Success and any other failure both end the loop, so
    // an unwritable folder cannot keep it running.
    if (files::WriteNew(name, content_, modified) != files::NewFile::NameTaken) return;
    name = MvpNumberedName(base, number);
  }
}

void RewriteMvpFolder(const MvpSettings& settings, const QList<MvpFileRequest>& requests) {
  if (!settings.enabled || settings.folder.isEmpty()) return;
  MvpWriter writer(settings);
  const QString folder = FolderWithSeparator(settings.folder);

  // The names the writes would take in the emptied folder, in request order.
  QSet<QString> taken;
  QList<QString> names;
  names.reserve(requests.size());
  taken.reserve(requests.size());
  for (const MvpFileRequest& request : requests) {
    const QString base = MvpFileName(settings.folder, settings.withDateTime, request.title,
                                     request.date, request.time, request.kind);
    QString name = base;
    // Plays through what WriteMvpFile would meet on disk: two equal requests get "x.mpg" and
    // "x[1].mpg".
    for (int number = 1; taken.contains(name); ++number) name = MvpNumberedName(base, number);
    taken.insert(name);
    names << name;
  }

  QHash<QString, files::ListedFile> present;
  for (files::ListedFile& stamp : files::ListFileStamps(folder)) {
    const QString path = folder + stamp.name;
    // Files under a wanted name are kept for the comparison below; the others go before anything
    // is written.
    if (taken.contains(path)) {
      present.insert(path, std::move(stamp));
    } else if (!files::Remove(path)) {
      // The folder could not be emptied: the writes number their names around what is left.
      for (const MvpFileRequest& request : requests) {
        writer.WriteMvpFile(request.title, request.date, request.time, request.kind);
      }
      return;
    }
  }

  for (qsizetype index = 0; index < requests.size(); ++index) {
    const MvpFileRequest& request = requests[index];
    const QString& name = names[index];
    const std::optional<QDateTime> modified = writer.LocalMoment(request.date, request.time);
    const auto found = present.constFind(name);
    if (found != present.cend()) {
      // Size and time to the millisecond stand for the content, which is not read. A request
      // without a readable date and time has no moment to compare, so its file is always replaced.
      if (modified && found->size == writer.content_.size() &&
          found->modifiedMs == modified->toMSecsSinceEpoch()) {
        continue;
      }
      // If the old file cannot be removed its name stays taken, so this request is passed over and
      // the next one goes on.
      if (!files::Remove(name)) continue;
    }
    files::WriteNew(name, writer.content_, modified);
  }
}

}  // namespace orvex
