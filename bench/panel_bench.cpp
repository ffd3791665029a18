// One refresh of the front panel as the main timer runs it: the status screen and the big clock,
// on the parallel-port path (its delays are busy waits on the real counter, against a port that
// only counts) and on the emulated panel with its window's repaint. The parallel-port cases
// report their time as a ratio to the sum of the delays the controller requires.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "platform/emulated_front_panel.h"
#include "platform/fake/fake_platform.h"
#include "platform/linux/system_clock.h"
#include "program/program.h"
#include "rules/panel/big_clock.h"
#include "widgets/emulated_panel_view.h"
#include "windows/panel/front_panel.h"

namespace {

using namespace orvex;

// A parallel port that only counts what is written to it.
class CountingPort final : public platform::PortIo {
 public:
  bool Available() const override { return true; }
  void WritePort(std::uint32_t, std::uint8_t) override { ++writes; }
  std::uint8_t ReadPort(std::uint32_t) override { return 127; }
  bool NeedsTransferDelays(std::uint32_t) const override { return true; }
  long writes = 0;
};

// The controller's required waits: 0.8 ms after a command, 0.05 ms after a character.
constexpr double kCommandSeconds = 0.0008;
constexpr double kCharacterSeconds = 0.00005;
// Four cursor commands and 80 characters; the clock adds 8 generator commands and 64 bytes.
constexpr double kStatusRequired = 4 * kCommandSeconds + 80 * kCharacterSeconds;
constexpr double kClockRequired = kStatusRequired + 8 * kCommandSeconds + 64 * kCharacterSeconds;

struct Panel {
  explicit Panel(bool emulated)
      : programFolder(temp.filePath(QStringLiteral("program"))),
        fakes((QDir().mkpath(programFolder), programFolder), temp.filePath(QStringLiteral("s"))),
        services(emulated ? fakes.services()
                          : fakes.ServicesWith({.clock = &realClock, .port = &counting})),
        program(std::make_unique<Program>(services)) {
    program->app.PerfFrequency = *services.clock.PerfFrequency();
    program->panel.BigDigitGlyphs = BuildBigDigitGlyphs();
    program->options.IdleClock.Bind([this] { return idleClock; });
    program->options.Channel.Bind([] { return QStringLiteral("News"); });
    program->panel.lcd.LcdInit(QStringLiteral("378"), true);
    // As in the running program: no log of the writes.
    fakes.panel.KeepWriteLog(false);
    if (emulated) {
      view = std::make_unique<EmulatedPanelView>(fakes.panel);
      view->show();
      // A hidden view would skip its paint and flatter the figure.
      if (!view->isVisible()) std::abort();
    }
  }

  void Refresh() {
    ShowStatusScreen(*program);
    if (view) view->repaint();
  }

  QTemporaryDir temp;
  QString programFolder;
  platform::FakePlatform fakes;
  platform::SystemClock realClock;
  CountingPort counting;
  platform::Services services;
  std::unique_ptr<Program> program;
  std::unique_ptr<EmulatedPanelView> view;
  bool idleClock = false;
};

void ParallelPortRefresh(benchmark::State& state, bool clock, double required) {
  Panel panel(false);
  panel.idleClock = clock;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    panel.Refresh();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ratio_to_required_delays"] =
      seconds / static_cast<double>(state.iterations()) / required;
}

void BM_StatusScreenOnParallelPort(benchmark::State& state) {
  ParallelPortRefresh(state, false, kStatusRequired);
}
BENCHMARK(BM_StatusScreenOnParallelPort)->Unit(benchmark::kMillisecond);

void BM_BigClockOnParallelPort(benchmark::State& state) {
  ParallelPortRefresh(state, true, kClockRequired);
}
BENCHMARK(BM_BigClockOnParallelPort)->Unit(benchmark::kMillisecond);

void EmulatedRefresh(benchmark::State& state, bool clock) {
  Panel panel(true);
  panel.idleClock = clock;
  for (auto _ : state) {
    panel.Refresh();
    // The clock moves on, so every refresh changes what the display holds.
    panel.fakes.clock.AdvanceSeconds(1);
  }
}

void BM_StatusScreenOnEmulatedPanel(benchmark::State& state) { EmulatedRefresh(state, false); }
BENCHMARK(BM_StatusScreenOnEmulatedPanel)->Unit(benchmark::kMicrosecond);

void BM_BigClockOnEmulatedPanel(benchmark::State& state) { EmulatedRefresh(state, true); }
BENCHMARK(BM_BigClockOnEmulatedPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
