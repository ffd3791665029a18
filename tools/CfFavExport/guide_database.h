#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "guide_programme.h"

namespace orvex::cffav {

// The guide's file in its folder: "tvdaten.mdb", an SQLite database.
QString GuideDatabasePath(const QString& folder);

// The guide database: programmes and favourite title patterns. Every statement is prepared with
// bound values. One open database per process at a time.
class GuideDatabase {
 public:
  enum class Mode { ReadOnly, ReadWrite, Create };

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

  // The programmes that have not ended by `now` (seconds since the epoch). A programme stored
  // without a stop ends when the next one on its channel starts; without a next one its stop
  // stays open.
  std::optional<QList<GuideProgramme>> ProgrammesNotEndedBy(qint64 now, QString* error);

  // False with a reason when the pattern is empty or already there (compared without case).
  bool AddFavourite(const QString& pattern, QString* error);
  bool RemoveFavourite(const QString& pattern, QString* error);
  std::optional<QStringList> Favourites(QString* error);

 private:
  explicit GuideDatabase(QString path);
  bool CreateSchema(QString* error);
  bool CheckSchema(QString* error);
  QString Reason(const QString& what, const QString& detail) const;

  QString path_;
};

}  // namespace orvex::cffav
