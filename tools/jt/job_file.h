#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <optional>

namespace orvex::jt {

// What a registered job keeps on disk under its name in the task folder. It never holds the
// account password: the runner starts the application as the user who registered it.
struct JobFile {
  QString application;
  QString workingDirectory;
  QString parameters;
  QDate startDate;
  QTime startTime;
  bool deleteWhenDone = false;
  bool systemRequired = false;
  bool disabled = false;
  QString account;
  // Tells an at job of an earlier registration under the same name from the current one.
  QString token;
  // Session variables of the registering desktop, so the started program can show windows.
  QList<QPair<QString, QString>> session;
};

// The session variables a job remembers, in the order they are written.
const QStringList& SessionVariableNames();

QByteArray FormatJobFile(const JobFile& job);
std::optional<JobFile> ParseJobFile(const QByteArray& text, QString* error);

// Replaces the file in one rename, so the runner and the program never see half a job.
bool WriteJobFile(const QString& path, const JobFile& job, QString* error);
std::optional<JobFile> ReadJobFile(const QString& path, QString* error);
// The job file's bytes as they are, or nothing when there is none (or none jt could read).
std::optional<QByteArray> JobFileBytes(const QString& path);
// Puts the bytes back as the job file, or removes it when there were none.
void RestoreJobFile(const QString& path, const std::optional<QByteArray>& bytes);

}  // namespace orvex::jt
