/*
 * Keeps the guide in one SQLite file: programmes, favourites, channels with their presets,
 * settings and automatic tasks. Open checks the file, adds newer tables when it may write, and
 * notes in hasEpisodes_ and hasMarks_ whether the newer columns are there, so that reads can cope
 * with an older guide. The methods share one named connection, so one guide can be open at a time.
 * Writes of several steps run in InTransaction and are undone together. Import stores programmes
 * first, then channels, then matches presets, because the later steps read what the earlier ones
 * stored.
 */
#include "guide_database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace orvex::cffav {

namespace {

// Qt keeps connections in a registry by name, and adding a second one under the same name replaces
// the first. That is why two GuideDatabase objects must not be alive together.
const QString kConnection = QStringLiteral("cffavexport-guide");
// 2 adds the channel and settings tables; the tables of 1 are unchanged. 3 adds the sub-titles
// and episodes, the "Record every time" mark and the automatic tasks.
constexpr int kChannelSchemaVersion = 2;
constexpr int kAutomaticSchemaVersion = 3;

// Looks the connection up by name instead of holding it in a member, since Qt wants no handle left
// when the connection is removed. The `false` keeps the lookup from opening a closed database.
QSqlDatabase Connection() { return QSqlDatabase::database(kConnection, false); }

// UNIQUE (channel, start) is what makes a channel and a start time one slot; its index also serves
// the search for the next programme on a channel. NOCASE on the pattern makes "News" and "news"
// the same favourite, for the insert as well as for the comparisons in UPDATE and DELETE.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS programmes ("
    " channel TEXT NOT NULL, title TEXT NOT NULL, start INTEGER NOT NULL, stop INTEGER,"
    " description TEXT, category TEXT, UNIQUE (channel, start))",
    "CREATE INDEX IF NOT EXISTS programmes_by_stop ON programmes (stop)",
    "CREATE TABLE IF NOT EXISTS favourites (pattern TEXT NOT NULL UNIQUE COLLATE NOCASE)",
};

// `name` is the display name the channel's programmes carry, `names` all of them.
const char* const kChannelSchema[] = {
    "CREATE TABLE IF NOT EXISTS guide_channels ("
    " id TEXT NOT NULL PRIMARY KEY, name TEXT NOT NULL, names TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS channel_presets ("
    " channel_id TEXT NOT NULL PRIMARY KEY, preset TEXT NOT NULL, by_hand INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guide_settings (name TEXT NOT NULL PRIMARY KEY, value TEXT)",
};

// Between the display names of a channel: a character that XML text cannot hold.
constexpr QChar kNameSeparator = QChar(0x1F);

// A null QVariant that still has a type is bound as SQL NULL. A stop that is not known must be
// stored as NULL, not 0, because the queries fill it in with coalesce.
QVariant Nullable(const std::optional<qint64>& value) {
  return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

// Empty text is stored as NULL and reads back as an empty string, so callers see no difference.
// Use it only for columns that allow NULL.
QVariant TextOrNull(const QString& text) {
  return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

}  // namespace

// The file is an SQLite database, whatever its ending suggests: Open hands this path to Qt's
// SQLite driver.
QString GuideDatabasePath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("tvdaten.mdb"));
}

// Only keeps the path, which Reason needs for its messages; the connection is made in Open.
GuideDatabase::GuideDatabase(QString path) : path_(std::move(path)) {}

// The handle that Connection() returns is a temporary and is gone at the end of its statement, so
// none is left in use here when the connection is removed. If Open failed before adding a
// connection, both calls find nothing to do.
GuideDatabase::~GuideDatabase() {
  Connection().close();
  QSqlDatabase::removeDatabase(kConnection);
}

// Builds messages of the form "cannot open the guide database PATH: detail". The three texts are
// put in by one arg call, so a "%1" inside a path is not taken for a placeholder.
QString GuideDatabase::Reason(const QString& what, const QString& detail) const {
  return QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path_), detail);
}

