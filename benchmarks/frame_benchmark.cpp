// In-process costs of one frame of play on the headless host, each beside
// the baseline it is reported against. Run through
// tools/measure_performance.sh frame, which prints the ratios.
#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "benchmarks/busy_scene.h"
#include "game/input_poll.h"
#include "platform/headless/headless_host.h"

namespace {

using bench::kKeyQueriesPerFrame;

struct Game {
  platform::HeadlessHost host;
  platform::Runtime rt{host};
  std::vector<std::uint32_t> rgba =
      std::vector<std::uint32_t>(platform::Page::width * platform::Page::height);
};

// Baseline of the key query: the one atomic load an empty queue costs.
void BM_AtomicLoad(benchmark::State& state) {
  std::atomic<int> count{0};
  for (auto _ : state) benchmark::DoNotOptimize(count.load(std::memory_order_acquire));
}
BENCHMARK(BM_AtomicLoad);

// One frame's keyboard poll worth of empty key queries. The present between
// batches (untimed) keeps the runtime from taking the loop for an idle wait.
void BM_EmptyKeyQueries(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    for (int i = 0; i < kKeyQueriesPerFrame; ++i) benchmark::DoNotOptimize(g.rt.inkey());
    state.PauseTiming();
    g.rt.display_frame();
    state.ResumeTiming();
  }
  state.counters["per_query"] =
      benchmark::Counter(double(state.iterations()) * kKeyQueriesPerFrame,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmptyKeyQueries);

// The game's keyboard poll with nothing typed: the same queries, each stored
// in the state and matched against the keys of play, and the pass count.
void BM_InputPoll(benchmark::State& state) {
  Game g;
  game::GameState s = bench::busy_outdoor_scene();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::input_poll(s, g.rt));
    state.PauseTiming();
    g.rt.display_frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InputPoll);

// Baseline of the frame: what every frame costs whatever the scene holds, the
// frame head, a poll of empty key queries and the page's conversion to RGBA.
void BM_FrameFloor(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    bench::floor_frame(g.rt);
    g.rt.page().to_rgba(g.rgba.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameFloor);

// The busy outdoor frame with its keyboard poll, then the conversion to RGBA
// that presenting it costs. The scene is set back before each frame
// (untimed), so that every timed frame is the same busy one.
void BM_BusyOutdoorFrame(benchmark::State& state) {
  Game g;
  const game::GameState scene = bench::busy_outdoor_scene();
  game::GameState s;
  for (auto _ : state) {
    state.PauseTiming();
    s = scene;
    g.host.sounds.clear();
    state.ResumeTiming();
    const bool stayed_busy = bench::busy_frame(s, g.rt);
    g.rt.page().to_rgba(g.rgba.data());
    benchmark::ClobberMemory();
    if (!stayed_busy) {
      state.SkipWithError("the scene did not stay busy through the frame");
      break;
    }
  }
}
BENCHMARK(BM_BusyOutdoorFrame);

}  // namespace

BENCHMARK_MAIN();
