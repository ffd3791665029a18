#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "channel_match.h"
#include "guide_programme.h"

class QSqlQuery;

namespace orvex::cffav {

// The guide's file in its folder: "tvdaten.mdb", an SQLite database.
QString GuideDatabasePath(const QString& folder);

// One import into the guide: the programmes, the channels the guide declares, which old
// programmes go, and the presets to match the guide's channels to afresh.
struct GuideImport {
  QList<GuideProgramme> programmes;
  QList<GuideChannel> channels;
  std::optional<qint64> dropEndedBefore;  // seconds since the epoch
  std::optional<PresetList> presets;
};

struct ImportResult {
  qsizetype replaced = 0;  // as ImportProgrammes counts them
  qsizetype dropped = 0;   // programmes that had ended before dropEndedBefore
};

// A guide channel with the preset whose name the export gives its programmes.
struct ChannelPreset {
  GuideChannel channel;
  QString preset;  // empty: none
  bool byHand = false;
};

// A favourite title pattern; one marked "Record every time" has every coming programme it
// matches scheduled by itself.
struct Favourite {
  QString pattern;
  bool everyTime = false;
};

// A task that scheduling for a "Record every time" favourite made, remembered so that a task the
// user deleted never comes back and an episode is not recorded twice.
struct AutomaticTask {
  QString taskKey;  // the task's TaskKey: programme start stamp "~" channel
  QString favourite;
  QString title;
  QString subTitle;
  QString episode;
  qint64 start = 0;  // the recording's start and end, seconds since the epoch
  qint64 stop = 0;
  bool deletedByUser = false;
};

// The guide database: programmes, favourite title patterns, the guide's channels with their
// presets, and the guide's settings. Every statement is prepared with bound values. One open
// database per process at a time.
class GuideDatabase {
 public:
  enum class Mode { ReadOnly, ReadWrite, Create };
  // Names of the guide's own settings.
  static constexpr const char* kGrabberSetting = "grabber";
  static constexpr const char* kTimeLimitSetting = "grab-time-limit";
  static constexpr const char* kSizeLimitSetting = "grab-size-limit";
  static constexpr const char* kPresetsSetting = "presets";

  // ReadOnly and ReadWrite refuse a missing file; Create makes the folder and the file if needed.
  // ReadOnly writes nothing of its own, but rolls back what an import that was killed left.
  static std::unique_ptr<GuideDatabase> Open(const QString& folder, Mode mode, QString* error);
  ~GuideDatabase();
  GuideDatabase(const GuideDatabase&) = delete;
  GuideDatabase& operator=(const GuideDatabase&) = delete;

  // Adds the programmes in one transaction. For each channel the imported time span replaces
  // what the database held there, so an updated guide wins over an older one. Of programmes
  // with the same channel and start the last one is kept; `replaced` counts the others.
  bool ImportProgrammes(const QList<GuideProgramme>& programmes, QString* error,
                        qsizetype* replaced = nullptr);
  // The same in one transaction with the rest of the import.
  bool Import(const GuideImport& import, QString* error, ImportResult* result = nullptr);

  // Every guide channel, declared or only named by programmes, in the order of their ids, with
  // its preset.
  std::optional<QList<ChannelPreset>> Channels(QString* error);
  // The preset names by the channel names that programmes carry, for the channels that have one.
  std::optional<QHash<QString, QString>> PresetsByChannelName(QString* error);
  // Keeps the presets file for later imports and matches every channel not set by hand to its
  // presets again, in one transaction.
  bool UsePresets(const QString& file, const PresetList& presets, QString* error);
  // Sets a channel's preset by hand, so that matching leaves it alone; an empty preset means
  // none. False with a reason for an id that is no guide channel.
  bool SetChannelPreset(const QString& channelId, const QString& preset, QString* error);

  // An empty value when the setting is not there.
  bool Setting(const char* name, QString* value, QString* error);
  bool SetSetting(const char* name, const QString& value, QString* error);
  // Several at once, in one transaction.
  bool SetSettings(const QList<std::pair<const char*, QString>>& values, QString* error);

  // The programmes that have not ended by `now` (seconds since the epoch). A programme stored
  // without a stop ends when the next one on its channel starts; without a next one its stop
  // stays open.
  std::optional<QList<GuideProgramme>> ProgrammesNotEndedBy(qint64 now, QString* error);
  // Of those, the ones that start before `before`: one day of the guide, say.
  std::optional<QList<GuideProgramme>> ProgrammesNotEndedBy(qint64 now, qint64 before,
                                                            QString* error);

  // The start of the guide's earliest programme (seconds since the epoch); nothing for an
  // empty guide.
  std::optional<std::optional<qint64>> FirstStart(QString* error);

  // False with a reason when the pattern is empty or already there (compared without case).
  bool AddFavourite(const QString& pattern, QString* error, bool everyTime = false);
  bool RemoveFavourite(const QString& pattern, QString* error);
  // Marks a favourite "Record every time" or takes the mark away; false with a reason for a
  // pattern that is no favourite.
  bool SetEveryTime(const QString& pattern, bool everyTime, QString* error);
  std::optional<QStringList> Favourites(QString* error);
  // The same with their marks, in the order they were added.
  std::optional<QList<Favourite>> FavouriteList(QString* error);

  // The tasks scheduling made for favourites marked "Record every time", in the order of their
  // start.
  std::optional<QList<AutomaticTask>> AutomaticTasks(QString* error);
  // In one transaction: remembers the tasks just made, marks those of `deletedKeys` as deleted
  // by the user, forgets those of `forgetKeys` and every task that ended before `forgetBefore`
  // (seconds since the epoch), which the guide no longer holds.
  bool UpdateAutomaticTasks(const QList<AutomaticTask>& made, const QStringList& deletedKeys,
                            qint64 forgetBefore, QString* error,
                            const QStringList& forgetKeys = {});

 private:
  explicit GuideDatabase(QString path);
  bool CreateSchema(QString* error);
  bool CheckSchema(QString* error);
  bool AddChannelTables(QString* error);
  bool HasChannelTables();
  // Version 3: sub-titles and episodes, the "Record every time" mark and the automatic tasks.
  bool AddAutomaticTables(QString* error);
  bool HasColumn(const QString& table, const QString& column);
  bool HasTable(const QString& table);
  // Runs the prepared statement on one favourite; false with a reason when it touches none.
  bool ChangeFavouriteRow(QSqlQuery& query, const QString& pattern, QString* error);
  bool StoreChannels(const QList<GuideChannel>& channels, QString* error);
  bool Rematch(const PresetList& presets, QString* error);
  // Runs `work` in one transaction: committed when it succeeds, rolled back when it or the
  // commit fails.
  bool InTransaction(QString* error, const std::function<bool()>& work);
  QString Reason(const QString& what, const QString& detail) const;

  QString path_;
  // Whether the guide has version 3's columns; a guide of an older version opened read-only
  // reads as one without sub-titles, episodes and marks.
  bool hasEpisodes_ = false;
  bool hasMarks_ = false;
};

}  // namespace orvex::cffav
