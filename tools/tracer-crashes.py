#!/usr/bin/env python3
"""Reads ctest's JUnit report and prints a ctest -R pattern of the failed tests
whose only fault was the leak tracer's crash at exit. Exits 1, printing the
others, when any test failed in another way (an assertion, a timeout, a crash of
its own), or when none failed at all."""
import re
import sys
import xml.etree.ElementTree as ET

TRACER = "Tracer caught signal"


def tracer_only(case):
    out = "".join(e.text or "" for e in case.iter("system-out"))
    out += "".join((e.get("message") or "") + (e.text or "") for e in case.iter("failure"))
    return TRACER in out and "[  PASSED  ]" in out and "[  FAILED  ]" not in out and "Timeout" not in out


def main(path):
    failed = [c for c in ET.parse(path).getroot().iter("testcase") if c.get("status") == "fail"]
    others = [c.get("name") for c in failed if not tracer_only(c)]
    if others or not failed:
        print("not a tracer crash: " + (", ".join(others) or "no failed test in the report"), file=sys.stderr)
        return 1
    print("|".join("^" + re.escape(c.get("name")) + "$" for c in failed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
