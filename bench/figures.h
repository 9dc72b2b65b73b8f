// Small helpers for writing figures up: quantiles of a sample by nearest rank, and numbers
// printed with a printf format.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The value at quantile q (0 to 1) of the samples, by nearest rank.
inline double quantile(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5)];
}

inline double median(std::vector<double> samples) { return quantile(std::move(samples), 0.5); }

inline std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
