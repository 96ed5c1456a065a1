#!/usr/bin/env python3
"""Prints Google Benchmark's JSON results as one table: time per run and the ratio to the
reference blit of a full-screen picture measured in the same run."""
import json
import sys

REFERENCE = "Reference_Blit320x240"


def main(path):
    with open(path) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    times = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in runs}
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