// Checks the path first, then connects, then brings the tables up to what the mode allows. Create
// makes a missing folder, file and tables; ReadWrite needs an existing guide and upgrades it;
// ReadOnly needs one too and leaves its tables as they are. On failure the result is null and
// *error tells why.
std::unique_ptr<GuideDatabase> GuideDatabase::Open(const QString& folder, Mode mode,
                                                   QString* error) {
  const QString path = GuideDatabasePath(folder);
  // Made before the connection, so that each early return below runs the destructor and removes
  // the connection again. `db`, declared later, is destroyed first and so holds no handle by then.
  std::unique_ptr<GuideDatabase> guide(new GuideDatabase(path));
  const QFileInfo file(path);
  // A wrong folder is reported here; SQLite would otherwise create an empty file in ReadWrite
  // mode.
  if (mode != Mode::Create && !file.exists()) {
    *error = guide->Reason(QStringLiteral("no guide database"), QStringLiteral("file not found"));
    return nullptr;
  }
  if (mode == Mode::Create && !file.exists() && !QDir().mkpath(file.absolutePath())) {
    *error = guide->Reason(QStringLiteral("cannot create the guide database"),
                           QStringLiteral("cannot make its folder"));
    return nullptr;
  }
  // A folder with the name of the guide exists too, and gets a clearer message here than SQLite
  // would give.
  if (file.exists() && !file.isFile()) {
    *error = guide->Reason(QStringLiteral("cannot read the guide database"),
                           QStringLiteral("not a file"));
    return nullptr;
  }

  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
  if (!db.isValid()) {
    *error = guide->Reason(QStringLiteral("cannot open the guide database"),
                           QStringLiteral("Qt's SQLite driver is missing"));
    return nullptr;
  }
  if (mode == Mode::ReadOnly) {
    // "mode=rw" never creates a file, so an export cannot leave an empty database behind. It
    // is not read-only so that the first read can roll back the journal of an import that was
    // killed; SQLite would refuse a read-only connection every read until then. A file the
    // user may not write is still opened for reading.
    db.setDatabaseName(
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
        QStringLiteral("?mode=rw"));
    // Without this option the driver would take the whole URI, with its "?mode=rw", for a file
    // name.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
  } else {
    db.setDatabaseName(path);
  }
  if (!db.open()) {
    *error = guide->Reason(QStringLiteral("cannot open the guide database"), db.lastError().text());
    return nullptr;
  }
  // The && chains stop at the first step that fails, and that step has set *error. The order
  // matters: the automatic tables alter programmes and favourites, so these must be known to exist
  // first.
  const bool ready =
      mode == Mode::Create      ? guide->CreateSchema(error) && guide->AddAutomaticTables(error)
      : mode == Mode::ReadWrite ? guide->CheckSchema(error) && guide->AddChannelTables(error) &&
                                      guide->AddAutomaticTables(error)
                                : guide->CheckSchema(error);
  if (!ready) return nullptr;
  // Read once, after any upgrade. After Create or ReadWrite the columns are there; an older guide
  // opened with ReadOnly leaves the flags false, and the reading methods then select constants in
  // place of the missing columns.
  guide->hasEpisodes_ = guide->HasColumn(QStringLiteral("programmes"), QStringLiteral("episode")) &&
                        guide->HasColumn(QStringLiteral("programmes"), QStringLiteral("sub_title"));
  guide->hasMarks_ = guide->HasColumn(QStringLiteral("favourites"), QStringLiteral("every_time")) &&
                     guide->HasTable(QStringLiteral("automatic_tasks"));
  return guide;
}

// Opening a file does not make SQLite read it, so this query is the first to touch its content.
// Both base tables must be there: a count of 1 is refused just as 0 is.
bool GuideDatabase::CheckSchema(QString* error) {
  // Reading the schema is what shows a file that is not an SQLite database at all.
  QSqlQuery query(Connection());
  if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 "name IN ('programmes', 'favourites')"))) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return false;
  }
  if (!query.next() || query.value(0).toInt() != 2) {
    *error = Reason(QStringLiteral("cannot read the guide database"),
                    QStringLiteral("it holds no programmes and favourites tables"));
    return false;
  }
  return true;
}

// Each statement says IF NOT EXISTS, so running this on a guide that already has the tables keeps
// its rows. The closing CheckSchema also catches a file in which one of the names belongs to
// something other than a table.
bool GuideDatabase::CreateSchema(QString* error) {
  QSqlQuery query(Connection());
  for (const char* statement : kSchema) {
    if (!query.exec(QString::fromLatin1(statement))) {
      *error =
          Reason(QStringLiteral("cannot prepare the guide database"), query.lastError().text());
      return false;
    }
  }
  return CheckSchema(error) && AddChannelTables(error);
}

// Brings a guide of the first version to the second. The new tables start empty, so its channels
// read as undeclared and without presets until an import or a preset fills them.
bool GuideDatabase::AddChannelTables(QString* error) {
  // Even an unchanged user_version rewrites the file's header: a guide that has the tables is
  // left as it is.
  if (HasChannelTables()) return true;
  QSqlQuery query(Connection());
  for (const char* statement : kChannelSchema) {
    if (!query.exec(QString::fromLatin1(statement))) {
      *error =
          Reason(QStringLiteral("cannot prepare the guide database"), query.lastError().text());
      return false;
    }
  }
  // The number is a mark in the file. The methods here never read it: they look for the tables and
  // columns themselves, so the result of this statement is not needed.
  query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kChannelSchemaVersion));
  return true;
}

