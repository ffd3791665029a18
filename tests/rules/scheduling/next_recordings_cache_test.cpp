#include "rules/scheduling/next_recordings_cache.h"

#include <gtest/gtest.h>

#include "rules/scheduling/task_inventory.h"

namespace orvex {
namespace {

QDateTime At(int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(2005, 12, day), QTime(hour, minute, second));
}

bool Same(const NextRecording& a, const NextRecording& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].When != b[i].When || a[i].Channel != b[i].Channel || a[i].Programme != b[i].Programme)
      return false;
  }
  return true;
}

const QStringList kJobs = {
    QStringLiteral("051224_201000~ARD~A.job"), QStringLiteral("051224_201000~News~B.job"),
    QStringLiteral("051224_201030~ZDF~C.job"), QStringLiteral("051224_201100~ARD~D.job"),
    QStringLiteral("051224_230000~ARD~E.job"), QStringLiteral("051225_000000~ARD~F.job"),
    QStringLiteral("051224_201000.job"),
};

// Every minute and some seconds of an evening, forward: the cache answers as a fresh
// computation does, also across the starts of the jobs and after the last one.
TEST(NextRecordingsCache, AnswersAsAFreshComputationWhileTheClockRuns) {
  NextRecordingsCache cache;
  for (QDateTime now = At(24, 19, 58); now <= At(25, 0, 3); now = now.addSecs(20)) {
    SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
    EXPECT_TRUE(Same(cache.Update(kJobs, 1, now), FindNextRecordings(kJobs, now)));
  }
}

// More jobs than the sorted copy holds, most of them long past: whichever names the copy keeps,
// the cache must follow a fresh computation.
TEST(NextRecordingsCache, AnswersAsAFreshComputationWithMoreJobsThanTheCopyHolds) {
  QStringList jobs;
  const QDateTime past(QDate(2005, 1, 1), QTime(0, 0));
  for (int i = 0; i < kNextRecordingScratchNames + 75; ++i) {
    jobs << past.addSecs(i * 600).toString(QStringLiteral("yyMMdd_HHmm00")) +
                QStringLiteral("~ARD~Past.job");
  }
  jobs << QStringLiteral("051224_201000~ARD~A.job") << QStringLiteral("051224_203000~ARD~B.job")
       << QStringLiteral("051225_000000~ARD~C.job");
  NextRecordingsCache cache;
  for (QDateTime now = At(24, 20, 0); now <= At(25, 0, 2); now = now.addSecs(30)) {
    SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
    EXPECT_TRUE(Same(cache.Update(jobs, 1, now), FindNextRecordings(jobs, now)));
  }
}

TEST(NextRecordingsCache, AnswersAgainWhenTheListChangesOrTheClockGoesBack) {
  struct Step {
    QStringList jobs;
    std::uint64_t revision;
    QDateTime now;
  };
  const QStringList fewer = kJobs.mid(3);
  const QStringList none;
  NextRecordingsCache cache;
  for (const Step& step : {Step{kJobs, 1, At(24, 20, 12)}, Step{kJobs, 1, At(24, 20, 5)},
                           Step{fewer, 2, At(24, 20, 5)}, Step{none, 3, At(24, 20, 5)},
                           Step{kJobs, 4, At(24, 20, 5)}, Step{kJobs, 4, At(24, 18, 0)},
                           Step{kJobs, 4, At(26, 0, 0)}, Step{fewer, 5, At(24, 23, 0)}}) {
    SCOPED_TRACE(step.now.toString(Qt::ISODate).toStdString());
    EXPECT_TRUE(Same(cache.Update(step.jobs, step.revision, step.now),
                     FindNextRecordings(step.jobs, step.now)));
  }
}

TEST(NextRecordingsCache, KeepsItsAnswerWhileNeitherTheListNorAJobsStartChanges) {
  NextRecordingsCache cache;
  const QStringList named = kJobs.mid(0, 6);
  const NextRecording first = cache.Update(named, 7, At(24, 19, 0));
  // The same revision: the list is taken as unchanged, the answer is the one kept.
  const NextRecording kept = cache.Update({}, 7, At(24, 20, 10, 59));
  EXPECT_TRUE(Same(kept, first));
  EXPECT_EQ(kept[0].When, QStringLiteral("24.12. 20:10"));
}

}  // namespace
}  // namespace orvex
