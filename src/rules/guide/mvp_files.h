#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace orvex {

// Where and how the placeholder files for the network media player are written.
struct MvpSettings {
  bool enabled = false;       // "MediaMVP"
  bool withDateTime = false;  // "MediaMVP_DT"
  QString folder;             // "PathMediaMVP"
  // taskdummy.mpg there is copied as the placeholder when it exists.
  QString programFolder;
};

// One placeholder to write.
struct MvpFileRequest {
  QString title;
  QString date;  // YYYY-MM-DD
  QString time;  // HH:MM, seconds may follow
  QString kind;  // empty, "EPG" or "Manual"
};

inline constexpr QLatin1StringView kMvpTemplateFile{"taskdummy.mpg"};
// A template copied for every task is a short clip; a larger file is not used.
inline constexpr std::int64_t kMvpTemplateMaxBytes = 64LL * 1024 * 1024;
inline constexpr QLatin1StringView kMvpPlaceholderLine{
    "This file is only intended to be displayed by MediaMVP\r\n"};

// "--" for a favourite without task, "+" for one a task records ("EPG"), "M" for a task made
// in the main window ("Manual").
QString MvpMarker(const QString& kind);

// The placeholder's path before numbering: folder, the date-time prefix "MMddHHmm " when asked
// for, a blank, the marker, a blank, the title cleaned like a file name, ".mpg".
QString MvpFileName(const QString& folder, bool withDateTime, const QString& title,
                    const QString& date, const QString& time, const QString& kind);

// The n-th alternative of a taken name: ".mpg" becomes "[n].mpg".
QString MvpNumberedName(const QString& name, int number);

// Deletes every file in the folder; the first failure ends it silently. Nothing when off.
void ClearMvpFolder(const MvpSettings& settings);

// ClearMvpFolder and then WriteMvpFile for each request, in order, as one step: the folder ends up
// as those would leave it, but a placeholder already there under its name, with its size and
// time, is kept instead of being deleted and written again.
void RewriteMvpFolder(const MvpSettings& settings, const QList<MvpFileRequest>& requests);

// Writes the placeholders of one list rebuild: taskdummy.mpg is read once, when it exists.
class MvpWriter {
 public:
  explicit MvpWriter(const MvpSettings& settings);

  // One placeholder under the first free name, stamped with the date and time (local time).
  // Errors are swallowed. Nothing when off.
  void WriteMvpFile(const QString& title, const QString& date, const QString& time,
                    const QString& kind);

 private:
  // The moment of a local date and time. Asking the time zone costs a file check each time,
  // so each day's offset is asked once when it does not change within the day.
  std::optional<QDateTime> LocalMoment(const QString& date, const QString& time);
  friend void RewriteMvpFolder(const MvpSettings&, const QList<MvpFileRequest>&);

  MvpSettings settings_;
  QByteArray content_;
  QHash<QDate, std::optional<int>> dayOffsets_;
};

}  // namespace orvex