// A failed query also counts as "not there". Callers that must tell the two apart need a query of
// their own.
bool GuideDatabase::HasTable(const QString& table) {
  QSqlQuery query(Connection());
  query.prepare(
      QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = :table"));
  query.bindValue(QStringLiteral(":table"), table);
  return query.exec() && query.next() && query.value(0).toInt() == 1;
}

bool GuideDatabase::HasColumn(const QString& table, const QString& column) {
  QSqlQuery query(Connection());
  query.prepare(
      QStringLiteral("SELECT count(*) FROM pragma_table_info(:table) WHERE name = :column"));
  query.bindValue(QStringLiteral(":table"), table);
  query.bindValue(QStringLiteral(":column"), column);
  return query.exec() && query.next() && query.value(0).toInt() == 1;
}

// Brings a guide to the third version in one transaction. SQLite can roll back changes to tables
// as well as to rows, so a failure half way leaves the guide in its old form.
bool GuideDatabase::AddAutomaticTables(QString* error) {
  // All four parts must be present; if even one is missing, the steps below add just what is not
  // there.
  const auto present = [this] {
    return HasColumn(QStringLiteral("programmes"), QStringLiteral("sub_title")) &&
           HasColumn(QStringLiteral("programmes"), QStringLiteral("episode")) &&
           HasColumn(QStringLiteral("favourites"), QStringLiteral("every_time")) &&
           HasTable(QStringLiteral("automatic_tasks"));
  };
  if (present()) return true;
  // A guide of version 2 or older keeps every row; the new columns read empty and unmarked.
  const struct {
    const char* table;
    const char* column;
    // SQLite adds a NOT NULL column to a table only with a default that is not NULL; the 0 also
    // gives existing favourites their "not marked" value.
    const char* statement;
  } kColumns[] = {
      {"programmes", "sub_title", "ALTER TABLE programmes ADD COLUMN sub_title TEXT"},
      {"programmes", "episode", "ALTER TABLE programmes ADD COLUMN episode TEXT"},
      {"favourites", "every_time",
       "ALTER TABLE favourites ADD COLUMN every_time INTEGER NOT NULL DEFAULT 0"},
  };
  return InTransaction(error, [&] {
    QSqlQuery query(Connection());
    const auto failed = [&] {
      *error =
          Reason(QStringLiteral("cannot prepare the guide database"), query.lastError().text());
      return false;
    };
    for (const auto& column : kColumns) {
      // ALTER TABLE has no IF NOT EXISTS for columns, and adding one twice is an error, so each is
      // looked up first.
      if (HasColumn(QString::fromLatin1(column.table), QString::fromLatin1(column.column))) {
        continue;
      }
      if (!query.exec(QString::fromLatin1(column.statement))) return failed();
    }
    if (!query.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS automatic_tasks ("
            " task_key TEXT NOT NULL PRIMARY KEY, favourite TEXT NOT NULL, title TEXT NOT NULL,"
            " sub_title TEXT, episode TEXT, start INTEGER NOT NULL, stop INTEGER NOT NULL,"
            " deleted INTEGER NOT NULL DEFAULT 0)")) ||
        !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kAutomaticSchemaVersion))) {
      return failed();
    }
    return true;
  });
}

// All three tables or none: a guide with only some of them is treated as having none, and
// AddChannelTables then creates the rest.
bool GuideDatabase::HasChannelTables() {
  // A guide of an older version opened read-only has none: it reads as one without presets.
  QSqlQuery query(Connection());
  return query.exec(
             QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                            "name IN ('guide_channels', 'channel_presets', 'guide_settings')")) &&
         query.next() && query.value(0).toInt() == 3;
}

// An import of programmes alone: no declared channels, no time before which to drop, no presets to
// match. StoreChannels still runs, so declared channels that no programme names any more are
// removed here too. `replaced` may be null and is set only on success.
bool GuideDatabase::ImportProgrammes(const QList<GuideProgramme>& programmes, QString* error,
                                     qsizetype* replaced) {
  ImportResult result;
  if (!Import({programmes, {}, std::nullopt, std::nullopt}, error, &result)) return false;
  if (replaced) *replaced = result.replaced;
  return true;
}

