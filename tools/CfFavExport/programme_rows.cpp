#include "programme_rows.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>
#include <optional>

namespace orvex::cffav {

namespace {

constexpr char kInsert[] =
    "INSERT OR REPLACE INTO programmes (channel, title, start, stop, description, category,"
    " sub_title, episode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

// The text stays the caller's until the row is stepped and the statement reset.
int BindText(sqlite3_stmt* statement, int column, const QString& text) {
  if (text.isNull()) return sqlite3_bind_null(statement, column);
  return sqlite3_bind_text16(statement, column, text.utf16(),
                             static_cast<int>(text.size() * sizeof(QChar)), SQLITE_STATIC);
}

int BindTextOrNull(sqlite3_stmt* statement, int column, const QString& text) {
  return text.isEmpty() ? sqlite3_bind_null(statement, column) : BindText(statement, column, text);
}

int BindNullable(sqlite3_stmt* statement, int column, const std::optional<qint64>& value) {
  return value ? sqlite3_bind_int64(statement, column, *value)
               : sqlite3_bind_null(statement, column);
}

}  // namespace

ProgrammeRows::ProgrammeRows(const QSqlDatabase& db) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
    handle_ = *static_cast<sqlite3* const*>(handle.constData());
  }
  if (handle_ && sqlite3_prepare_v2(handle_, kInsert, -1, &statement_, nullptr) != SQLITE_OK) {
    statement_ = nullptr;
  }
}

ProgrammeRows::~ProgrammeRows() { sqlite3_finalize(statement_); }

QString ProgrammeRows::Reason(const char* what) const {
  if (!handle_) return QStringLiteral("Qt's SQLite driver gives no handle %1").arg(what);
  return QStringLiteral("%1 %2").arg(
      QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(handle_))),
      QString::fromLatin1(what));
}

bool ProgrammeRows::Insert(const GuideProgramme& programme, QString* reason) {
  if (!statement_) {
    *reason = Reason("Unable to execute statement");
    return false;
  }
  sqlite3_stmt* const row = statement_;
  const bool bound = BindText(row, 1, programme.channel) == SQLITE_OK &&
                     BindText(row, 2, programme.title) == SQLITE_OK &&
                     sqlite3_bind_int64(row, 3, programme.start) == SQLITE_OK &&
                     BindNullable(row, 4, programme.stop) == SQLITE_OK &&
                     BindTextOrNull(row, 5, programme.description) == SQLITE_OK &&
                     BindTextOrNull(row, 6, programme.category) == SQLITE_OK &&
                     BindTextOrNull(row, 7, programme.subTitle) == SQLITE_OK &&
                     BindTextOrNull(row, 8, programme.episode) == SQLITE_OK;
  const bool done = bound && sqlite3_step(row) == SQLITE_DONE;
  if (!done) *reason = Reason(bound ? "Unable to fetch row" : "Unable to bind parameters");
  // Reset even after a fault, so that the statement holds no open write. Every value is bound
  // again for the next row.
  sqlite3_reset(row);
  return done;
}

}  // namespace orvex::cffav
