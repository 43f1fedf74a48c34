#!/usr/bin/env python3
"""Reads ctest's JUnit report and prints a ctest -R pattern of the failed tests
whose only fault was a crash of the leak tracer itself ("Tracer caught signal"):
every assertion passed, and the leak scan did not run. Exits 1, printing the
others, when any test failed in another way (an assertion, a timeout, a crash or
a sanitizer report of its own, a leak), or when none failed at all.
With --names, prints the names of those tests instead, one line."""
import re
import sys
import xml.etree.ElementTree as ET

TRACER = "Tracer caught signal"
# What a real fault leaves in the output; none of it can come from the tracer.
FAULTS = ("[  FAILED  ]", "Timeout", "ERROR: LeakSanitizer: detected memory leaks",
          "ERROR: AddressSanitizer", "runtime error:")


def output(case):
    out = "".join(e.text or "" for e in case.iter("system-out"))
    return out + "".join((e.get("message") or "") + (e.text or "") for e in case.iter("failure"))


def tracer_only(case):
    out = output(case)
    return TRACER in out and "[  PASSED  ]" in out and not any(f in out for f in FAULTS)


def main(args):
    names = "--names" in args
    path = [a for a in args if a != "--names"][0]
    failed = [c for c in ET.parse(path).getroot().iter("testcase") if c.get("status") == "fail"]
    others = [c.get("name") for c in failed if not tracer_only(c)]
    if others or not failed:
        print("not a tracer crash: " + (", ".join(others) or "no failed test in the report"), file=sys.stderr)
        return 1
    if names:
        print(", ".join(c.get("name") for c in failed))
    else:
        print("|".join("^" + re.escape(c.get("name")) + "$" for c in failed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
