// Runs the scenes and prints one table: ns per pixel, and in brackets the multiple of the limit
// from the same run. Of several repetitions the fastest counts, as noise only ever adds time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "bench/scenes.h"

namespace zorvane::bench {
namespace {

// Registration and `print_table` both build their keys here, so a time is found again under the
// same string. A limit has an empty column, and its key ends in the slash.
std::string name_of(const std::string& scene, const std::string& column) {
  return scene + "/" + column;
}

void add_once(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

struct FastestTimes : benchmark::BenchmarkReporter {
  std::map<std::string, double> nanoseconds;

  bool ReportContext(const Context& context) override {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates. A standard deviation could pass for
      // the fastest time, so they are left out.
      if (run.run_type != Run::RT_Iteration) continue;
      const double time = run.GetAdjustedRealTime();
      // The first repetition inserts its time and later ones get the stored value back: 5, 4 and 6
      // leave 5, 4 and 4.
      double& best = nanoseconds.try_emplace(run.run_name.function_name, time).first->second;
      best = std::min(best, time);
    }
  }
};

void print_table(const std::vector<Measurement>& all, const std::map<std::string, double>& times) {
  std::vector<std::string> scenes, columns;
  std::map<std::string, double> per_pixel;
  std::map<std::string, std::string> limit_of;
  for (const Measurement& m : all) {
    const auto time = times.find(name_of(m.scene, m.column));
    if (time == times.end()) continue;  // filtered out
    // One run covers all pixels of its scene: 16384 ns over 1024 x 32 pixels is 0.5 ns each.
    per_pixel[time->first] = time->second / m.pixels;
    if (m.column.empty()) {
      std::printf("%s: %.3f ns a pixel\n", m.scene.c_str(), per_pixel[time->first]);
    } else {
      add_once(scenes, m.scene);
      add_once(columns, m.column);
      limit_of[m.scene] = name_of(m.limit, "");
    }
  }

  std::printf("\n%-36s", "ns a pixel (times the limit)");
  for (const std::string& column : columns) std::printf("%13s", column.c_str());
  for (const std::string& scene : scenes) {
    std::printf("\n%-36s", scene.c_str());
    // A limit without a time reads as 0 here, and the cells then show no multiple.
    const double limit = per_pixel[limit_of[scene]];
    for (const std::string& column : columns) {
      const double time = per_pixel[name_of(scene, column)];
      char cell[32] = "-";
      if (time > 0) {
        // Times of 0.75 and 0.25 give `0.75 ( 3.0)`. The shorter format ignores the last argument.
        std::snprintf(cell, sizeof cell, limit > 0 ? "%.2f (%4.1f)" : "%.2f", time, time / limit);
      }
      std::printf("%13s", cell);
    }
  }
  std::printf("\n\n-T is the transposed layout.\n");
}

}  // namespace
}  // namespace zorvane::bench

int main(int argc, char** argv) try {
  using namespace zorvane::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const zorvane::host::Library library(ZORVANE_LIBRARY);
  // The registered closures refer to elements of `all`, and those call into `library`, so both
  // must outlive the run and the vector must not change after registration.
  const std::vector<Measurement> all = measurements(library);
  for (const Measurement& m : all) {
    benchmark::RegisterBenchmark(name_of(m.scene, m.column).c_str(), [&m](benchmark::State& state) {
      while (state.KeepRunning()) m.run();
    });
  }
  FastestTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  print_table(all, times.nanoseconds);
  return times.nanoseconds.empty() ? 1 : 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
