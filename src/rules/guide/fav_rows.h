#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "rules/guide/mvp_files.h"
#include "rules/recording/channel_catalogue.h"
#include "rules/scheduling/task_record.h"

namespace orvex {

// The columns of the favourites list, by sub-item index.
enum FavColumn {
  kColProgram = 0,
  kColChannel,
  kColDay,
  kColDate,
  kColTime,
  kColDuration,
  kColType,
  kColProfile,
  kColStart,
  kColEnd,
  kColBoard,
  kColJob,
  kFavColumnCount
};

struct FavColumnHeader {
  const char* text;
  int widthTwips;
  bool rightAligned;
};
extern const std::array<FavColumnHeader, kFavColumnCount> kFavColumns;

inline constexpr QLatin1StringView kDividerText{
    "------------------------ Now ------------------------"};
inline constexpr QLatin1StringView kTypeEpg{"EPG"};
inline constexpr QLatin1StringView kTypeManual{"Manual"};

// The row icons of imlFavs2.
enum FavIcon { kIconNone = 0, kIconScheduled = 1, kIconOverlaps = 2, kIconAdjoins = 3 };

struct FavRow {
  std::array<QString, kFavColumnCount> texts;
  int icon = kIconNone;
};

struct FavListInput {
  // The content of CfFavExport.txt, or nothing when there is none.
  std::optional<QByteArray> exportFile;
  const TaskTable* tasks = nullptr;
  // How many slots of the table the last reading filled.
  int taskCount = 0;
  // Ends in a separator; a job path is it plus the trimmed job name.
  QString taskFolder;
  std::function<bool(const QString& path)> fileExists;
  const ChannelCatalogue* channels = nullptr;
  QDateTime now;
  int language = 0;
};

struct FavList {
  // Sorted by date, then time; the divider between past and future.
  QList<FavRow> rows;
  // A placeholder for the media player per favourite and manual row, in the order made.
  QList<MvpFileRequest> mvpFiles;
};

// Rows of the favourites from yesterday on, marked when a task records them, of the tasks made
// in the main window, and the divider for now. Icons are not set yet.
FavList BuildFavRows(const FavListInput& input);

// Sets every row's icon: scheduled, overlapping the previous scheduled row, or starting at
// most a minute after its end. A recording whose start time of day is later than the
// programme's time began the day before.
void MarkTaskOverlaps(QList<FavRow>& rows, const std::function<bool(const QString& path)>& exists);

}  // namespace orvex
