/*
 * Parses one job command line into a JobCommand by walking its fixed separators from left to
 * right. ParseJobCommandLine moves a LineCursor along the line, and each step takes the text in
 * front of the next separator, so a value is examined only once the piece behind it has been
 * found. The small helpers convert flags, dates and times, and JobNameProblem judges the name
 * last. The first mismatch ends the parse through Refuse, which gives a reason and no command.
 */
#include "job_command_line.h"

#include <QRegularExpression>

#include "common/quoting.h"

namespace orvex::jt {

namespace {

// Compared with the UTF-8 length, not the character count: 128 two-byte letters make 256 bytes and
// are refused.
constexpr int kMaxFileNameBytes = 255;

// The text between two fixed pieces of the line. Separators are searched from the end of the
// previous one, so a value ends where the next piece starts; quoted values may thus hold
// blanks and even quotes.
class LineCursor {
 public:
  explicit LineCursor(const QString& line) : line_(line) {}

  bool Start(const QRegularExpression& head) {
    // Anchored at offset 0, so unexpected text before the head refuses the line instead of being
    // skipped.
    const auto match = head.match(line_, 0, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch()) return false;
    pos_ = match.capturedEnd();
    return true;
  }

  // Takes the value up to the next separator; false when the separator is missing.
  bool TakeUntil(const QRegularExpression& separator, QString* value) {
    // On a match the cursor lands behind the separator; without one, neither the cursor nor the
    // value changes.
    const auto match = separator.match(line_, pos_);
    if (!match.hasMatch()) return false;
    *value = line_.mid(pos_, match.capturedStart() - pos_);
    pos_ = match.capturedEnd();
    return true;
  }

  // Like TakeUntil, but up to the last separator: the password is free text and may itself
  // contain what looks like the next piece, while job names never contain blanks.
  bool TakeUntilLast(const QRegularExpression& separator, QString* value) {
    // For a" /saj b" /saj Job the value is a" /saj b, and Job is left for Rest().
    auto it = separator.globalMatch(line_, pos_);
    QRegularExpressionMatch last;
    while (it.hasNext()) last = it.next();
    if (!last.hasMatch()) return false;
    *value = line_.mid(pos_, last.capturedStart() - pos_);
    pos_ = last.capturedEnd();
    return true;
  }

  QString Rest() const { return line_.mid(pos_); }

