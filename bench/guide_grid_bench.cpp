// The TV guide on a two-week guide of fifty channels: reading the guide into the window, the
// first paint of the day grid, and scrolling the grid across a whole day. The scroll reports
// the slowest frame by the wall clock and by the CPU time the frame took (goal: none slower
// than 16 ms, one frame at 60 Hz; on a busy machine the wall clock also counts the waits for a
// CPU, the CPU time does not). Runs offscreen unless QT_QPA_PLATFORM says otherwise:
//   build/bench/guide_grid_bench [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "guide_grid.h"
#include "guide_import.h"
#include "guide_window.h"
#include "platform/linux/system_clock.h"
#include "sample_guide.h"

namespace {

using orvex::guide::GuideGrid;
using orvex::guide::GuideWindow;

// The guide every benchmark reads: fourteen days of fifty channels from the current hour on.
struct BenchGuide {
  QTemporaryDir folder;
  orvex::platform::SystemClock clock;

  BenchGuide() {
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    orvex::cffav::WriteSampleGuide(xml, QDateTime::currentDateTime(), {14, 50});
    xml.seek(0);
    orvex::cffav::ImportCounts counts;
    QString error;
    if (!orvex::cffav::ImportXmltv(xml, folder.path(), &counts, &error)) {
      std::fprintf(stderr, "guide_grid_bench: %s\n", qPrintable(error));
      std::exit(1);
    }
    std::fprintf(stderr, "guide_grid_bench: %lld programmes on 50 channels, 14 days\n",
                 static_cast<long long>(counts.Stored()));
  }

  orvex::guide::GuideEnvironment Environment() {
    orvex::guide::GuideEnvironment environment;
    environment.guideFolder = folder.path();
    environment.clock = &clock;
    environment.tell = [](QWidget*, const QString& text) {
      std::fprintf(stderr, "guide_grid_bench: %s\n", qPrintable(text));
    };
    return environment;
  }
};

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

BenchGuide& Guide() {
  static BenchGuide guide;
  return guide;
}

// From nothing to the painted window: reading today's programmes, the models, the grid's first
// frame (the other days are read after it).
void BM_GuideFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    GuideWindow window(Guide().Environment());
    window.show();
    window.gridDay->viewport()->repaint();
    benchmark::DoNotOptimize(window.gridDay->Selected());
  }
}
BENCHMARK(BM_GuideFirstPaint)->Unit(benchmark::kMillisecond);

// The day from midnight to midnight, a quarter of an hour a frame, each frame painted at once;
// the counters tell the slowest frame and the mean.
void BM_GuideScrollDay(benchmark::State& state) {
  GuideWindow window(Guide().Environment());
  window.resize(1280, 900);
  window.show();
  while (!window.HoldsWholeGuide()) QApplication::processEvents();
  GuideGrid& grid = *window.gridDay;
  QScrollBar& bar = *grid.horizontalScrollBar();
  const int step = 15 * GuideGrid::kPixelsPerMinute;
  double slowest = 0;
  double slowestCpu = 0;
  double total = 0;
  double totalCpu = 0;
  qint64 frames = 0;
  for (auto _ : state) {
    for (int value = 0; value <= bar.maximum(); value += step) {
      bar.setValue(value);
      QElapsedTimer timer;
      timer.start();
      const double cpuBefore = ThreadCpuMs();
      grid.viewport()->repaint();
      const double cpu = ThreadCpuMs() - cpuBefore;
      const double ms = timer.nsecsElapsed() / 1e6;
      slowest = std::max(slowest, ms);
      slowestCpu = std::max(slowestCpu, cpu);
      total += ms;
      totalCpu += cpu;
      ++frames;
    }
  }
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["slowest_frame_cpu_ms"] = slowestCpu;
  state.counters["mean_frame_ms"] = frames ? total / frames : 0;
  state.counters["mean_frame_cpu_ms"] = frames ? totalCpu / frames : 0;
  state.counters["frames"] = double(frames);
}
BENCHMARK(BM_GuideScrollDay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Guide();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
