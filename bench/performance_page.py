#!/usr/bin/env python3
"""Fills the page template with the figures of one script/bench run.

    bench/performance_page.py PARTS TEMPLATE >docs/performance.md

PARTS holds Google Benchmark's JSON output (frames.json, draws.json, processes.json); the data
files for gnuplot's plots are written there too. Every figure on the page is computed here
from that output; the prose is the template's.
"""
import json
import re
import string
import sys

NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    """The context of a run and its aggregates: {name: {aggregate: entry}}, in the order the
    benchmarks were registered. The name is the registered one, "frame/viewer", with the
    parameters Google Benchmark adds moved to the entry's "parameters"."""
    with open(path) as file:
        output = json.load(file)
    runs = {}
    for entry in sorted(output["benchmarks"], key=lambda entry: entry["family_index"]):
        if entry.get("error_occurred"):
            sys.exit(f"performance_page: {entry['name']} failed: {entry.get('error_message')}")
        parts = entry["run_name"].split("/")
        name = "/".join(part for part in parts if ":" not in part and not part.endswith("_time"))
        entry["parameters"] = dict(part.split(":") for part in parts if ":" in part)
        runs.setdefault(name, {})[entry.get("aggregate_name", "")] = entry
    return output["context"], runs


def nanoseconds(entry):
    return entry["real_time"] * NANOSECONDS[entry["time_unit"]]


def duration(ns):
    """A duration to three digits in the unit that suits it: "850 ns", "12.3 µs", "4.50 ms"."""
    for unit, size in (("ns", 1), ("µs", 1e3), ("ms", 1e6)):
        digits = f"{ns / size:#.3g}".rstrip(".")
        if "e" not in digits and abs(float(digits)) < 1000:
            return f"{digits} {unit}"
    return f"{ns / 1e9:#.3g} s"


def ms(ns):
    return f"{ns / 1e6:.1f} ms"


def times(ratio):
    return f"{ratio:.2f}"


def share(part, whole):
    return f"{part / whole * 100:.0f} %"


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def table(header, rows):
    """A Markdown table; columns after the first are right-aligned."""
    lines = ["| " + " | ".join(header) + " |", "|---" + "|---:" * (len(header) - 1) + "|"]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines)


def write(path, text):
    with open(path, "w") as file:
        file.write(text)


def frames(figures, runs, parts):
    """Where a scene-0 frame's time goes: four kinds of frame, each one thing less."""
    kinds = [
        ("viewer", "`display()` of scene 0"),
        ("same_calls", "the same calls, straight-line"),
        ("without_flushes", "the same without the flushes"),
        ("clear_and_swap", "clear and swap"),
    ]
    median = {kind: nanoseconds(runs["frame/" + kind]["median"]) for kind, _ in kinds}
    viewer = runs["frame/viewer"]["median"]
    rows = []
    for kind, label in kinds:
        run = runs["frame/" + kind]
        rows.append([label, int(run["median"]["calls"]), duration(median[kind]),
                     f"{duration(nanoseconds(run['q1']))} to {duration(nanoseconds(run['q3']))}"])
    flushes = int(viewer["flushes"])
    traversal = median["viewer"] - median["same_calls"]
    flush_total = median["same_calls"] - median["without_flushes"]
    quads = median["without_flushes"] - median["clear_and_swap"]
    figures.update(
        frame_repetitions=viewer["repetitions"],
        frame_table=table(["frame", "calls", "median", "middle half of the repetitions"], rows),
        calls=int(viewer["calls"]),
        flushes=flushes,
        frame_viewer=duration(median["viewer"]),
        frame_floor=duration(median["clear_and_swap"]),
        frame_without_flushes=duration(median["without_flushes"]),
        ratio_traversal=times(median["viewer"] / median["same_calls"]),
        ratio_flushes=times(median["same_calls"] / median["without_flushes"]),
        ratio_quads=times(median["without_flushes"] / median["clear_and_swap"]),
        ratio_frame=times(median["viewer"] / median["clear_and_swap"]),
        traversal=duration(traversal),
        traversal_share=share(traversal, median["viewer"]),
        flush_total=duration(flush_total),
        flush_each=duration(flush_total / flushes),
        flush_share=share(flush_total, median["viewer"]),
        quads=duration(quads),
    )
    # Left to right in the plot: the floor, then each step that makes it the viewer's frame.
    steps = {"clear_and_swap": "clear and swap", "without_flushes": "+ quads",
             "same_calls": f"+ {flushes} flushes", "viewer": "+ traversal"}
    lines = []
    for kind, _ in reversed(kinds):
        run = runs["frame/" + kind]
        lines.append("\t".join([steps[kind]] + [str(nanoseconds(run[statistic]) / 1e6)
                                                for statistic in ("median", "q1", "q3")]))
    write(f"{parts}/frame-breakdown.dat", "\n".join(lines) + "\n")