 private:
  // Only a reference is held, so the line must outlive the cursor.
  const QString& line_;
  qsizetype pos_ = 0;
};

QRegularExpression Pattern(const char* pattern) {
  return QRegularExpression(QString::fromLatin1(pattern));
}

ParsedJobCommand Refuse(const QString& why) { return {std::nullopt, why}; }

QString Missing(const char* piece) {
  return QStringLiteral("the job command line lacks %1 where it belongs")
      .arg(QString::fromLatin1(piece));
}

// Nothing stands for text that is neither 0 nor 1, which keeps a malformed flag apart from a false
// one.
std::optional<bool> Flag(const QString& text) {
  if (text == u"1") return true;
  if (text == u"0") return false;
  return std::nullopt;
}

std::optional<QDate> StartDate(const QString& text) {
  static const QRegularExpression format = Pattern(R"(^(\d\d)/(\d\d)/(\d\d\d\d)$)");
  const auto match = format.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // The captures are month, day and year: 12/24/2005 becomes QDate(2005, 12, 24). 02/30/2005 fits
  // the pattern too, and isValid() turns it down.
  const QDate date(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::optional<QTime> StartTime(const QString& text) {
  static const QRegularExpression format = Pattern(R"(^(\d\d):(\d\d)$)");
  const auto match = format.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
  // The pattern lets 24:00 through, but it is no valid QTime.
  if (!time.isValid()) return std::nullopt;
  return time;
}

// Pieces out of place may put the password where a date was expected, so only text that
// cannot be anything but a mistyped date or time is repeated back.
QString Echo(const QString& text) {
  static const QRegularExpression harmless = Pattern(R"(^[0-9/:]{1,10}$)");
  if (!harmless.match(text).hasMatch()) return {};
  // The trailing blank belongs to the result, so that the messages built as "startdate %1is not"
  // read correctly with or without the echoed text.
  return QStringLiteral("\"%1\" ").arg(text);
}

}  // namespace

// An empty result means the name can be used. Refusing "/" and a leading "." also rules out "."
// and "..", which would lead out of the folder.
QString JobNameProblem(const QString& jobName) {
  if (jobName.isEmpty()) return QStringLiteral("the job name is empty");
  if (jobName.contains(u'/')) return QStringLiteral("the job name contains \"/\"");
  if (jobName.startsWith(u'.')) return QStringLiteral("the job name starts with \".\"");
  if (tools::HasControlCharacter(jobName)) {
    return QStringLiteral("the job name contains a control character");
  }
  if (jobName.toUtf8().size() > kMaxFileNameBytes) {
    return QStringLiteral("the job name is longer than a file name may be");
  }
  return {};
}

ParsedJobCommand ParseJobCommandLine(const QString& line) {
  // The closing quote of a quoted value belongs to the separator that follows it, which is why
  // several patterns begin with one. Only the optional jt or jt.exe ignores case; the keywords
  // must match exactly. Blanks before the second /sj are optional.
  static const QRegularExpression head =
      Pattern(R"([ \t]*(?:(?i:jt(?:\.exe)?)[ \t]+)?/sj[ \t]+applicationname=")");
  static const QRegularExpression workingDirectory =
      Pattern(R"("[ \t]*/sj[ \t]+workingdirectory=")");
  static const QRegularExpression parameters = Pattern(R"("[ \t]+parameters=")");
  static const QRegularExpression deleteWhenDone = Pattern(R"("[ \t]+DeleteWhenDone=)");
  static const QRegularExpression systemRequired = Pattern(R"([ \t]+SystemRequired=)");
  static const QRegularExpression disabled = Pattern(R"([ \t]+/ctj[ \t]+disabled=)");
  static const QRegularExpression type = Pattern(R"([ \t]+type=)");
  static const QRegularExpression startDate = Pattern(R"([ \t]+startdate=)");
  static const QRegularExpression startTime = Pattern(R"([ \t]+starttime=)");
  static const QRegularExpression account = Pattern(R"([ \t]+/sc[ \t]+")");
  static const QRegularExpression password = Pattern(R"("[ \t]+")");
  static const QRegularExpression jobName = Pattern(R"("[ \t]+/saj(?:[ \t]+|$))");

  // Values are taken as they stand, so a line break inside one would otherwise end up in the job.
  if (line.contains(u'\n') || line.contains(u'\r')) {
    return Refuse(QStringLiteral("the job command line must be one line"));
  }
  LineCursor cursor(line);
  if (!cursor.Start(head)) return Refuse(Missing("a leading /sj applicationname=\"...\""));

  JobCommand job;
  QString text;
  if (!cursor.TakeUntil(workingDirectory, &job.application)) {
    return Refuse(Missing("/sj workingdirectory=\"...\""));
  }
  if (job.application.isEmpty()) return Refuse(QStringLiteral("the application name is empty"));
  if (!cursor.TakeUntil(parameters, &job.workingDirectory)) {
    return Refuse(Missing("parameters=\"...\""));
  }
  if (!cursor.TakeUntil(deleteWhenDone, &job.parameters)) {
    return Refuse(Missing("DeleteWhenDone="));
  }

  // A flag's value ends where the next piece begins: the value of DeleteWhenDone is the text
  // before SystemRequired=. A missing piece is therefore reported under nextName, and a bad value
  // under name.
  struct FlagPiece {
    const QRegularExpression& next;
    const char* nextName;
    const char* name;
    bool* value;
  };
  // The entries must keep the order of the line, since the cursor only moves forward.
  const FlagPiece flags[] = {
      {systemRequired, "SystemRequired=", "DeleteWhenDone", &job.deleteWhenDone},
      {disabled, "/ctj disabled=", "SystemRequired", &job.systemRequired},
      {type, "type=once", "disabled", &job.disabled},
  };
  for (const FlagPiece& flag : flags) {
    if (!cursor.TakeUntil(flag.next, &text)) return Refuse(Missing(flag.nextName));
    const auto value = Flag(text);
    if (!value) return Refuse(QStringLiteral("%1 must be 0 or 1").arg(QLatin1String(flag.name)));
    *flag.value = *value;
  }

  // The text taken here is the value of type=, because startdate= is what ends it. The next two
  // steps are shifted in the same way: the one for starttime= yields the date and the one for the
  // account yields the time.
  if (!cursor.TakeUntil(startDate, &text)) return Refuse(Missing("startdate="));
  if (text != u"once") return Refuse(QStringLiteral("only type=once jobs are supported"));
  if (!cursor.TakeUntil(startTime, &text)) return Refuse(Missing("starttime="));
  const auto date = StartDate(text);
  if (!date) {
    return Refuse(QStringLiteral("startdate %1is not a valid date MM/DD/YYYY").arg(Echo(text)));
  }
  job.startDate = *date;
  if (!cursor.TakeUntil(account, &text)) return Refuse(Missing("/sc \"ACCOUNT\" \"PASSWORD\""));
  const auto time = StartTime(text);
  if (!time) {
    return Refuse(QStringLiteral("starttime %1is not a valid time HH:MM").arg(Echo(text)));
  }
  job.startTime = *time;

  if (!cursor.TakeUntil(password, &job.account)) {
    return Refuse(Missing("the quoted password after the account"));
  }
  if (!cursor.TakeUntilLast(jobName, &job.password)) return Refuse(Missing("/saj JOBNAME"));
  // A line that ends right after /saj still matches the separator, so it is refused for its empty
  // job name and not for a missing piece.
  job.jobName = cursor.Rest().trimmed();
  if (const QString problem = JobNameProblem(job.jobName); !problem.isEmpty()) {
    return Refuse(problem);
  }
  return {std::move(job), {}};
}

}  // namespace orvex::jt
