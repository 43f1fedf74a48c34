// Where a stepped move puts its actor step by step, computed from the delays the
// levels state, for comparing with what the kit records.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace levelkit {

// The step (counted from the pass that made the calls) in which call i of a series
// at `rate` runs: calls made outside the task pass run in step max(1, ceil(d / 10)),
// calls made inside it are counted down in it (step max(0, ceil(d / 10) - 1) of that
// pass), d = trunc(i / rate * 1000).
inline std::int32_t seriesStep(std::int32_t i, double rate, bool madeInPass) {
  const double d = std::trunc(static_cast<double>(i) / rate * 1000.0);
  const auto k = static_cast<std::int32_t>(std::ceil(d / 10));
  return madeInPass ? std::max(0, k - 1) : std::max(1, k);
}

// The position after each of steps 1..n when `count` one-pixel calls (`by` each) at
// `rate` start at step `start` (0: made by an event before step 1; s > 0: made in the
// task pass of step s).
inline std::vector<double> seriesTimeline(std::int32_t count, double rate, std::int32_t n, double from, double by,
                                          std::int32_t start = 0) {
  std::vector<double> out;
  for (std::int32_t k = 1; k <= n; ++k) {
    std::int32_t done = 0;
    for (std::int32_t i = 0; i < count; ++i)
      if (start + seriesStep(i, rate, start > 0) <= k) ++done;
    out.push_back(from + by * done);
  }
  return out;
}

// The positions after steps 1..n of a move made by an event, then, from step `from`
// on, those of a second move made in that step's task pass (from where the first
// left the actor).
inline std::vector<double> thenFrom(std::vector<double> first, std::int32_t from, const std::vector<double>& second) {
  for (std::size_t k = from - 1; k < first.size(); ++k) first[k] = second[k];
  return first;
}

// The entries of a timeline after step `from`.
inline std::vector<double> after(const std::vector<double>& v, std::size_t from) { return {v.begin() + from, v.end()}; }

// Column j of a timeline of rows (one row per step).
inline std::vector<double> column(const std::vector<std::vector<double>>& rows, std::size_t j) {
  std::vector<double> out;
  for (const auto& row : rows) out.push_back(row.at(j));
  return out;
}

// A count after each of steps 1..n: `atEvent`, plus one for each of `steps` reached
// (the sounds an event and its tasks play).
inline std::vector<double> soundsBy(std::int32_t n, double atEvent, const std::vector<std::int32_t>& steps) {
  std::vector<double> out;
  for (std::int32_t k = 1; k <= n; ++k)
    out.push_back(atEvent + static_cast<double>(
                                std::count_if(steps.begin(), steps.end(), [k](std::int32_t s) { return s <= k; })));
  return out;
}

// Shifts the entries from step `from` on by `by` (a last one-pixel move).
inline std::vector<double> movedFrom(std::vector<double> v, std::int32_t from, double by) {
  for (std::size_t k = from - 1; k < v.size(); ++k) v[k] += by;
  return v;
}

}  // namespace levelkit
