// The main timer's job listing as the windows run it: the job list box lbTasks refreshed from
// the task folder and the next recordings taken from it, every second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/fake/fake_platform.h"
#include "program/program.h"
#include "windows/app/startup.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace {

using namespace orvex;

QString JobName(int i) {
  const QDateTime when = QDateTime(QDate(2005, 12, 24), QTime(0, 0)).addSecs(600LL * i);
  return when.toString(QStringLiteral("yyMMdd_HHmmss")) + QStringLiteral("~News~Film.job");
}

struct Windows {
  // The comma expression in the initialiser of fakes creates the program folder before the fake
  // platform is given its path. Job files and clock are set up before the windows load, so loading
  // already meets both.
  explicit Windows(int jobs)
      : programFolder(temp.filePath(QStringLiteral("program"))),
        systemFolder(temp.filePath(QStringLiteral("system"))),
        fakes((QDir().mkpath(programFolder), programFolder), systemFolder),
        program(std::make_unique<Program>(fakes.services())) {
    QDir().mkpath(program->paths.TaskFolder());
    for (int i = 0; i < jobs; ++i) {
      // Creating the file is enough: it stays empty, as the listing is about names.
      QFile file(program->paths.TaskFolder() + JobName(i));
      if (!file.open(QIODevice::WriteOnly)) std::abort();
    }
    fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 0)));
    LoadWindows(*program, windows);
  }
  // The flag is raised first, so any teardown code that reads it sees a program that is quitting;
  // the windows then go while the program still exists.
  ~Windows() {
    program->app.AppQuitting = true;
    windows = {};
  }

  // Declaration order matters: the paths are derived from temp and the program uses the services
  // of fakes. Destruction runs backwards, so the folder is removed last.
  QTemporaryDir temp;
  QString programFolder;
  QString systemFolder;
  platform::FakePlatform fakes;
  std::unique_ptr<Program> program;
  LoadedWindows windows;
};

void BM_MainTimerJobListing(benchmark::State& state) {
  Windows windows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The listing must come first, since the search works on the jobs it leaves in the program.
    ReadTaskJobs(*windows.program);
    FindNextRecordings(*windows.program);
    benchmark::DoNotOptimize(windows.program->scheduling.nextRecording);
  }
}
BENCHMARK(BM_MainTimerJobListing)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when QApplication is constructed, so this has to be set before.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