// Replaces, channel by channel, the stretch of time that the new guide covers. If channel A has
// starts at 18:00, 19:00, 20:00 and 21:00 and the import brings A from 18:00 to 20:00, the first
// three rows are deleted and 21:00 stays. An old programme inside the stretch goes even if the new
// guide has nothing at its start, so a changed schedule leaves no remains. Channels the import
// does not name keep their programmes. The result is meaningful only when this returns true.
bool GuideDatabase::Import(const GuideImport& import, QString* error, ImportResult* result) {
  const QList<GuideProgramme>& programmes = import.programmes;
  // First and last start of a channel in the import, both inclusive. Stops play no part.
  struct Span {
    qint64 first, last;
  };
  QHash<QString, Span> spans;
  // One programme per channel and start: a later one in the guide replaces an earlier one.
  QHash<std::pair<QString, qint64>, qsizetype> lastOfSlot;
  for (qsizetype i = 0; i < programmes.size(); ++i) {
    const GuideProgramme& programme = programmes[i];
    // QHash::insert overwrites, so in the end each slot holds the index of its last programme.
    lastOfSlot.insert({programme.channel, programme.start}, i);
    auto it = spans.find(programme.channel);
    if (it == spans.end()) {
      spans.insert(programme.channel, {programme.start, programme.start});
    } else {
      it->first = std::min(it->first, programme.start);
      it->last = std::max(it->last, programme.start);
    }
  }

  QSqlDatabase db = Connection();
  // Takes the query as an argument because the steps below use several, and only the one that
  // failed knows the error.
  const auto fail = [&](const QSqlQuery& query) {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  };
  // The pages a large guide changes stay in memory until the commit: with SQLite's 2,000 pages
  // they would be written out, and read again, in the middle of the transaction.
  QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = -65536"));
  const bool stored = InTransaction(error, [&] {
    // Clearing comes before inserting; the other way round, the new rows would be deleted with the
    // old ones.
    QSqlQuery clear(db);
    clear.prepare(QStringLiteral(
        "DELETE FROM programmes WHERE channel = :channel AND start BETWEEN :first AND :last"));
    for (auto it = spans.cbegin(); it != spans.cend(); ++it) {
      clear.bindValue(QStringLiteral(":channel"), it.key());
      clear.bindValue(QStringLiteral(":first"), it->first);
      clear.bindValue(QStringLiteral(":last"), it->last);
      if (!clear.exec()) return fail(clear);
    }
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO programmes (channel, title, start, stop, description, category,"
        " sub_title, episode) VALUES (:channel, :title, :start, :stop, :description, :category,"
        " :sub_title, :episode)"));
    for (qsizetype i = 0; i < programmes.size(); ++i) {
      const GuideProgramme& programme = programmes[i];
      // Writes only the last programme of a slot. With indexes 4 and 9 in the same slot the map
      // holds 9, so 4 is skipped.
      if (lastOfSlot.value({programme.channel, programme.start}) != i) continue;
      insert.bindValue(QStringLiteral(":channel"), programme.channel);
      insert.bindValue(QStringLiteral(":title"), programme.title);
      insert.bindValue(QStringLiteral(":start"), programme.start);
      insert.bindValue(QStringLiteral(":stop"), Nullable(programme.stop));
      insert.bindValue(QStringLiteral(":description"), TextOrNull(programme.description));
      insert.bindValue(QStringLiteral(":category"), TextOrNull(programme.category));
      insert.bindValue(QStringLiteral(":sub_title"), TextOrNull(programme.subTitle));
      insert.bindValue(QStringLiteral(":episode"), TextOrNull(programme.episode));
      if (!insert.exec()) return fail(insert);
    }
    // Runs after the insert, so that an open stop is measured against the new programmes as well.
    // One that starts at 18:00 with the next at 19:00 counts as ended at 19:00; with no next one
    // its own start counts. An end exactly at the given time is kept.
    if (import.dropEndedBefore) {
      // Ended as the export sees it: an open stop ends at the next programme on the channel.
      QSqlQuery drop(db);
      drop.prepare(QStringLiteral(
          "DELETE FROM programmes WHERE coalesce(stop, (SELECT min(next.start) FROM programmes "
          "next WHERE next.channel = programmes.channel AND next.start > programmes.start), "
          "start) < :before"));
      drop.bindValue(QStringLiteral(":before"), *import.dropEndedBefore);
      if (!drop.exec()) return fail(drop);
      if (result) result->dropped = drop.numRowsAffected();
    }
    // Both steps belong to the same transaction and see the rows written above. Channels come
    // first, because Rematch reads them back from the tables.
    return StoreChannels(import.channels, error) &&
           (!import.presets || Rematch(*import.presets, error));
  });
  if (!stored) return false;
  // Counts programmes of the import that lost their slot to a later one, not stored rows that were
  // overwritten: 10 programmes in 8 slots give 2.
  if (result) result->replaced = programmes.size() - lastOfSlot.size();
  return true;
}

// Runs `work` so that its writes take effect together or not at all. `work` must set *error itself
// before it returns false. It must not call a method that uses InTransaction again, as SQLite does
// not nest transactions; StoreChannels, Rematch and SetSetting therefore open none of their own.
bool GuideDatabase::InTransaction(QString* error, const std::function<bool()>& work) {
  QSqlDatabase db = Connection();
  if (!db.transaction()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), db.lastError().text());
    return false;
  }
  if (!work()) {
    db.rollback();
    return false;
  }
  if (!db.commit()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), db.lastError().text());
    // A commit that fails, for instance because another process holds the file, can leave the
    // transaction open; the rollback ends it, so that the next one can begin.
    db.rollback();
    return false;
  }
  return true;
}

