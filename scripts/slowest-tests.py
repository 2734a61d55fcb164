#!/usr/bin/env python3
"""Prints how many tests a build ran and its ten slowest tests.

Usage: slowest-tests.py BUILD_DIR

Reads the times each test process wrote (BUILD_DIR/test-times/*.xml, Google Test's XML report, one file per
ctest test) and ctest's own report of the run (BUILD_DIR/ctest-report.xml, JUnit form) for the tests that
are no Google Test program (the script tests, the fuzz replay). Work a suite's fixture does once for all
its tests (a girder or an example run once) is listed as the suite's set-up. Prints nothing but the count
where no report is there (a run that stopped early has told why already)."""

import os
import re
import sys
import xml.etree.ElementTree as ET


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    times_dir = os.path.join(build, "test-times")
    entries = []  # (seconds, name)
    run = 0
    if os.path.isdir(times_dir):
        for f in sorted(os.listdir(times_dir)):
            if not f.endswith(".xml"):
                continue
            try:
                root = ET.parse(os.path.join(times_dir, f)).getroot()
            except ET.ParseError:
                continue  # a process that ended before it wrote its report; ctest named its failure
            for suite in root.iter("testsuite"):
                tests_time = 0.0
                for case in suite.iter("testcase"):
                    if case.get("status", "run") != "run" or case.get("result") == "skipped":
                        continue
                    run += 1
                    t = float(case.get("time", "0"))
                    tests_time += t
                    entries.append((t, "%s.%s" % (case.get("classname"), case.get("name"))))
                set_up = float(suite.get("time", "0")) - tests_time
                if set_up >= 0.05:
                    entries.append((set_up, "%s (set-up shared by its tests)" % suite.get("name")))
    others = 0
    report = os.path.join(build, "ctest-report.xml")
    if os.path.isfile(report):
        # The ctest tests that write a report were counted test by test above; the rest are the script
        # tests and the fuzz replay.
        reporting = _reporting_tests(build)
        for case in ET.parse(report).getroot().iter("testcase"):
            name = case.get("name", "")
            if name and name not in reporting:
                others += 1
                entries.append((float(case.get("time", "0")), name))
    entries.sort(key=lambda e: -e[0])
    print("run-tests: %s: %d tests of the test programs and %d other tests ran; the ten slowest:"
          % (build, run, others))
    for t, name in entries[:10]:
        print("  %8.2f s  %s" % (t, name))


# The name of an add_test line: a bracket argument ([=[name]=], any number of '='), quoted, or bare.
ADD_TEST = re.compile(r'add_test\((?:\[(=*)\[(.*?)\]\1\]|"([^"]*)"|([^ )]+))')


def _reporting_tests(build):
    """The names of the ctest tests whose command writes a report into test-times: the groups of the test
    programs (test_*_groups.cmake) and the shared-run groups (CTestTestfile.cmake)."""
    names = set()
    for f in os.listdir(build):
        if f == "CTestTestfile.cmake" or (f.startswith("test_") and f.endswith("_groups.cmake")):
            with open(os.path.join(build, f), encoding="utf-8") as h:
                for line in h:
                    m = ADD_TEST.match(line)
                    if m and "--gtest_output=xml:" in line:
                        names.add(next(g for g in m.groups()[1:] if g is not None))
    return names


if __name__ == "__main__":
    main()
