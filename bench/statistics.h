// The spread reported beside Google Benchmark's own mean, median and standard deviation: the
// extremes and the quartiles of the repetitions, as statistics of its own kind.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The value at `percent` of the sorted samples, by nearest rank.
template <int percent>
double percentile(const std::vector<double>& samples) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(percent / 100.0 * static_cast<double>(sorted.size() - 1) +
                                      0.5)];
}

inline benchmark::internal::Benchmark* with_spread(benchmark::internal::Benchmark* benchmark) {
    return benchmark->ComputeStatistics("min", percentile<0>)
        ->ComputeStatistics("q1", percentile<25>)
        ->ComputeStatistics("q3", percentile<75>)
        ->ComputeStatistics("max", percentile<100>);
}
