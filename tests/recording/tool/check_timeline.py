#!/usr/bin/env python3
"""Runs `tq560-recording timeline` on recordings and checks that each gives
Chrome trace-event JSON as Perfetto and chrome://tracing read it: an object
with "traceEvents", every event with its phase, process, thread and time;
one complete slice per call line (its repeats counted in args.count) on the
track of its session and thread, each track named; failures and calls that
never returned marked; times in microseconds from the first call.

Usage: check_timeline.py WORK_DIR RECORDING... -- TOOL [EMULATOR...]
The tool runs in WORK_DIR, after its emulator's items when there are any. Besides the recordings named, it checks one of
its own with sessions, threads, failures and started lines.
"""
import json
import os
import re
import shutil
import subprocess
import sys

CALL = re.compile(r"^(\d+)\.(\d{9}) t(\d+) (\d+)\.(\d{9}) (\w+)\((.*)\) = (-?\d+)\r?$")
STARTED = re.compile(r"^(\d+)\.(\d{9}) t(\d+) started (\w+)\(")
REPEAT = re.compile(r"^\(the line above repeated (once more|(\d+) more times)\)\r?$")

OWN = """tq560-recording 1 board "own board"
100.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0
100.000020000 t2 started TQ560_CNT_RD(0,*)
100.000030000 t1 0.000001500 TQ560_DI(0) = -1
(the line above repeated 41 more times)
100.000100000 t3 started TQ560_DI(0)
100.000100000 t3 0.000001000 TQ560_DI(0) = 3
tq560-recording 1
101.000000000 t1 0.000001000 TQ560_AD_Scan(0,0,1,2,0,[1,2]) = 0
101.000000500 t1 started TQ560_CNT_RD(0,*)
"""


def expected_of(path):
    """The recording's call lines (session, thread, function, start ns,
    duration ns, result, count) and its unreturned calls (session, thread,
    function, start ns), as the format defines them."""
    calls, started, session, first = [], [], 0, None
    for line in open(path, encoding="latin-1"):
        line = line.rstrip("\n")
        if line.startswith("tq560-recording"):
            session += 1
            continue
        m = CALL.match(line)
        if m:
            session = session or 1
            start = int(m[1]) * 10**9 + int(m[2])
            first = start if first is None else first
            calls.append([session, int(m[3]), m[6], start, int(m[4]) * 10**9 + int(m[5]),
                          int(m[8]), 1])
            key = (session, int(m[3]), m[6], start)
            if key in started:
                started.remove(key)
            continue
        m = REPEAT.match(line)
        if m:
            calls[-1][6] += 1 if m[2] is None else int(m[2])
            continue
        m = STARTED.match(line)
        if m:
            session = session or 1
            start = int(m[1]) * 10**9 + int(m[2])
            first = start if first is None else first
            started.append((session, int(m[3]), m[4], start))
    return calls, started, first


def check(path, tool, work):
    problems = []
    out = os.path.join(work, "timeline.json")
    if os.path.exists(out):
        os.remove(out)
    # Named relative to the working directory: the same text names it under Wine.
    shutil.copyfile(path, os.path.join(work, "input.txt"))
    run = subprocess.run(tool + ["timeline", "input.txt", "-o", "timeline.json"], cwd=work,
                         capture_output=True, text=True)
    if run.returncode != 0:
        return ["%s: exit %d: %s" % (path, run.returncode, run.stderr)]
    with open(out, encoding="utf-8") as f:
        trace = json.load(f)
    if not isinstance(trace, dict) or not isinstance(trace.get("traceEvents"), list):
        return ["%s: not an object with a list traceEvents" % path]
    events = trace["traceEvents"]
    named, slices = set(), []
    for e in events:
        for field, kind in (("ph", str), ("pid", int), ("tid", int), ("name", str)):
            if not isinstance(e.get(field), kind):
                problems.append("%s: event without %s: %r" % (path, field, e))
        if e.get("ph") == "M":
            if e["name"] == "thread_name":
                named.add((e["pid"], e["tid"]))
            if e["name"] not in ("thread_name", "process_name") or "name" not in e["args"]:
                problems.append("%s: metadata event %r" % (path, e))
        elif e.get("ph") == "X":
            if not all(isinstance(e.get(k), (int, float)) and e[k] >= 0 for k in ("ts", "dur")) \
                    and e.get("cat") != "never returned":
                problems.append("%s: slice without ts and dur: %r" % (path, e))
            slices.append(e)
        else:
            problems.append("%s: event of phase %r" % (path, e.get("ph")))
    calls, started, first = expected_of(path)
    done = [e for e in slices if e.get("cat") != "never returned"]
    hung = [e for e in slices if e.get("cat") == "never returned"]
    if len(done) != len(calls):
        problems.append("%s: %d slices for %d call lines" % (path, len(done), len(calls)))
    for e, (session, thread, function, start, duration, result, count) in zip(done, calls):
        want = {"pid": session, "tid": thread, "name": function,
                "ts": round((start - first) / 1000, 3), "dur": round(duration / 1000, 3)}
        got = {k: (round(e[k], 3) if k in ("ts", "dur") else e[k]) for k in want}
        if got != want or e["args"].get("result") != result \
                or e["args"].get("count", 1) != count \
                or ("failed" in e["cat"].split(",")) != (result == -1) \
                or ("repeated" in e["cat"].split(",")) != (count > 1):
            problems.append("%s: slice %r, expected %r result %d count %d"
                            % (path, e, want, result, count))
        if (session, thread) not in named:
            problems.append("%s: track %d/%d has no thread_name" % (path, session, thread))
    if sorted((e["pid"], e["tid"], e["name"]) for e in hung) != \
            sorted((s, t, f) for s, t, f, _ in started):
        problems.append("%s: never returned %r, expected %r" % (path, hung, started))
    print("%s: %d events, %d slices, %d calls" %
          (path, len(events), len(slices), sum(c[6] for c in calls)))
    return problems


def main():
    split = sys.argv.index("--")
    work, recordings = sys.argv[1], sys.argv[2:split]
    tool = sys.argv[split + 1:]
    os.makedirs(work, exist_ok=True)
    own = os.path.join(work, "own.recording.txt")
    with open(own, "w", encoding="utf-8", newline="\n") as f:
        f.write(OWN)
    problems = []
    for path in recordings + [own]:
        problems += check(os.path.abspath(path), tool, work)
    for p in problems[:20]:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