// Must run inside a transaction and after the programmes are stored, because it decides by the
// programmes table which channels are gone. The second DELETE relies on the first having thinned
// out guide_channels. It looks in programmes as well, since a channel without a declaration has
// its programme name as its id.
bool GuideDatabase::StoreChannels(const QList<GuideChannel>& channels, QString* error) {
  QSqlQuery query(Connection());
  const auto failed = [&] {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  };
  // Channels that neither this guide declares nor any programme names are gone from the guide;
  // a preset set by hand stays, for the day the channel returns.
  if (!query.exec(QStringLiteral("DELETE FROM guide_channels WHERE name NOT IN "
                                 "(SELECT DISTINCT channel FROM programmes)")) ||
      !query.exec(
          QStringLiteral("DELETE FROM channel_presets WHERE by_hand = 0 AND channel_id NOT IN "
                         "(SELECT id FROM guide_channels) AND channel_id NOT IN "
                         "(SELECT DISTINCT channel FROM programmes)"))) {
    return failed();
  }
  query.prepare(QStringLiteral(
      "INSERT OR REPLACE INTO guide_channels (id, name, names) VALUES (:id, :name, :names)"));
  for (const GuideChannel& channel : channels) {
    // Without a name there is no first one to store, and the name column takes no NULL. If
    // programmes carry such a channel, it is listed as an undeclared one.
    if (channel.names.isEmpty()) continue;
    query.bindValue(QStringLiteral(":id"), channel.id);
    query.bindValue(QStringLiteral(":name"), channel.names.first());
    query.bindValue(QStringLiteral(":names"), channel.names.join(kNameSeparator));
    if (!query.exec()) return failed();
  }
  return true;
}

// Works out the automatic presets anew from the stored channels and the given list. Presets set by
// hand are neither matched again nor deleted. A channel that no longer matches loses its automatic
// preset, since all of those are deleted before the new ones go in. Needs a transaction around it,
// so that a failed insert brings the deleted rows back.
bool GuideDatabase::Rematch(const PresetList& presets, QString* error) {
  const auto channels = Channels(error);
  if (!channels) return false;
  QList<GuideChannel> open;
  for (const ChannelPreset& row : *channels) {
    if (!row.byHand) open.append(row.channel);
  }
  const QHash<QString, QString> matches = MatchChannels(open, presets);
  QSqlQuery query(Connection());
  const auto failed = [&] {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  };
  if (!query.exec(QStringLiteral("DELETE FROM channel_presets WHERE by_hand = 0"))) return failed();
  // A plain INSERT is enough: the automatic rows are gone, and channels with a preset by hand were
  // not given to the matching.
  query.prepare(QStringLiteral(
      "INSERT INTO channel_presets (channel_id, preset, by_hand) VALUES (:id, :preset, 0)"));
  for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
    query.bindValue(QStringLiteral(":id"), it.key());
    query.bindValue(QStringLiteral(":preset"), it.value());
    if (!query.exec()) return failed();
  }
  return true;
}

// Remembers the file and matches its presets in one transaction, so the stored setting never names
// a file whose presets were not applied.
bool GuideDatabase::UsePresets(const QString& file, const PresetList& presets, QString* error) {
  return InTransaction(
      error, [&] { return SetSetting(kPresetsSetting, file, error) && Rematch(presets, error); });
}

// Lists the channels in two passes: first those declared in guide_channels, then those that only
// programmes name, which get that name as their id. A guide without the channel tables has just
// the second kind. Each row ends up with at least one name, so callers may use names.first()
// without a test.
std::optional<QList<ChannelPreset>> GuideDatabase::Channels(QString* error) {
  const bool tables = HasChannelTables();
  QSqlQuery query(Connection());
  query.setForwardOnly(true);
  const auto failed = [&]() -> std::optional<QList<ChannelPreset>> {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  };
  QList<ChannelPreset> rows;
  // Both queries deliver id, names, preset and by_hand in this order. A channel without a preset
  // row has NULL in the last two, which reads as an empty preset and not by hand.
  const auto readRows = [&](bool declared) {
    while (query.next()) {
      ChannelPreset row;
      row.channel.id = query.value(0).toString();
      row.channel.names = declared
                              ? query.value(1).toString().split(kNameSeparator, Qt::SkipEmptyParts)
                              : QStringList{row.channel.id};
      if (row.channel.names.isEmpty()) row.channel.names.append(row.channel.id);
      row.preset = query.value(2).toString();
      row.byHand = query.value(3).toInt() != 0;
      rows.append(std::move(row));
    }
  };
  if (tables) {
    if (!query.exec(
            QStringLiteral("SELECT g.id, g.names, p.preset, p.by_hand FROM guide_channels g "
                           "LEFT JOIN channel_presets p ON p.channel_id = g.id"))) {
      return failed();
    }
    readRows(true);
  }
  // A channel a programme names without a declaration, or one imported by an older version,
  // goes by the name the programmes carry.
  const QString undeclared =
      tables ? QStringLiteral(
                   "SELECT DISTINCT r.channel, NULL, p.preset, p.by_hand "
                   "FROM programmes r LEFT JOIN channel_presets p ON "
                   "p.channel_id = r.channel WHERE r.channel NOT IN "
                   "(SELECT name FROM guide_channels)")
             : QStringLiteral("SELECT DISTINCT channel, NULL, NULL, 0 FROM programmes");
  if (!query.exec(undeclared)) return failed();
  readRows(false);
  if (query.lastError().isValid()) return failed();
  // The rows come from two queries, so only a sort here gives one order. PresetsByChannelName
  // relies on it to choose between channels of the same name.
  std::sort(rows.begin(), rows.end(), [](const ChannelPreset& a, const ChannelPreset& b) {
    return a.channel.id < b.channel.id;
  });
  return rows;
}

