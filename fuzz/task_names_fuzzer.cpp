// Task and job file names: a name the job maker builds passes the name filter and gives back
// its stamp, channel and programme as the next recording; the filter takes exactly the names
// that start with a stamp; the next recordings of any job list come from its names.
#include <QDateTime>
#include <algorithm>

#include "core/task_stamp.h"
#include "fuzz_support.h"
#include "rules/recording/command_line.h"
#include "rules/scheduling/safe_file_name.h"
#include "rules/scheduling/task_inventory.h"

namespace orvex {
namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool StartsWithStamp(const QString& name) {
  if (name.size() < 13 || name[6] != u'_') return false;
  for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}) {
    if (!IsDigit(name[i])) return false;
  }
  return true;
}

QString WhenOf(const QDateTime& start) { return start.toString(QStringLiteral("dd.MM. HH:mm")); }

void CheckBuiltName(fuzz::Fields& in) {
  const QDate date(in.Number(2000, 2099), in.Number(1, 12), in.Number(1, 28));
  const QDateTime start(date, QTime(in.Number(0, 23), in.Number(0, 59)), Qt::UTC);
  const int source = in.Number(0, 2);
  const QString channel = ChannelText(source, in.Text());
  const QString programme = ProgrammeText(in.Text());
  const QString jobName = SafeFileName(TaskStamp(start) + QLatin1Char('~') + channel +
                                       QLatin1Char('~') + programme + QLatin1String(".job"));
  FUZZ_CHECK(IsTaskFileName(jobName), jobName);
  FUZZ_CHECK(IsTaskFileName(jobName.chopped(4) + QLatin1String(".inf")), jobName);
  for (const QChar c : QStringLiteral(" ,?*;%/\\:")) FUZZ_CHECK(!jobName.contains(c), jobName);

  const NextRecording ahead = FindNextRecordings({jobName}, start.addSecs(-60));
  FUZZ_CHECK(ahead[0].When == WhenOf(start), ahead[0].When);
  const bool plain = !channel.contains(u'~') && !programme.contains(u'~') &&
                     !SafeFileName(programme).contains(QLatin1String(".job"), Qt::CaseInsensitive);
  if (plain) {
    FUZZ_CHECK(ahead[0].Channel == SafeFileName(channel), ahead[0].Channel);
    FUZZ_CHECK(ahead[0].Programme == SafeFileName(programme), ahead[0].Programme);
  }
  for (int entry = 1; entry < 4; ++entry) FUZZ_CHECK(ahead[entry].When.isEmpty(), jobName);
  // Still next in its own minute, gone a minute later.
  FUZZ_CHECK(FindNextRecordings({jobName}, start)[0].When == WhenOf(start), jobName);
  FUZZ_CHECK(FindNextRecordings({jobName}, start.addSecs(60))[0].When.isEmpty(), jobName);
}

void CheckAnyNames(fuzz::Fields& in) {
  const QDateTime now(QDate(2005, 12, 24), QTime(19, 0), Qt::UTC);
  QStringList names;
  for (const QByteArray& bytes : in.Rest()) {
    const QString name = QString::fromUtf8(bytes);
    FUZZ_CHECK(IsTaskFileName(name) == StartsWithStamp(name), name);
    // The job list holds only names that pass the filter.
    if (IsTaskFileName(name)) names << name;
  }
  const NextRecording next = FindNextRecordings(names, now);
  for (const NextRecordingEntry& entry : next) {
    // A next job without "~" leaves its entry empty.
    if (entry.When.isEmpty()) {
      FUZZ_CHECK(entry.Channel.isEmpty() && entry.Programme.isEmpty(), entry.Channel);
      continue;
    }
    FUZZ_CHECK(entry.When.size() == 12, entry.When);
    // Some name of the list starts with the stamp shown and holds the channel after a "~".
    // When is dd.MM. HH:mm; the name holds MMdd_HHmm from its third character.
    const QString stampPart = entry.When.mid(3, 2) + entry.When.mid(0, 2) + QLatin1Char('_') +
                              entry.When.mid(7, 2) + entry.When.mid(10, 2);
    const bool found = std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
      const QString trimmed = name.trimmed();
      return trimmed.mid(2, 9) == stampPart && trimmed.contains(u'~') &&
             trimmed.contains(QLatin1Char('~') + entry.Channel);
    });
    FUZZ_CHECK(found, entry.When + QLatin1Char(' ') + entry.Channel);
  }
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvex::fuzz::Fields in(data, size);
  if (in.Flag()) {
    orvex::CheckBuiltName(in);
  } else {
    orvex::CheckAnyNames(in);
  }
  return 0;
}
