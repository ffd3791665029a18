// The task inventory as the main timer runs it every second, and the reading of the info
// folder after every change of the tasks.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "rules/scheduling/task_info_file.h"
#include "rules/scheduling/task_inventory.h"

namespace {

using namespace orvex;

// Stamps lie ten minutes apart from midnight: 0 gives 051224_000000 and 114 gives 051224_190000.
// Sorted as text they stay in time order.
QString Stamp(int i) {
  const QDateTime when = QDateTime(QDate(2005, 12, 24), QTime(0, 0)).addSecs(600LL * i);
  return when.toString(QStringLiteral("yyMMdd_HHmmss"));
}

// A failed open aborts the run, so no figure comes from a folder with files missing. The QFile
// destructor flushes and closes.
void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::abort();
  file.write(content);
}

// The lines carry no keys, so their order counts. Only those built from the stamp vary with i;
// start and end stay 20:10 and 20:55, the 2700 seconds of the limit.
QByteArray InfoFile(int i) {
  QStringList lines;
  lines << QStringLiteral("-pNews -limit:2700 -profile:DVD -startr:/rec/%1~News~Film.mpg")
               .arg(Stamp(i))
        << "1"
        << "0"
        << "7"
        << "Film"
        << "05"
        << "10"
        << ""
        << "2005"
        << "12"
        << "24"
        << "20"
        << "15"
        << "20:10"
        << "2700" << Stamp(i) + QStringLiteral("~News")
        << Stamp(i) + QStringLiteral("~News~Film.job") << "DVD"
        << "(unused)"
        << "2005-12-24"
        << "20:10"
        << "2005-12-24"
        << "20:55"
        << "-1"
        << "1800"
        << "0";
  return TaskInfoFileContent(lines);
}

// Job files in listing order, with a few files of others beside them.
void BM_ReadTaskJobsAndFindNextRecordings(benchmark::State& state) {
  QTemporaryDir tasks;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    WriteFile(tasks.filePath(Stamp(i) + QStringLiteral("~News~Film.job")), "job");
  }
  // One stray has the job extension but no stamp, the other neither; count leaves both out.
  WriteFile(tasks.filePath(QStringLiteral("Backup.job")), "job");
  WriteFile(tasks.filePath(QStringLiteral("desktop.ini")), "");
  const QString folder = tasks.path() + QLatin1Char('/');
  // With 10 or 100 jobs every stamp lies before this moment, the hundredth being 16:30; only 1000
  // jobs reach past it, to 30 December 22:30.
  const QDateTime now(QDate(2005, 12, 24), QTime(19, 0));
  for (auto _ : state) {
    const QStringList jobs = ReadTaskJobs(folder);
    NextRecording next = FindNextRecordings(jobs, now);
    benchmark::DoNotOptimize(next);
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_ReadTaskJobsAndFindNextRecordings)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_FindNextRecordings(benchmark::State& state) {
  QStringList jobs;
  const int count = static_cast<int>(state.range(0));
  // Runs from count - 1 down to 0, so the latest job comes first. No folder is read, which leaves
  // the search alone in the figure.
  for (int i = count; i-- > 0;) jobs << Stamp(i) + QStringLiteral("~News~Film.job");
  const QDateTime now(QDate(2005, 12, 24), QTime(19, 0));
  for (auto _ : state) {
    NextRecording next = FindNextRecordings(jobs, now);
    benchmark::DoNotOptimize(next);
  }
}
BENCHMARK(BM_FindNextRecordings)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReadTaskInfos(benchmark::State& state) {
  QTemporaryDir inf;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    WriteFile(inf.filePath(Stamp(i) + QStringLiteral("~News~Film.inf")), InfoFile(i));
  }
  // One table serves all iterations, so each read after the first meets whatever the one before
  // left in it.
  TaskTable table;
  for (auto _ : state) {
    QStringList infoList = ReadTaskInfos(inf.path(), table);
    benchmark::DoNotOptimize(infoList);
  }
}
BENCHMARK(BM_ReadTaskInfos)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