// Keyed by the first name, the one programmes carry, so a programme's channel can be looked up
// directly. If two ids share a first name and both have a preset, the id that sorts first wins. A
// channel without a preset, or set by hand to none, adds no entry.
std::optional<QHash<QString, QString>> GuideDatabase::PresetsByChannelName(QString* error) {
  const auto channels = Channels(error);
  if (!channels) return std::nullopt;
  QHash<QString, QString> presets;
  for (const ChannelPreset& row : *channels) {
    if (!row.preset.isEmpty() && !presets.contains(row.channel.names.first())) {
      presets.insert(row.channel.names.first(), row.preset);
    }
  }
  return presets;
}

// Takes the id of a channel, not its name, and refuses one that Channels does not list, so a
// mistyped id leaves no row behind. The new row replaces an automatic one and carries by_hand = 1,
// which makes Rematch and StoreChannels leave it alone from then on.
bool GuideDatabase::SetChannelPreset(const QString& channelId, const QString& preset,
                                     QString* error) {
  const auto channels = Channels(error);
  if (!channels) return false;
  const bool known =
      std::any_of(channels->cbegin(), channels->cend(),
                  [&](const ChannelPreset& row) { return row.channel.id == channelId; });
  if (!known) {
    *error = QStringLiteral("the guide has no channel \"%1\" (--list-channels shows them)")
                 .arg(channelId);
    return false;
  }
  QSqlQuery query(Connection());
  query.prepare(
      QStringLiteral("INSERT OR REPLACE INTO channel_presets (channel_id, preset, "
                     "by_hand) VALUES (:id, :preset, 1)"));
  query.bindValue(QStringLiteral(":id"), channelId);
  // Empty, not NULL: "no preset" by hand.
  query.bindValue(QStringLiteral(":preset"), preset.isNull() ? QString::fromLatin1("") : preset);
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  }
  return true;
}

// A setting that was never stored is not a failure: the result is true and the value empty. The
// same goes for a guide without the settings table. False means that the read itself failed.
bool GuideDatabase::Setting(const char* name, QString* value, QString* error) {
  value->clear();
  if (!HasChannelTables()) return true;
  QSqlQuery query(Connection());
  query.prepare(QStringLiteral("SELECT value FROM guide_settings WHERE name = :name"));
  query.bindValue(QStringLiteral(":name"), QString::fromLatin1(name));
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return false;
  }
  if (query.next()) *value = query.value(0).toString();
  return true;
}

// Needs the settings table, so the guide must have been opened with Create or ReadWrite. It starts
// no transaction, which lets UsePresets and SetSettings combine it with other writes.
bool GuideDatabase::SetSetting(const char* name, const QString& value, QString* error) {
  QSqlQuery query(Connection());
  query.prepare(
      QStringLiteral("INSERT OR REPLACE INTO guide_settings (name, value) VALUES (:name, :value)"));
  query.bindValue(QStringLiteral(":name"), QString::fromLatin1(name));
  query.bindValue(QStringLiteral(":value"), value);
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  }
  return true;
}

// all_of stops at the first setting that fails, and the transaction then takes back those already
// written. Settings that belong together can thus not end up half changed.
bool GuideDatabase::SetSettings(const QList<std::pair<const char*, QString>>& values,
                                QString* error) {
  return InTransaction(error, [&] {
    return std::all_of(values.cbegin(), values.cend(), [&](const auto& setting) {
      return SetSetting(setting.first, setting.second, error);
    });
  });
}

// No upper bound: the largest qint64 lies after any real start.
std::optional<QList<GuideProgramme>> GuideDatabase::ProgrammesNotEndedBy(qint64 now,
                                                                         QString* error) {
  return ProgrammesNotEndedBy(now, std::numeric_limits<qint64>::max(), error);
}