def draws(figures, runs, parts):
    """Frame time against the gels drawn, for every world, in the order registered."""
    families = {}
    for name, run in runs.items():
        _, family, _ = name.split("/")
        median = run["median"]
        families.setdefault(family, []).append((int(median["gels"]), nanoseconds(median)))
    rows, lines, blocks = [], [], []
    for family, worlds in families.items():
        block = [f"{family}\tper gel"]
        for gels, ns in worlds:
            rows.append([family, gels, duration(ns), duration(ns / gels)])
            block.append(f"{gels}\t{ns / gels / 1e3}")
        # Two blank lines end a block for gnuplot; each block's first row names it.
        blocks.append("\n".join(block))
        (small, small_ns), (large, large_ns) = worlds[0], worlds[-1]
        lines.append(f"- {family}: {duration(small_ns / small)} per gel at {small} gels, "
                     f"{duration(large_ns / large)} at {large}, "
                     f"{times((large_ns / large) / (small_ns / small))} times as much.")
    first = next(iter(runs.values()))["median"]
    figures.update(draw_repetitions=first["repetitions"],
                   draw_table=table(["world", "gels drawn", "frame", "per gel"], rows),
                   draw_ends="\n".join(lines))
    write(f"{parts}/per-gel-window.dat", "\n\n\n".join(blocks) + "\n")


def spread(run, statistics):
    return [ms(nanoseconds(run[statistic])) for statistic in statistics]


def processes(figures, runs, _parts):
    """Start-up, key to picture and memory, each against the floor program."""
    columns = ("min", "median", "max")
    programs = (("ostrel", "ostrel"), ("floor", "floor"))
    for measure in ("start_up", "key_to_picture"):
        ostrel, floor = runs[f"{measure}/ostrel"], runs[f"{measure}/floor"]
        figures[f"{measure}_table"] = table(
            ["program", *columns],
            [[label, *spread(runs[f"{measure}/{program}"], columns)] for label, program in programs])
        figures[f"{measure}_ostrel"] = ms(nanoseconds(ostrel["median"]))
        figures[f"{measure}_ratio"] = times(nanoseconds(ostrel["median"]) /
                                            nanoseconds(floor["median"]))
        figures[f"{measure}_repetitions"] = ostrel["median"]["repetitions"]
    key = runs["key_to_picture/ostrel"]["median"]
    figures["strokes"] = key["parameters"]["iterations"]
    figures["capture"] = f"{key['capture_ms']:.1f} ms"

    memory = runs["memory"][""]
    rebuilds = int(memory["rebuilds"])
    hwm = {stage: int(memory[f"{stage}_hwm_kib"]) for stage in ("floor", "start", "once", "twice")}
    rss = {stage: int(memory[f"{stage}_rss_kib"]) for stage in ("floor", "start", "once", "twice")}
    stages = [("floor", "floor, first frame shown"), ("start", "ostrel, first frame shown"),
              ("once", f"ostrel, after {rebuilds} rebuilds"),
              ("twice", f"ostrel, after {2 * rebuilds} rebuilds")]
    figures.update(
        rebuilds=rebuilds,
        rebuilds_twice=2 * rebuilds,
        rebuild_time=f"{nanoseconds(memory) / 1e9:.1f} s",
        memory_table=table(["process", "VmHWM", "VmRSS"],
                           [[label, f"{hwm[stage]} kB", f"{rss[stage]} kB"]
                            for stage, label in stages]),
        rss_start=mib(rss["start"]),
        rss_above_floor=mib(rss["start"] - rss["floor"]),
        growth_once=hwm["once"] - hwm["start"],
        growth_twice=hwm["twice"] - hwm["once"],
        growth_total=hwm["twice"] - hwm["start"],
    )


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: performance_page.py PARTS TEMPLATE (script/bench runs it)")
    parts, template = sys.argv[1:]
    figures = {}
    loads = []
    for name, fill in (("frames", frames), ("draws", draws), ("processes", processes)):
        context, runs = load(f"{parts}/{name}.json")
        loads.append(f"{context['load_avg'][0]:.1f}")
        fill(figures, runs, parts)
        if name == "frames":
            figures.update(date=context["date"][:10], cpu=context["cpu"],
                           cores=context["num_cpus"], renderer=context["renderer"])
    figures["loads"] = f"{loads[0]}, {loads[1]} and {loads[2]}"
    with open(template) as file:
        sys.stdout.write(string.Template(file.read()).substitute(figures))


main()
