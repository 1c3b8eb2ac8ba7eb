"""Prints every benchmark figure of a Google Benchmark JSON report beside its budget."""
import json
import re
import sys

# name pattern -> (budget in microseconds, what the budget is)
BUDGETS = [
    (r"^BM_TuningStep", 0.02 * 7300.0, "2 % of the 7.3 ms frequency frame"),
    (r"^BM_TelemetryTick", 50.0, "50 us"),
    (r"^BM_FullRepaint", 2000.0, "2 ms"),
    (r"^BM_SweepPoint", 20.0, "20 us"),
    (r"^BM_SweepFinishedRedraw", 5000.0, "5 ms"),
    (r"^BM_CallbookLookup", 10000.0, "10 ms"),
]
SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def main(path):
    report = json.load(open(path))
    misses = 0
    print(f"{'benchmark':34} {'CPU':>12} {'budget':>12} {'ratio':>8}")
    for b in report["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            print(f"{b['name']:34} error: {b.get('error_message', '')}")
            misses += 1
            continue
        cpu_us = b["cpu_time"] * SCALE[b["time_unit"]]
        line = f"{b['name']:34} {cpu_us:10.1f}us"
        for pattern, budget_us, what in BUDGETS:
            if re.search(pattern, b["name"]):
                ratio = cpu_us / budget_us
                verdict = "ok" if ratio <= 1.0 else "MISS"
                line += f" {budget_us:10.1f}us {ratio:8.2f} {verdict}  (budget {what})"
                if b["name"].startswith("BM_TuningStep"):
                    line += f"; {100 * cpu_us / 7300.0:.2f} % of the wire time"
                misses += ratio > 1.0
                break
        else:
            line += f" {'-':>12} {'-':>8}  (no budget)"
        print(line)
    return misses


if __name__ == "__main__":
    sys.exit(1 if main(sys.argv[1]) else 0)
