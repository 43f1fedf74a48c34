#!/usr/bin/env python3
"""The tests' times that ctest starts the longest tests first by (tools/test-costs.txt).

  test-costs.py seed BUILD_DIR    adds to the build's record of test times
                                  (Testing/Temporary/CTestCostData.txt) the time of each
                                  test of tools/test-costs.txt that it does not hold yet
  test-costs.py write REPORT.xml  prints a new tools/test-costs.txt from a JUnit report
                                  of a sanitizer run (build-asan/sanitizer-tests.xml)

A build that never ran its tests has no record of their times, and ctest starts them in
the order they are declared: a long test declared late (a level's check) would start
last and hold the stage long after the rest ended. ctest keeps its own record up to date
after each run; the times seeded here only stand in for those it has not measured."""
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "test-costs.txt")
# Tests shorter than this go in the order they are declared, after the longer ones.
LEAST_SECONDS = 5.0
HEADER = """\
# The tests' times in the sanitizer build (seconds), longest first: ctest starts them in
# this order in a build that has not timed them itself (tools/test-costs.py). Shorter
# tests than {least:g} s are not listed. Written by
#   python3 tools/test-costs.py write build-asan/sanitizer-tests.xml > tools/test-costs.txt
"""


def read_table(path):
    costs = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, cost = line.rsplit(" ", 1)
            costs[name] = float(cost)
    return costs


def seed(build):
    record = os.path.join(build, "Testing", "Temporary", "CTestCostData.txt")
    # "<name> <runs> <seconds>" lines, then "---" and the names of the tests that failed.
    timed, failed = [], []
    if os.path.exists(record):
        with open(record) as f:
            lines = f.read().splitlines()
        part = timed
        for line in lines:
            if line == "---":
                part = failed
                continue
            part.append(line)
    known = {line.rsplit(" ", 2)[0] for line in timed if line.count(" ") >= 2}
    for name, cost in read_table(TABLE).items():
        if name not in known:
            timed.append(f"{name} 1 {cost:g}")
    os.makedirs(os.path.dirname(record), exist_ok=True)
    with open(record, "w") as f:
        f.write("\n".join(timed + ["---"] + failed) + "\n")


def write(report):
    times = {}
    for case in ET.parse(report).getroot().iter("testcase"):
        # A name from before the tests were named without their parameter's value.
        name = re.sub(r"\s+#.*$", "", case.get("name"))
        times[name] = float(case.get("time") or 0)
    sys.stdout.write(HEADER.format(least=LEAST_SECONDS))
    for name, t in sorted(times.items(), key=lambda kv: (-kv[1], kv[0])):
        if t >= LEAST_SECONDS:
            sys.stdout.write(f"{name} {t:.1f}\n")


def main(args):
    if len(args) == 2 and args[0] == "seed":
        seed(args[1])
    elif len(args) == 2 and args[0] == "write":
        write(args[1])
    else:
        sys.stderr.write(__doc__.split("\n\n")[0] + "\n")
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
