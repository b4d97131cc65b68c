// The game in the measurement build of its window host: runs exactly like
// the game (tools/measure_performance.sh window drives it with keys under
// Xvfb), then reads the host's event log and prints start-up, pacing and
// key-to-screen latency.
//
//   window_benchmark LAUNCHED_AT_NS PLAY_SECONDS
//
// LAUNCHED_AT_NS is the monotonic clock when the process was started, in ns;
// the pacing figures cover the last PLAY_SECONDS before the last key.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "benchmarks/window/event_log.h"
#include "game/game.h"
#include "platform/window/window_program.h"

namespace {

using platform::measurement::Event;

class Timeline {
 public:
  explicit Timeline(std::span<const bench::LoggedEvent> log) : events_(log.begin(), log.end()) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& a, const auto& b) { return a.nanoseconds < b.nanoseconds; });
  }

  std::vector<std::int64_t> times(Event event, std::int64_t from, std::int64_t to) const {
    std::vector<std::int64_t> found;
    for (const auto& e : events_) {
      if (e.event == event && e.nanoseconds >= from && e.nanoseconds <= to)
        found.push_back(e.nanoseconds);
    }
    return found;
  }
  // The time of the first `event` strictly after `after`; -1 if none.
  std::int64_t first_after(Event event, std::int64_t after) const {
    for (const auto& e : events_) {
      if (e.event == event && e.nanoseconds > after) return e.nanoseconds;
    }
    return -1;
  }
  std::int64_t last_before(Event event, std::int64_t before) const {
    std::int64_t found = -1;
    for (const auto& e : events_) {
      if (e.event == event && e.nanoseconds < before) found = e.nanoseconds;
    }
    return found;
  }
  // When the window thread first swapped onto the screen a frame that it
  // took after the given publish.
  std::int64_t shown_after_publish(std::int64_t published) const {
    if (published < 0) return -1;
    const std::int64_t taken = first_after(Event::frame_taken, published);
    return taken < 0 ? -1 : first_after(Event::frame_shown, taken);
  }

 private:
  std::vector<bench::LoggedEvent> events_;
};

double ms(std::int64_t nanoseconds) {
  return double(nanoseconds) / 1e6;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = std::size_t(p / 100 * double(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// The title is the last page published before the first key (an unchanged
// page is never published again); it is shown once the window takes it.
void report_start_up(const Timeline& t, std::int64_t launched_at) {
  const std::int64_t first_key = t.first_after(Event::key_arrived, launched_at);
  const std::int64_t title = t.last_before(Event::frame_published, first_key);
  const std::int64_t shown = t.shown_after_publish(title);
  std::printf("start-up to title shown     %7.1f ms\n", shown < 0 ? -1.0 : ms(shown - launched_at));
}

void report_pacing(const Timeline& t, std::int64_t from, std::int64_t to) {
  const std::vector<std::int64_t> presents = t.times(Event::presented, from, to);
  std::vector<double> intervals;
  for (std::size_t i = 1; i < presents.size(); ++i) {
    intervals.push_back(ms(presents[i] - presents[i - 1]));
  }
  std::printf("presents per second         %7.1f  (over %.1f s)\n",
              double(presents.size()) / (ms(to - from) / 1000), ms(to - from) / 1000);
  std::printf("frames shown per second     %7.1f\n",
              double(t.times(Event::frame_shown, from, to).size()) / (ms(to - from) / 1000));
  std::printf("present interval p50/p99/max %5.2f / %5.2f / %5.2f ms\n", percentile(intervals, 50),
              percentile(intervals, 99), percentile(intervals, 100));
  std::vector<double> draws;
  for (std::int64_t taken : t.times(Event::frame_taken, from, to)) {
    draws.push_back(ms(t.first_after(Event::frame_shown, taken) - taken));
  }
  std::printf("window draw p50/p99/max      %5.2f / %5.2f / %5.2f ms  (taken to shown)\n",
              percentile(draws, 50), percentile(draws, 99), percentile(draws, 100));
}

// A key that arrives before the game thread next enters present() is read
// by the keyboard poll that ends there; the next frame draws its effect,
// which the present after that publishes.
void report_latency(const Timeline& t, std::int64_t from, std::int64_t to) {
  std::vector<double> latencies, to_publish, to_show;
  for (std::int64_t key : t.times(Event::key_arrived, from, to)) {
    const std::int64_t poll_end = t.first_after(Event::present_called, key);
    const std::int64_t drawn = t.first_after(Event::present_called, poll_end);
    const std::int64_t published = t.first_after(Event::frame_published, drawn);
    const std::int64_t shown = t.shown_after_publish(published);
    if (poll_end < 0 || drawn < 0 || shown < 0) continue;
    latencies.push_back(ms(shown - key));
    to_publish.push_back(ms(published - key));
    to_show.push_back(ms(shown - published));
  }
  std::printf("key to shown frame p50/p99/max %5.1f / %5.1f / %5.1f ms  (%zu keys)\n",
              percentile(latencies, 50), percentile(latencies, 99), percentile(latencies, 100),
              latencies.size());
  std::printf("  of which key to published    %5.1f / %5.1f / %5.1f ms\n",
              percentile(to_publish, 50), percentile(to_publish, 99), percentile(to_publish, 100));
  std::printf("  and published to shown       %5.1f / %5.1f / %5.1f ms\n", percentile(to_show, 50),
              percentile(to_show, 99), percentile(to_show, 100));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LAUNCHED_AT_NS PLAY_SECONDS\n", argv[0]);
    return 2;
  }
  const std::int64_t launched_at = std::atoll(argv[1]);
  const auto play = std::int64_t(std::atof(argv[2]) * 1e9);
  auto state = std::make_unique<game::GameState>();
  const int status = platform::run_window_program(
      [&state](platform::Runtime& runtime) { game::run_game(*state, runtime); });

  const Timeline t(bench::logged_events());
  const std::int64_t last_key = t.last_before(Event::key_arrived, INT64_MAX);
  report_start_up(t, launched_at);
  report_pacing(t, last_key - play, last_key);
  report_latency(t, last_key - play, last_key);
  return status;
}
