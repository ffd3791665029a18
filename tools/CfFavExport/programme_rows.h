#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <array>

#include "guide_programme.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orvex::cffav {

// Adds programmes to the guide's programmes table through SQLite's own interface on the open
// connection, one prepared statement for the whole import: QtSql would turn each of a guide's
// hundreds of thousands of values into a QVariant and look its placeholder up by name. Rows
// and values are the ones the bound QSqlQuery wrote: empty texts are NULL, and an error reads
// as QtSql's does.
class ProgrammeRows {
 public:
  // `db` must be an open QSQLITE connection; it stays in charge of the transaction.
  explicit ProgrammeRows(const QSqlDatabase& db);
  ~ProgrammeRows();
  ProgrammeRows(const ProgrammeRows&) = delete;
  ProgrammeRows& operator=(const ProgrammeRows&) = delete;

  // INSERT OR REPLACE of one programme; false with SQLite's reason.
  bool Insert(const GuideProgramme& programme, QString* reason);

 private:
  QString Reason(const char* what) const;
  // Bind the text of a column (numbered from 1); a null text binds NULL, and so does an empty
  // one for the second.
  int BindText(int column, const QString& text);
  int BindTextOrNull(int column, const QString& text);

  sqlite3* handle_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  std::array<QByteArray, 8> buffers_;
};

}  // namespace orvex::cffav
