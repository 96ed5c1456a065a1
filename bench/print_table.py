#!/usr/bin/env python3
"""Prints Google Benchmark's JSON results as one table: time per run and the ratio to the
reference blit of a full-screen picture measured in the same run. Times are processor time
(less disturbed by other work on the machine than wall time), the median of the repetitions."""
import json
import sys

REFERENCE = "Reference_Blit320x240"


def main(path):
    with open(path) as f:
        results = json.load(f)["benchmarks"]
    medians = [b for b in results if b.get("aggregate_name") == "median"]
    runs = medians or [b for b in results if b.get("run_type", "iteration") == "iteration"]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    times = {b.get("run_name", b["name"]): b["cpu_time"] * scale[b["time_unit"]] for b in runs}
    reference = times.get(REFERENCE)
    if not reference:
        sys.exit(f"no {REFERENCE} in {path}")
    width = max(len(name) for name in times)
    print(f"{'case':<{width}}  {'time per run':>14}  {'x reference':>11}")
    for name, ns in times.items():
        shown = f"{ns / 1e3:,.1f} us" if ns >= 1e3 else f"{ns:,.0f} ns"
        print(f"{name:<{width}}  {shown:>14}  {ns / reference:>11.2f}")


if __name__ == "__main__":
    main(sys.argv[1])
