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

namespace orvex::cffav {

namespace {

const QString kConnection = QStringLiteral("cffavexport-guide");
constexpr int kSchemaVersion = 1;

QSqlDatabase Connection() { return QSqlDatabase::database(kConnection, false); }

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS programmes ("
    " channel TEXT NOT NULL, title TEXT NOT NULL, start INTEGER NOT NULL, stop INTEGER,"
    " description TEXT, category TEXT, UNIQUE (channel, start))",
    "CREATE INDEX IF NOT EXISTS programmes_by_stop ON programmes (stop)",
    "CREATE TABLE IF NOT EXISTS favourites (pattern TEXT NOT NULL UNIQUE COLLATE NOCASE)",
};

QVariant Nullable(const std::optional<qint64>& value) {
  return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant TextOrNull(const QString& text) {
  return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

}  // namespace

QString GuideDatabasePath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("tvdaten.mdb"));
}

GuideDatabase::GuideDatabase(QString path) : path_(std::move(path)) {}

GuideDatabase::~GuideDatabase() {
  Connection().close();
  QSqlDatabase::removeDatabase(kConnection);
}

QString GuideDatabase::Reason(const QString& what, const QString& detail) const {
  return QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path_), detail);
}

std::unique_ptr<GuideDatabase> GuideDatabase::Open(const QString& folder, Mode mode,
                                                   QString* error) {
  const QString path = GuideDatabasePath(folder);
  std::unique_ptr<GuideDatabase> guide(new GuideDatabase(path));
  const QFileInfo file(path);
  if (mode != Mode::Create && !file.exists()) {
    *error = guide->Reason(QStringLiteral("no guide database"), QStringLiteral("file not found"));
    return nullptr;
  }
  if (mode == Mode::Create && !file.exists() && !QDir().mkpath(file.absolutePath())) {
    *error = guide->Reason(QStringLiteral("cannot create the guide database"),
                           QStringLiteral("cannot make its folder"));
    return nullptr;
  }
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
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
  } else {
    db.setDatabaseName(path);
  }
  if (!db.open()) {
    *error = guide->Reason(QStringLiteral("cannot open the guide database"), db.lastError().text());
    return nullptr;
  }
  const bool ready = mode == Mode::Create ? guide->CreateSchema(error) : guide->CheckSchema(error);
  if (!ready) return nullptr;
  return guide;
}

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

bool GuideDatabase::CreateSchema(QString* error) {
  QSqlQuery query(Connection());
  for (const char* statement : kSchema) {
    if (!query.exec(QString::fromLatin1(statement))) {
      *error =
          Reason(QStringLiteral("cannot prepare the guide database"), query.lastError().text());
      return false;
    }
  }
  query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
  return CheckSchema(error);
}

bool GuideDatabase::ImportProgrammes(const QList<GuideProgramme>& programmes, QString* error,
                                     qsizetype* replaced) {
  struct Span {
    qint64 first, last;
  };
  QHash<QString, Span> spans;
  // One programme per channel and start: a later one in the guide replaces an earlier one.
  QHash<std::pair<QString, qint64>, qsizetype> lastOfSlot;
  for (qsizetype i = 0; i < programmes.size(); ++i) {
    const GuideProgramme& programme = programmes[i];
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
  if (!db.transaction()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), db.lastError().text());
    return false;
  }
  const auto fail = [&](const QSqlQuery& query) {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    db.rollback();
    return false;
  };
  {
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
        "INSERT OR REPLACE INTO programmes (channel, title, start, stop, description, category) "
        "VALUES (:channel, :title, :start, :stop, :description, :category)"));
    for (qsizetype i = 0; i < programmes.size(); ++i) {
      const GuideProgramme& programme = programmes[i];
      if (lastOfSlot.value({programme.channel, programme.start}) != i) continue;
      insert.bindValue(QStringLiteral(":channel"), programme.channel);
      insert.bindValue(QStringLiteral(":title"), programme.title);
      insert.bindValue(QStringLiteral(":start"), programme.start);
      insert.bindValue(QStringLiteral(":stop"), Nullable(programme.stop));
      insert.bindValue(QStringLiteral(":description"), TextOrNull(programme.description));
      insert.bindValue(QStringLiteral(":category"), TextOrNull(programme.category));
      if (!insert.exec()) return fail(insert);
    }
  }
  if (!db.commit()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), db.lastError().text());
    db.rollback();
    return false;
  }
  if (replaced) *replaced = programmes.size() - lastOfSlot.size();
  return true;
}

std::optional<QList<GuideProgramme>> GuideDatabase::ProgrammesNotEndedBy(qint64 now,
                                                                         QString* error) {
  QSqlQuery query(Connection());
  query.setForwardOnly(true);
  // A programme without a stop ends when the next one on its channel starts, which a later
  // import may have brought; without a next one it counts as over once it has started.
  query.prepare(QStringLiteral(
      "SELECT channel, title, start, stop, description, category FROM ("
      " SELECT channel, title, start, coalesce(stop, (SELECT min(next.start) FROM programmes next"
      "  WHERE next.channel = programme.channel AND next.start > programme.start)) AS stop,"
      "  description, category FROM programmes programme)"
      " WHERE coalesce(stop, start) > :now ORDER BY start, channel"));
  query.bindValue(QStringLiteral(":now"), now);
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  QList<GuideProgramme> programmes;
  while (query.next()) {
    GuideProgramme programme{query.value(0).toString(),   query.value(1).toString(),
                             query.value(2).toLongLong(), std::nullopt,
                             query.value(4).toString(),   query.value(5).toString()};
    if (!query.value(3).isNull()) programme.stop = query.value(3).toLongLong();
    programmes.append(std::move(programme));
  }
  if (query.lastError().isValid()) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  return programmes;
}

bool GuideDatabase::AddFavourite(const QString& pattern, QString* error) {
  const QString trimmed = pattern.trimmed();
  if (trimmed.isEmpty()) {
    *error = QStringLiteral("a favourite needs a title");
    return false;
  }
  QSqlQuery query(Connection());
  query.prepare(QStringLiteral("INSERT OR IGNORE INTO favourites (pattern) VALUES (:pattern)"));
  query.bindValue(QStringLiteral(":pattern"), trimmed);
  if (!query.exec()) {
    *error = Reason(QStringLiteral("cannot write the guide database"), query.lastError().text());
    return false;
  }
  if (query.numRowsAffected() == 0) {
    *error = QStringLiteral("\"%1\" is already a favourite").arg(trimmed);
    return false;
  }
  return true;
}

bool GuideDatabase::RemoveFavourite(const QString& pattern, QString* error) {
  QSqlQuery query(Connection());
  query.prepare(QStringLiteral("DELETE FROM favourites WHERE pattern = :pattern"));
  query.bindValue(QStringLiteral(":pattern"), pattern.trimmed());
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

std::optional<QStringList> GuideDatabase::Favourites(QString* error) {
  QSqlQuery query(Connection());
  if (!query.exec(QStringLiteral("SELECT pattern FROM favourites ORDER BY rowid"))) {
    *error = Reason(QStringLiteral("cannot read the guide database"), query.lastError().text());
    return std::nullopt;
  }
  QStringList patterns;
  while (query.next()) patterns.append(query.value(0).toString());
  return patterns;
}

}  // namespace orvex::cffav
