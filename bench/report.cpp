// The collecting reporter and the Markdown tables made from what it collected.
#include "report.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>

#include "data_file.h"
#include "figures.h"

namespace {

// Google Benchmark's console table, which also keeps every run it shows.
class Collector : public benchmark::ConsoleReporter {
public:
    // OO_Tabular lines the counters up in columns and leaves colour codes out of the text.
    Collector() : ConsoleReporter(OO_Tabular) {
        SetOutputStream(&std::cerr);
        SetErrorStream(&std::cerr);
    }

    // Runs arrive here in batches as benchmarks finish, so results grows in the order they were
    // run. The base class call prints the table; without it nothing would show.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto gels = run.counters.find("gels");
            // function_name leaves out suffixes such as "/min_time:0.200/repeats:3", which would
            // upset the search for the last slash in draw_medians. The adjusted time is per
            // iteration in the run's own unit and the multiplier is units per second, so 250 µs
            // gives 250 / 1e6 * 1e9 = 250,000 ns. A run without the counter gets 0 gels.
            results.push_back(
                {run.run_name.function_name, run.aggregate_name,
                 run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9,
                 gels == run.counters.end() ? 0.0 : gels->second.value});
        }
    }

    std::vector<Result> results;
};

// A "draw/FAMILY/COUNT" median: the family, the gels one frame draws and the frame's time.
struct Draw {
    std::string family;
    // Not 0 in what draw_medians returns, as both writers divide by it.
    double gels;
    double nanoseconds;
};

// The medians of the drawing benchmarks, in the order registered.
std::vector<Draw> draw_medians(const std::vector<Result>& results) {
    const std::string prefix = "draw/";
    std::vector<Draw> draws;
    for (const Result& result : results) {
        // The name must begin with the prefix, and of the aggregates only the median passes.
        if (result.name.compare(0, prefix.size(), prefix) != 0 || result.aggregate != "median" ||
            result.gels == 0) {
            continue;
        }
        // The family lies between the prefix and the last slash: in "draw/two-level/30" that slash
        // is at 14, so 14 - 5 = 9 characters from 5 on give "two-level".
        draws.push_back({result.name.substr(prefix.size(), result.name.rfind('/') - prefix.size()),
                         result.gels, result.nanoseconds});
    }
    return draws;
}

}  // namespace

std::vector<Result> run_benchmarks() {
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    return collector.results;
}

void register_draws(void (*draw)(benchmark::State&, const Shape&)) {
    for (const Shape& shape : shapes()) {
        const std::string name = "draw/" + shape.family + "/" + std::to_string(shape.count);
        // Each world is timed three times for at least 0.2 s, and only the aggregates of the three
        // reach the reporter.
        benchmark::RegisterBenchmark(name.c_str(), draw, shape)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
}

void count_gels(benchmark::State& state, int gels) {
    state.counters["gels"] = gels;
    // Gels times iterations over the time, inverted, is seconds per gel: 600 gels in 1,000
    // iterations taking 0.3 s give 2,000,000 a second, so 5e-7 s each.
    state.counters["per_gel"] = benchmark::Counter(
        gels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // iterations() counts those done so far, so this belongs after the timing loop. The product
    // needs 64 bits: 1,000,000 iterations of 10,000 gels exceed an int.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * gels);
}

// The limits rise, so the first that fits picks the unit: 12,345 ns fails the first test, passes
// the second and prints as 12.3 µs.
std::string format_duration(double nanoseconds) {
    if (nanoseconds < 1e3) return printed("%.0f ns", nanoseconds);
    if (nanoseconds < 1e6) return printed("%.3g µs", nanoseconds / 1e3);
    if (nanoseconds < 1e9) return printed("%.3g ms", nanoseconds / 1e6);
    return printed("%.3g s", nanoseconds / 1e9);
}

void write_per_gel_data(const std::vector<Result>& results, const std::string& path) {
    std::ostringstream out;
    std::string family;
    for (const Draw& draw : draw_medians(results)) {
        // A block starts wherever the family changes, so a family's medians must stand together,
        // as shapes() lists them.
        if (draw.family != family) {
            // Two blank lines end a block; each block's first row names it.
            if (!family.empty()) out << "\n\n";
            family = draw.family;
            out << family << "\tper gel\n";
        }
        // Nanoseconds per gel over 1e3 are microseconds: 300,000 ns for 600 gels give 0.5.
        out << static_cast<long>(draw.gels) << "\t" << draw.nanoseconds / draw.gels / 1e3 << "\n";
    }
    write_data(path, out.str());
}

void print_draw_table(const std::vector<Result>& results) {
    // Per family, in the order registered: its smallest and its largest world.
    std::vector<std::string> families;
    // The map sorts by name, so families keeps the order for the lines below the table.
    std::map<std::string, std::pair<Draw, Draw>> ends;
    std::cout << "| world | gels drawn | frame | per gel |\n|---|---:|---:|---:|\n";
    for (const Draw& draw : draw_medians(results)) {
        std::cout << "| " << draw.family << " | " << static_cast<long>(draw.gels) << " | "
                  << format_duration(draw.nanoseconds) << " | "
                  << format_duration(draw.nanoseconds / draw.gels) << " |\n";
        // The first median fills both ends, so a family with a single one compares with itself and
        // gets a ratio of 1.
        if (ends.count(draw.family) == 0) {
            families.push_back(draw.family);
            ends[draw.family] = {draw, draw};
        }
        // The last median seen counts as the largest world, which holds because shapes() lists
        // each family's counts in rising order.
        ends[draw.family].second = draw;
    }
    std::cout << "\n";
    double worst = 0;
    for (const std::string& family : families) {
        const Draw& small = ends[family].first;
        const Draw& large = ends[family].second;
        // With 2 µs per gel in the small world and 2.4 µs in the large one this is 1.20, which the
        // middle verdict below words as a rise of 20%.
        const double ratio = (large.nanoseconds / large.gels) / (small.nanoseconds / small.gels);
        worst = std::max(worst, ratio);
        std::cout << "- " << family << ": " << format_duration(small.nanoseconds / small.gels)
                  << " per gel at " << static_cast<long>(small.gels) << " gels, "
                  << format_duration(large.nanoseconds / large.gels) << " at "
                  << static_cast<long>(large.gels) << ", " << printed("%.2f", ratio)
                  << " times as much.\n";
    }
    if (worst <= 1) {
        std::cout << "\nFrom the smallest world of a family to its largest the cost per gel does "
                     "not rise; it falls, as what every frame costs anyway is shared by more "
                     "gels. A frame costs at most in proportion to the gels it draws.\n";
    } else if (worst <= 1.5) {
        std::cout << "\nFrom the smallest world of a family to its largest the cost per gel "
                     "rises by at most "
                  << printed("%.0f", (worst - 1) * 100)
                  << "%: it stays flat, so a frame costs in proportion to the gels it "
                     "draws.\n";
    } else {
        std::cout << "\nThe cost per gel rises up to " << printed("%.2f", worst)
                  << " times from the smallest world of a family to its largest, so a frame "
                     "costs more than in proportion to the gels it draws.\n";
    }
}
