/*
 * Turns a registered job into a small sectioned text and back, and moves that text to and from
 * disk. FormatJobFile and ParseJobFile share the section names, the date and time formats and the
 * escape rules, so a change on one side needs its match on the other. WriteJobFile and ReadJobFile
 * add the file access. JobFileBytes and RestoreJobFile work on the raw bytes, so that earlier
 * content can be put back without being parsed.
 */
#include "job_file.h"

#include <QSaveFile>
#include <QStringList>

#include "platform/files.h"

namespace orvex::jt {

namespace {

constexpr auto kJobSection = "[Job]";
constexpr auto kSessionSection = "[Session]";
constexpr auto kDateFormat = "yyyy-MM-dd";
constexpr auto kTimeFormat = "HH:mm";
constexpr qint64 kMaxJobFileBytes = 1024 * 1024;

// Values are kept on one line each: backslash, CR and LF are written as \\, \r and \n.
QString Escape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    // The backslash must be escaped as well, or a value holding a backslash followed by n would
    // come back as a line break.
    if (c == u'\\') {
      out += QStringLiteral("\\\\");
    } else if (c == u'\n') {
      out += QStringLiteral("\\n");
    } else if (c == u'\r') {
      out += QStringLiteral("\\r");
    } else {
      out += c;
    }
  }
  return out;
}

QString Unescape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    // A single backslash at the very end has no partner and is kept as it is.
    if (c != u'\\' || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const QChar next = value[++i];
    // Both characters of the pair are consumed, so C:\\new reads as C:\new and its n is not taken
    // for a line break. A character other than n or r stands for itself, which covers the doubled
    // backslash.
    out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
  }
  return out;
}

QString FlagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// Serves as the list of names ParseJobFile accepts in the session section; a variable not listed
// here is dropped when the file is read.
const QStringList& SessionVariableNames() {
  static const QStringList names = {
      QStringLiteral("DISPLAY"),
      QStringLiteral("WAYLAND_DISPLAY"),
      QStringLiteral("XAUTHORITY"),
      QStringLiteral("XDG_RUNTIME_DIR"),
      QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
  };
  return names;
}

QByteArray FormatJobFile(const JobFile& job) {
  // ParseJobFile looks these keys up by the same spelling, so a renamed key makes older job files
  // unreadable or, for Token, leaves the token empty.
  const QPair<const char*, QString> entries[] = {
      {"Application", job.application},
      {"WorkingDirectory", job.workingDirectory},
      {"Parameters", job.parameters},
      {"StartDate", job.startDate.toString(QLatin1String(kDateFormat))},
      {"StartTime", job.startTime.toString(QLatin1String(kTimeFormat))},
      {"DeleteWhenDone", FlagText(job.deleteWhenDone)},
      {"SystemRequired", FlagText(job.systemRequired)},
      {"Disabled", FlagText(job.disabled)},
      {"Account", job.account},
      {"Token", job.token},
  };
  QString text = QStringLiteral("# Orvex Start job, registered by jt\n");
  text += QLatin1String(kJobSection) + u'\n';
  for (const auto& [key, value] : entries) {
    text += QLatin1String(key) + u'=' + Escape(value) + u'\n';
  }
  text += QLatin1String(kSessionSection) + u'\n';
  // Only the value is escaped; the name is written as it stands and must hold neither "=" nor a
  // line break.
  for (const auto& [name, value] : job.session) text += name + u'=' + Escape(value) + u'\n';
  return text.toUtf8();
}