// Gives the programmes that end after `now` and start before `before`, both limits exclusive,
// ordered by start and then channel. With now = 19:00, one that began at 18:00 without a stop is
// returned with stop 19:30 if the next on its channel starts then, and left out if the next starts
// at 19:00. The last one on a channel stays without a stop and is returned only while its start
// lies ahead.
std::optional<QList<GuideProgramme>> GuideDatabase::ProgrammesNotEndedBy(qint64 now,
                                                                         qint64 before,
                                                                         QString* error) {
  QSqlQuery query(Connection());
  query.setForwardOnly(true);
  // A programme without a stop ends when the next one on its channel starts, which a later
  // import may have brought; without a next one it counts as over once it has started.
  const QString episodes = hasEpisodes_ ? QStringLiteral("sub_title, episode")
                                        : QStringLiteral("NULL AS sub_title, NULL AS episode");
  // The inner SELECT fills in the open stops, so that the outer WHERE can filter by the completed
  // value. The columns must keep this order, as they are read by number below.
  query.prepare(
      QStringLiteral("SELECT channel, title, start, stop, description, category, sub_title, "
                     "episode FROM ("
                     " SELECT channel, title, start, coalesce(stop, (SELECT min(next.start) FROM "
                     "programmes next"
                     "  WHERE next.channel = programme.channel AND next.start > programme.start)) "
                     "AS stop,"
                     "  description, category, %1 FROM programmes programme)"
                     " WHERE coalesce(stop, start) > :now AND start < :before"
                     " ORDER BY start, channel")
          .arg(episodes));
  query.bindValue(QStringLiteral(":now"), now);
  query.bindValue(QStringLiteral(":before"), before);
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  QList<GuideProgramme> programmes;
  while (query.next()) {
    // The values fill the members in the order of their declaration, so a change to that order in
    // GuideProgramme must be followed here.
    GuideProgramme programme{query.value(0).toString(),   query.value(1).toString(),
                             query.value(2).toLongLong(), std::nullopt,
                             query.value(4).toString(),   query.value(5).toString()};
    // A NULL would convert to 0, a stop in 1970, so it is tested first and the stop left unset.
    if (!query.value(3).isNull()) programme.stop = query.value(3).toLongLong();
    programme.subTitle = query.value(6).toString();
    programme.episode = query.value(7).toString();
    programmes.append(std::move(programme));
  }
  // next() returns false at the end of the rows and on an error alike; only lastError tells a
  // complete list from one cut short.
  if (query.lastError().isValid()) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  return programmes;
}

// Two levels of "nothing": the outer one means that the read failed, the inner one that the guide
// holds no programmes. min() over an empty table still yields one row, with NULL in it, so a
// missing row counts as a failure.
std::optional<std::optional<qint64>> GuideDatabase::FirstStart(QString* error) {
  QSqlQuery query(Connection());
  if (!query.exec(QStringLiteral("SELECT min(start) FROM programmes")) || !query.next()) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  if (query.value(0).isNull()) return std::optional<qint64>();
  return std::optional<qint64>(query.value(0).toLongLong());
}

// Adds a favourite, or marks an existing one when `everyTime` is set. A new pattern gives true; an
// existing one without the mark gives true if the mark is asked for; everything else that exists
// is reported as already a favourite. Asking without the mark never takes it away, which is the
// task of SetEveryTime.
bool GuideDatabase::AddFavourite(const QString& pattern, QString* error, bool everyTime) {
  const QString trimmed = pattern.trimmed();
  if (trimmed.isEmpty()) {
    *error = QStringLiteral("a favourite needs a title");
    return false;
  }
  QSqlQuery query(Connection());
  query.prepare(QStringLiteral(
      "INSERT OR IGNORE INTO favourites (pattern, every_time) VALUES (:pattern, :every_time)"));
  query.bindValue(QStringLiteral(":pattern"), trimmed);
  query.bindValue(QStringLiteral(":every_time"), everyTime ? 1 : 0);
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  }
  // OR IGNORE turns a pattern that exists into 0 affected rows instead of an error, which is how
  // it is noticed.
  if (query.numRowsAffected() == 0 && everyTime) {
    // Asking again with the mark marks the favourite that is there.
    query.prepare(QStringLiteral(
        "UPDATE favourites SET every_time = 1 WHERE pattern = :pattern AND every_time = 0"));
    query.bindValue(QStringLiteral(":pattern"), trimmed);
    if (!query.exec()) {
      *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
      return false;
    }
  }
  // Speaks of whichever statement ran last: the insert, or the update if that was needed. The
  // update skips favourites already marked, so they give 0 here too.
  if (query.numRowsAffected() == 0) {
    *error = QStringLiteral("\"%1\" is already a favourite").arg(trimmed);
    return false;
  }
  return true;
}

// Runs a prepared and bound UPDATE or DELETE on one favourite and turns "no row affected" into an
// error. SQLite counts each row an UPDATE finds, even if its value stays the same, so setting a
// mark that is already set succeeds.
bool GuideDatabase::ChangeFavouriteRow(QSqlQuery& query, const QString& pattern, QString* error) {
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  }
  if (query.numRowsAffected() == 0) {
    *error = QStringLiteral("\"%1\" is not a favourite").arg(pattern.trimmed());
    return false;
  }
  return true;
}

// Deletes only the favourite itself. Rows of automatic_tasks that name it stay until
// UpdateAutomaticTasks removes them.
bool GuideDatabase::RemoveFavourite(const QString& pattern, QString* error) {
  QSqlQuery query(Connection());
  query.prepare(QStringLiteral("DELETE FROM favourites WHERE pattern = :pattern"));
  query.bindValue(QStringLiteral(":pattern"), pattern.trimmed());
  return ChangeFavouriteRow(query, pattern, error);
}

