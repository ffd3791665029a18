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

int BindNullable(sqlite3_stmt* statement, int column, const std::optional<qint64>& value) {
  return value ? sqlite3_bind_int64(statement, column, *value)
               : sqlite3_bind_null(statement, column);
}

}  // namespace

// SQLite keeps the guide in UTF-8; Qt's conversion is several times faster than the one
// sqlite3_bind_text16 would make, and gives the same bytes for the valid text a guide holds.
// The bytes stay in `buffers_` until the row is stepped.
int ProgrammeRows::BindText(int column, const QString& text) {
  if (text.isNull()) return sqlite3_bind_null(statement_, column);
  QByteArray& bytes = buffers_[column - 1];
  bytes = text.toUtf8();
  return sqlite3_bind_text(statement_, column, bytes.constData(), static_cast<int>(bytes.size()),
                           SQLITE_STATIC);
}

int ProgrammeRows::BindTextOrNull(int column, const QString& text) {
  return text.isEmpty() ? sqlite3_bind_null(statement_, column) : BindText(column, text);
}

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
  const bool bound = BindText(1, programme.channel) == SQLITE_OK &&
                     BindText(2, programme.title) == SQLITE_OK &&
                     sqlite3_bind_int64(row, 3, programme.start) == SQLITE_OK &&
                     BindNullable(row, 4, programme.stop) == SQLITE_OK &&
                     BindTextOrNull(5, programme.description) == SQLITE_OK &&
                     BindTextOrNull(6, programme.category) == SQLITE_OK &&
                     BindTextOrNull(7, programme.subTitle) == SQLITE_OK &&
                     BindTextOrNull(8, programme.episode) == SQLITE_OK;
  const bool done = bound && sqlite3_step(row) == SQLITE_DONE;
  if (!done) *reason = Reason(bound ? "Unable to fetch row" : "Unable to bind parameters");
  // Reset even after a fault, so that the statement holds no open write. Every value is bound
  // again for the next row.
  sqlite3_reset(row);
  return done;
}

}  // namespace orvex::cffav
