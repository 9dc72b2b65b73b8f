// Running the registered benchmarks and writing their figures up as Markdown on standard
// output, while Google Benchmark's own table goes to standard error as it runs.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "worlds.h"

// One reported run: the name it was registered under, the aggregate ("median", ...) or empty
// for a plain run, the wall time of one iteration and the gels one iteration drew.
struct Result {
    std::string name;
    std::string aggregate;
    double nanoseconds;
    double gels;
};

std::vector<Result> run_benchmarks();

// Registers "draw/FAMILY/COUNT" for every world of shapes(), measured as medians of a few
// repetitions; the function builds and installs the world and runs the timing loop.
void register_draws(void (*draw)(benchmark::State&, const Shape&));

// Records how many gels one iteration draws, for the per-gel figures.
void count_gels(benchmark::State& state, int gels);

// A table of frame time and time per gel for every "draw/FAMILY/COUNT" median, a line per
// family comparing the cost per gel of its largest world with its smallest, and what follows.
void print_draw_table(const std::vector<Result>& results);

// The same medians for bench/per_gel.gp: a block per family, headed by its name, of the gels
// drawn and the microseconds per gel.
void write_per_gel_data(const std::vector<Result>& results, const std::string& path);

// A duration in the unit that suits it: "850 ns", "12.3 µs", "4.56 ms", "2.46 s".
std::string format_duration(double nanoseconds);