// Sets or clears the mark of an existing favourite; unlike AddFavourite it never creates one.
bool GuideDatabase::SetEveryTime(const QString& pattern, bool everyTime, QString* error) {
  QSqlQuery query(Connection());
  query.prepare(
      QStringLiteral("UPDATE favourites SET every_time = :every_time WHERE pattern = :pattern"));
  query.bindValue(QStringLiteral(":every_time"), everyTime ? 1 : 0);
  query.bindValue(QStringLiteral(":pattern"), pattern.trimmed());
  return ChangeFavouriteRow(query, pattern, error);
}

// The patterns alone, in the order of FavouriteList, in the form MatchesAnyFavourite takes.
std::optional<QStringList> GuideDatabase::Favourites(QString* error) {
  const auto favourites = FavouriteList(error);
  if (!favourites) return std::nullopt;
  QStringList patterns;
  for (const Favourite& favourite : *favourites) patterns.append(favourite.pattern);
  return patterns;
}

// Ordering by rowid gives the favourites in the order they were added. In a guide without the mark
// column each favourite reads as not marked.
std::optional<QList<Favourite>> GuideDatabase::FavouriteList(QString* error) {
  QSqlQuery query(Connection());
  query.setForwardOnly(true);
  if (!query.exec(hasMarks_
                      ? QStringLiteral("SELECT pattern, every_time FROM favourites ORDER BY rowid")
                      : QStringLiteral("SELECT pattern, 0 FROM favourites ORDER BY rowid"))) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  QList<Favourite> favourites;
  while (query.next()) {
    favourites.append({query.value(0).toString(), query.value(1).toInt() != 0});
  }
  return favourites;
}

// Returns the tasks marked as deleted too, with their flag set, so callers must look at it. A
// guide without the table gives an empty list rather than an error.
std::optional<QList<AutomaticTask>> GuideDatabase::AutomaticTasks(QString* error) {
  QList<AutomaticTask> tasks;
  if (!hasMarks_) return tasks;
  QSqlQuery query(Connection());
  query.setForwardOnly(true);
  if (!query.exec(
          QStringLiteral("SELECT task_key, favourite, title, sub_title, episode, start, stop, "
                         "deleted FROM automatic_tasks ORDER BY start, task_key"))) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  while (query.next()) {
    tasks.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                  query.value(3).toString(), query.value(4).toString(), query.value(5).toLongLong(),
                  query.value(6).toLongLong(), query.value(7).toInt() != 0});
  }
  return tasks;
}

// Applies one round of changes to the stored tasks, all or nothing. Where the lists overlap, the
// order of the steps decides: a key both forgotten and made is stored afresh, and one both deleted
// and made takes the flag of the made task, because the insert replaces the whole row. A key that
// is not stored is passed over without an error.
bool GuideDatabase::UpdateAutomaticTasks(const QList<AutomaticTask>& made,
                                         const QStringList& deletedKeys, qint64 forgetBefore,
                                         QString* error, const QStringList& forgetKeys) {
  return InTransaction(error, [&] {
    QSqlQuery query(Connection());
    const auto failed = [&] {
      *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
      return false;
    };
    // Removes tasks that stopped before the given time, including those marked as deleted, so the
    // table does not grow without end. A stop exactly at that time is kept.
    query.prepare(QStringLiteral("DELETE FROM automatic_tasks WHERE stop < :before"));
    query.bindValue(QStringLiteral(":before"), forgetBefore);
    if (!query.exec()) return failed();
    query.prepare(QStringLiteral("DELETE FROM automatic_tasks WHERE task_key = :key"));
    for (const QString& key : forgetKeys) {
      query.bindValue(QStringLiteral(":key"), key);
      if (!query.exec()) return failed();
    }
    // The row stays and is only marked, so that AutomaticTasks can still report that this task was
    // deleted; forgetKeys is the way to lose it altogether.
    query.prepare(QStringLiteral("UPDATE automatic_tasks SET deleted = 1 WHERE task_key = :key"));
    for (const QString& key : deletedKeys) {
      query.bindValue(QStringLiteral(":key"), key);
      if (!query.exec()) return failed();
    }
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO automatic_tasks (task_key, favourite, title, sub_title, episode,"
        " start, stop, deleted) VALUES (:key, :favourite, :title, :sub_title, :episode, :start,"
        " :stop, :deleted)"));
    for (const AutomaticTask& task : made) {
      query.bindValue(QStringLiteral(":key"), task.taskKey);
      query.bindValue(QStringLiteral(":favourite"), task.favourite);
      query.bindValue(QStringLiteral(":title"), task.title);
      query.bindValue(QStringLiteral(":sub_title"), TextOrNull(task.subTitle));
      query.bindValue(QStringLiteral(":episode"), TextOrNull(task.episode));
      query.bindValue(QStringLiteral(":start"), task.start);
      query.bindValue(QStringLiteral(":stop"), task.stop);
      query.bindValue(QStringLiteral(":deleted"), task.deletedByUser ? 1 : 0);
      if (!query.exec()) return failed();
    }
    return true;
  });
}

}  // namespace orvex::cffav