std::optional<JobFile> ParseJobFile(const QByteArray& text, QString* error) {
  QList<QPair<QString, QString>> jobValues;
  JobFile job;
  QString section;
  for (QString line : QString::fromUtf8(text).split(u'\n')) {
    // Accepts files with CRLF line ends. A carriage return that belongs to a value is not lost,
    // since it was written as \r.
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      section = line;
      continue;
    }
    // The first "=" divides the line, so a value may hold more of them: Parameters=a=b gives a=b.
    // Lines without one, or with nothing before it, are skipped.
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) continue;
    const QString key = line.left(equals);
    const QString value = Unescape(line.mid(equals + 1));
    if (section == QLatin1String(kJobSection)) {
      // Unknown keys are collected too, but nothing looks them up, so they do no more than take up
      // space.
      jobValues.append({key, value});
    } else if (section == QLatin1String(kSessionSection) && SessionVariableNames().contains(key)) {
      // Only what jt itself writes there: anything else (LD_PRELOAD, PATH) would reach the
      // started program's environment from a file.
      job.session.append({key, value});
    }
  }
  // Returns the first entry with the key, so a later duplicate has no effect.
  const auto value = [&](const char* key) -> std::optional<QString> {
    for (const auto& [k, v] : jobValues) {
      if (k == QLatin1String(key)) return v;
    }
    return std::nullopt;
  };
  // These keys must be present, though their values may be empty. Token is left out on purpose of
  // the check: without it the job is still read, with an empty token.
  const char* const required[] = {"Application",    "WorkingDirectory", "Parameters",
                                  "StartDate",      "StartTime",        "DeleteWhenDone",
                                  "SystemRequired", "Disabled",         "Account"};
  for (const char* key : required) {
    if (!value(key)) {
      *error = QStringLiteral("the job file has no %1 entry").arg(QLatin1String(key));
      return std::nullopt;
    }
  }
  job.application = *value("Application");
  job.workingDirectory = *value("WorkingDirectory");
  job.parameters = *value("Parameters");
  // Text that does not fit the format gives an invalid date or time, and the job is still returned
  // with it.
  job.startDate = QDate::fromString(*value("StartDate"), QLatin1String(kDateFormat));
  job.startTime = QTime::fromString(*value("StartTime"), QLatin1String(kTimeFormat));
  // Any text other than 1 counts as false here, whereas the job command line refuses such a flag.
  job.deleteWhenDone = *value("DeleteWhenDone") == u"1";
  job.systemRequired = *value("SystemRequired") == u"1";
  job.disabled = *value("Disabled") == u"1";
  job.account = *value("Account");
  job.token = value("Token").value_or(QString());
  return job;
}

bool WriteJobFile(const QString& path, const JobFile& job, QString* error) {
  // The job's name comes from the command line, and QSaveFile writes to a link's target: a link
  // of that name in the task folder would have the job written over whatever it points to.
  if (platform::files::IsLink(path)) {
    *error =
        QStringLiteral("cannot write the job file %1: a symbolic link is in its place").arg(path);
    return false;
  }
  QSaveFile file(path);
  // The steps run in order and stop at the first failure; without the commit, the file at the path
  // keeps its old content.
  if (!file.open(QIODevice::WriteOnly) || file.write(FormatJobFile(job)) < 0 || !file.commit()) {
    *error = QStringLiteral("cannot write the job file %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

std::optional<JobFile> ReadJobFile(const QString& path, QString* error) {
  // Only a regular file of a job's size: a pipe in the task folder must not hang the runner.
  const std::optional<QByteArray> content = platform::files::ReadAll(path, kMaxJobFileBytes);
  if (!content) {
    *error = QStringLiteral(
                 "cannot read the job file %1: no readable regular file of at most "
                 "%2 bytes")
                 .arg(path)
                 .arg(kMaxJobFileBytes);
    return std::nullopt;
  }
  return ParseJobFile(*content, error);
}

std::optional<QByteArray> JobFileBytes(const QString& path) {
  return platform::files::ReadAll(path, kMaxJobFileBytes, nullptr, platform::files::Links::Refuse);
}

void RestoreJobFile(const QString& path, const std::optional<QByteArray>& bytes) {
  // No bytes means there is no earlier content to put back, so the file now at the path is
  // removed.
  if (!bytes) {
    platform::files::Remove(path);
    return;
  }
  platform::files::WriteAll(path, *bytes, nullptr, platform::files::Links::Refuse);
}

}  // namespace orvex::jt
