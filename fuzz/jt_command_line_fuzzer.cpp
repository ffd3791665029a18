// jt's command line: the line the program writes parses back to its parts, and a refused line
// never repeats the password or a piece of it, however the line was damaged.
#include <QDate>
#include <QTime>

#include "fuzz_support.h"
#include "job_command_line.h"

namespace orvex {
namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

bool HasAny(const QString& text, const QString& characters) {
  return std::any_of(characters.cbegin(), characters.cend(),
                     [&](QChar c) { return text.contains(c); });
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex;
  fuzz::Fields in(data, size);
  const QString application = in.Text();
  const QString folder = in.Text();
  const QString parameters = in.Text();
  const QString account = in.Text();
  const QString password = in.Text();
  const QString jobName = in.Text();
  const QDate date(in.Number(2000, 2099), in.Number(1, 12), in.Number(1, 28));
  const QTime time(in.Number(0, 23), in.Number(0, 59));
  const bool deleteWhenDone = in.Flag();
  // Damage outside the password: a piece of the line cut out, a text put in, or both.
  const int damage = in.Number(0, 3);
  const int at = in.Number(0, 1000);
  const int length = in.Number(0, 40);
  const int insertAt = in.Number(0, 1000);
  const QString inserted = in.Text();

  // As the program builds it: no blank before the second "/sj".
  const QString head = QLatin1String("jt.exe /sj applicationname=") + Quoted(application) +
                       QLatin1String("/sj workingdirectory=") + Quoted(folder) +
                       QLatin1String(" parameters=") + Quoted(parameters) +
                       QLatin1String(" DeleteWhenDone=") + QLatin1Char(deleteWhenDone ? '1' : '0') +
                       QLatin1String(" SystemRequired=1 /ctj disabled=0 type=once startdate=") +
                       date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1String(" starttime=") +
                       time.toString(QStringLiteral("HH:mm")) + QLatin1String(" /sc ") +
                       Quoted(account) + QLatin1Char(' ');
  QString before = head;
  QString after = QLatin1String(" /saj ") + jobName;
  const auto pick = [&](int where) -> QString& { return where % 2 == 0 ? before : after; };
  if (damage & 1) {
    QString& part = pick(at);
    part.remove(part.isEmpty() ? 0 : at % part.size(), length);
  }
  if (damage & 2) {
    QString& part = pick(insertAt);
    part.insert(part.isEmpty() ? 0 : insertAt % (part.size() + 1), inserted);
  }
  const QString line = before + Quoted(password) + after;

  const jt::ParsedJobCommand parsed = jt::ParseJobCommandLine(line);
  FUZZ_CHECK(parsed.command.has_value() == parsed.error.isEmpty(), parsed.error);
  if (!parsed.command) {
    // No character of the password that neither the rest of the line nor any message text
    // holds may turn up in the refusal: not the password, nor a piece of it.
    const QString rest = before + after;
    for (const QChar c : password) {
      const bool telling = !c.isLetterOrNumber() && !c.isSpace() &&
                           !QStringLiteral("\"/=.:()").contains(c) && !rest.contains(c);
      if (telling) FUZZ_CHECK(!parsed.error.contains(c), parsed.error + u'\n' + line);
    }
    // A mistyped date or time is the only text a message repeats, in quotes.
    if (!password.isEmpty() && !rest.contains(password))
      FUZZ_CHECK(!parsed.error.contains(QLatin1Char('"') + password + QLatin1String("\" ")),
                 parsed.error + u'\n' + line);
    return 0;
  }
  FUZZ_CHECK(jt::JobNameProblem(parsed.command->jobName).isEmpty(), parsed.command->jobName);
  FUZZ_CHECK(!parsed.command->application.isEmpty(), line);

  const bool clean =
      damage == 0 &&
      !HasAny(application + folder + parameters + account, QStringLiteral("\"\r\n")) &&
      !HasAny(password, QStringLiteral("\r\n")) && !HasAny(jobName, QStringLiteral(" \t")) &&
      jobName == jobName.trimmed() && !application.isEmpty() &&
      jt::JobNameProblem(jobName).isEmpty();
  if (clean) {
    const jt::JobCommand& c = *parsed.command;
    FUZZ_CHECK(c.application == application && c.workingDirectory == folder &&
                   c.parameters == parameters && c.account == account && c.password == password &&
                   c.jobName == jobName,
               line);
    FUZZ_CHECK(c.startDate == date && c.startTime == time && c.deleteWhenDone == deleteWhenDone &&
                   c.systemRequired && !c.disabled,
               line);
  }
  return 0;
}
