// The favourites list rebuilt as the window does it: the export file read, 256 tasks matched,
// the rows made, sorted and shown, the overlap icons set, and the media player's placeholder
// files cleared and written again in a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/fake/fake_platform.h"
#include "program/program.h"
#include "rules/scheduling/task_info_file.h"
#include "windows/app/startup.h"
#include "windows/guide/favourites_list.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace {

using namespace orvex;

constexpr int kTasks = 256;
const QDateTime kNow(QDate(2005, 12, 24), QTime(19, 0));

void Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::abort();
  file.write(content);
}

// A favourite every 10 minutes from yesterday on, on one of three channels.
QDateTime FavouriteStart(int i) { return kNow.addDays(-1).addSecs(600LL * i); }
QString Channel(int i) {
  static const QStringList channels{"News", "Sport 1", "Movies"};
  return channels[i % 3];
}

QByteArray ExportFile(int favourites) {
  QByteArray content;
  for (int i = 0; i < favourites; ++i) {
    const QDateTime start = FavouriteStart(i);
    content += "\"Programme " + QByteArray::number(i) + ", part 1\"," + Channel(i).toUtf8() + "," +
               start.toString("dd.MM.yyyy").toUtf8() + "," + start.toString("HH:mm").toUtf8() +
               ",45\r\n";
  }
  return content;
}

// Tasks for every other favourite, half made in the main window.
QStringList InfoLines(int i, const QString& stem) {
  const QDateTime start = FavouriteStart(2 * i);
  const QDateTime end = start.addSecs(2700);
  return {"-p" + Channel(2 * i) + " -limit:2700",
          "0",
          "0",
          "0",
          "Programme_" + QString::number(2 * i),
          "0",
          "0",
          "",
          start.toString("yyyy"),
          start.toString("MM"),
          start.toString("dd"),
          start.toString("HH"),
          start.toString("mm"),
          start.toString("HH:mm"),
          "2700",
          start.toString("yyMMdd_HHmmss") + "~" + Channel(2 * i),
          stem + ".job",
          "(default)",
          "(unused)",
          start.toString("yyyy-MM-dd"),
          start.toString("HH:mm"),
          end.toString("yyyy-MM-dd"),
          end.toString("HH:mm"),
          i % 2 == 0 ? "0" : "-1",
          "2700",
          "0"};
}

struct Windows {
  explicit Windows(int favourites)
      : programFolder(temp.filePath(QStringLiteral("program"))),
        systemFolder(temp.filePath(QStringLiteral("system"))),
        mvpFolder(temp.filePath(QStringLiteral("mvp"))),
        fakes((QDir().mkpath(programFolder), programFolder), systemFolder),
        program(std::make_unique<Program>(fakes.services())) {
    QDir().mkpath(program->paths.TaskFolder());
    QDir().mkpath(program->paths.InfoFolder);
    QDir().mkpath(mvpFolder);
    Write(program->paths.SettingsFile,
          "[Settings]\r\nMediaMVP=1\r\nMediaMVP_DT=1\r\nPathMediaMVP=" + mvpFolder.toUtf8() +
              "\r\n");
    Write(program->paths.InProgramFolder("CfFavExport.txt"), ExportFile(favourites));
    for (int i = 0; i < kTasks; ++i) {
      const QString stem = FavouriteStart(2 * i).toString("yyMMdd_HHmmss") + "~" +
                           Channel(2 * i) + "~Programme_" + QString::number(2 * i);
      Write(program->paths.InfoFolder + "/" + stem + ".inf",
            TaskInfoFileContent(InfoLines(i, stem)));
      Write(program->paths.TaskFolder() + stem + ".job", "job");
    }
    fakes.clock.Set(kNow);
    LoadWindows(*program, windows);
    ReadTaskInfos(*program);
  }
  ~Windows() {
    program->AppQuitting = true;
    windows = {};
  }

  QTemporaryDir temp;
  QString programFolder;
  QString systemFolder;
  QString mvpFolder;
  platform::FakePlatform fakes;
  std::unique_ptr<Program> program;
  LoadedWindows windows;
};

// A rebuild over the placeholders of the one before, as the timer-free refreshes do it.
void BM_FillFavList(benchmark::State& state) {
  Windows windows(static_cast<int>(state.range(0)));
  // The first rebuild writes every placeholder; the timed ones find them in place.
  FillFavList(*windows.program);
  for (auto _ : state) FillFavList(*windows.program);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillFavList)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Every placeholder is new: the first rebuild, or one after the guide moved on a day.
void BM_FillFavListAllPlaceholdersNew(benchmark::State& state) {
  Windows windows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    QDir(windows.mvpFolder).removeRecursively();
    QDir().mkpath(windows.mvpFolder);
    state.ResumeTiming();
    FillFavList(*windows.program);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillFavListAllPlaceholdersNew)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
