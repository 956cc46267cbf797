#pragma once

#include <algorithm>
#include <vector>

// The middle of a benchmark's per-iteration timings (0 when there are none),
// which the drawing and logic benchmarks report as median_ms.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
