#include "rules/scheduling/next_recordings_cache.h"

#include "rules/scheduling/task_inventory.h"

namespace orvex {

namespace {

constexpr int kStampDigits = 14;

// yyyyMMddHHmmss of a job name, as FindNextRecordings compares it.
QString Candidate(const QString& jobName) {
  const QString name = jobName.trimmed();
  return QLatin1String("20") + name.left(6) + name.mid(7, 6);
}

}  // namespace

const NextRecording& NextRecordingsCache::Update(const QStringList& jobList, std::uint64_t revision,
                                                 const QDateTime& now) {
  const QString minute = minuteStamp_.Of(now);
  const bool unchanged = computed_ && cacheable_ && revision == revision_ && minute >= from_ &&
                         (until_.isEmpty() || minute <= until_);
  if (unchanged) return next_;

  next_ = FindNextRecordings(jobList, now);
  computed_ = true;
  revision_ = revision;
  from_ = minute;
  until_.clear();
  // The clock counts only through which jobs are ahead (their 14 digits exceed the current 12,
  // that is their minute is not before the current one), also in choosing the names the
  // sorted copy keeps; so the answer moves only when a job that was ahead falls behind.
  cacheable_ = true;
  for (const QString& job : jobList) {
    const QString candidate = Candidate(job);
    if (candidate.size() != kStampDigits) {
      cacheable_ = false;
      break;
    }
    const QStringView jobMinute = QStringView(candidate).left(12);
    if (jobMinute >= QStringView(minute) && (until_.isEmpty() || jobMinute < QStringView(until_)))
      until_ = jobMinute.toString();
  }
  return next_;
}

}  // namespace orvex
