#!/usr/bin/env python3
"""tq560-recording's report in a real browser, and its CSV against the
programs' own texts.

Usage:
  export_test.py report TOOL CHROMIUM WORKDIR
      a day-long synthetic recording with one-sample spikes and failures,
      its report opened in headless Chromium
  export_test.py csv TOOL RECORDING TRANSCRIPT WORKDIR
      RECORDING (ts_tq560 through the recording library) as CSV, one row per
      reading, the scan's volts as the transcript printed them
  export_test.py make CALLS FILE
      writes a synthetic recording of CALLS calls over a day (for measuring)
"""
import csv
import decimal
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

ARGS = []

DAY_NS = 24 * 3600 * 10**9
START_NS = 1000 * 10**9


def seconds(ns):
    return f"{ns // 10**9}.{ns % 10**9:09d}"


def millivolts(code, ad_range):
    """device/scaling.cpp, in the same order of operations."""
    if ad_range == 0:
        return float(code) * 5000.0 / 4095.0
    if ad_range == 1:
        return float(code) * 10000.0 / 4095.0
    if ad_range == 2:
        return float(code - 2048) * 5000.0 / 2048.0
    return float(code - 2048) * 10000.0 / 2048.0


class Synthetic:
    """A recording of `calls` calls spread over a day: a scan of channels 0..3
    (range 3), TQ560_AD on channel 5 (range 2), TQ560_DI, TQ560_DO and
    TQ560_CNT_RD in turn. Channel 3 is steady but for one sample at its
    highest code and one at its lowest; some scans fail; one call never
    returns."""

    def __init__(self, calls):
        self.calls = calls
        self.step = DAY_NS // calls
        self.spike = (calls * 3 // 10) // 5 * 5   # a scan's index
        self.dip = (calls * 7 // 10) // 5 * 5
        self.failures = [(calls * k // 8) // 5 * 5 for k in (1, 2, 5)]
        self.never_returned_ns = START_NS + DAY_NS - 5 * self.step

    def time(self, i):
        return START_NS + i * self.step

    def write(self, path):
        with open(path, "w", newline="\n") as f:
            f.write('tq560-recording 1 board "synthetic bench <board> & co"\n')
            f.write(f"{seconds(START_NS - 3000)} t1 0.000001000 TQ560_DA_Mode(0,0,1) = 0\n")
            f.write(f"{seconds(START_NS - 2000)} t1 0.000001000 TQ560_CNT_RUN(0,0) = 0\n")
            f.write(f"{seconds(START_NS - 1000)} t1 0.000001000 TQ560_DA_Data(0,1,3072) = 0\n")
            lines = []
            for i in range(self.calls):
                t = seconds(self.time(i))
                kind = i % 5
                if kind == 0:
                    if i in self.failures:
                        call = "TQ560_AD_Scan(0,0,3,3,0,*) = -1"
                    else:
                        c3 = 4095 if i == self.spike else 0 if i == self.dip else 2448
                        c0 = 2048 + (i // 5) % 1000
                        call = f"TQ560_AD_Scan(0,0,3,3,0,[{c0},1024,3072,{c3}]) = 0"
                elif kind == 1:
                    call = f"TQ560_AD(0,5,2,0,10) = {1000 + (i // 5) % 7}"
                elif kind == 2:
                    call = f"TQ560_DI(0) = {(i // 5) & 0xFFFF}"
                elif kind == 3:
                    call = f"TQ560_DO(0,{(i // 50) & 0xFF})"
                    call += " = 0"
                else:
                    call = f"TQ560_CNT_RD(0,state=0) = {i // 5}"
                lines.append(f"{t} t1 0.000000500 {call}\n")
                if len(lines) >= 10000:
                    f.write("".join(lines))
                    lines = []
            f.write("".join(lines))
            f.write(f"{seconds(self.never_returned_ns)} t2 started TQ560_CNT_RD(0,*)\n")


def run(*command):
    done = subprocess.run(list(command), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise AssertionError(f"{command} exited {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def attributes(tag):
    return dict(re.findall(r'([\w-]+)="([^"]*)"', tag))


def svg(dom, chart_id):
    m = re.search(r'<svg id="' + chart_id + r'"[^>]*>(.*?)</svg>', dom, re.S)
    if not m:
        return None, None
    return attributes(m.group(0)[:m.group(0).index(">")]), m.group(1)


class ReportInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        tool, cls.chromium, work = ARGS
        if not os.path.isfile(cls.chromium):
            raise AssertionError(f"no Chromium ({cls.chromium}): Debian's package chromium, "
                                 "which scripts/suite.sh installs")
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        cls.recording = Synthetic(300000)
        path = os.path.join(work, "day.recording.txt")
        cls.recording.write(path)
        page = os.path.join(work, "day.html")
        run(tool, "report", path, "-o", page)
        with open(page, encoding="utf-8") as f:
            cls.source = f.read()
        cls.dom, cls.requests = cls.open(work, page)
        # A page that does fetch something, to show that such a request is seen.
        control = os.path.join(work, "control.html")
        with open(control, "w", encoding="utf-8") as f:
            f.write('<!DOCTYPE html><img src="http://127.0.0.1:9/x.png">')
        cls.control_requests = cls.open(work, control)[1]

    @classmethod
    def open(cls, work, page):
        """The page's DOM as Chromium built it, and the URLs the page asked
        for. Chromium itself asks for some (its updater, its accounts), with
        no origin behind them; the page's own come from its origin."""
        netlog = os.path.join(work, "netlog.json")
        dom = run(*cls.browser(work), f"--log-net-log={netlog}", "--dump-dom",
                  "file://" + os.path.abspath(page)).decode("utf-8")
        with open(netlog, encoding="utf-8") as f:
            log = json.load(f)
        start = log["constants"]["logEventTypes"]["URL_REQUEST_START_JOB"]
        requests = [e["params"]["url"] for e in log["events"]
                    if e["type"] == start and "url" in e.get("params", {})
                    and e["params"].get("initiator") != "not an origin"]
        return dom, requests

    @classmethod
    def browser(cls, work):
        profile = os.path.join(work, "profile")
        os.makedirs(profile, exist_ok=True)
        command = [cls.chromium, "--headless", "--disable-gpu", "--disable-quic",
                   "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync",
                   f"--user-data-dir={profile}"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        return command

    def column(self, attrs, ns):
        t0 = int(attrs["data-t0"].replace(".", ""))
        span = int(attrs["data-span"].replace(".", ""))
        return int(attrs["data-left"]) + (ns - t0) * int(attrs["data-columns"]) / span

    def test_a_chart_for_each_channel_read_and_none_for_the_others(self):
        for chart in ("ai0", "ai1", "ai2", "ai3", "ai5", "ao1", "do", "di", "count", "marks"):
            self.assertIsNotNone(svg(self.dom, chart)[0], chart)
        for chart in ("ai4", "ai6", "ai15", "ao0", "frequency"):
            self.assertIsNone(svg(self.dom, chart)[0], chart)

    def test_the_one_sample_spike_and_dip_are_drawn_where_they_happened(self):
        attrs, body = svg(self.dom, "ai3")
        points = [tuple(map(int, p.split(",")))
                  for p in re.search(r'<polyline[^>]*points="([^"]*)"', body).group(1).split()]
        lo, hi = float(attrs["data-lo"]), float(attrs["data-hi"])
        top, height = int(attrs["data-top"]), int(attrs["data-height"])
        r = self.recording
        for index, code in ((r.spike, 4095), (r.dip, 0)):
            volts = millivolts(code, 3) / 1000
            y = top + (hi - volts) / (hi - lo) * height
            x = self.column(attrs, r.time(index))
            near = [p for p in points if abs(p[0] - x) <= 1.5 and abs(p[1] - y) <= 1]
            self.assertTrue(near, f"no point near ({x:.1f}, {y:.1f}) for code {code}")
        # Everywhere else the channel is steady: only those two columns reach out.
        steady = top + (hi - millivolts(2448, 3) / 1000) / (hi - lo) * height
        self.assertEqual(len({p[0] for p in points if abs(p[1] - steady) > 2}), 2)
        facts = re.search(r"Analog input 3 .*?</h3>\s*<p[^>]*>([^<]*)", self.dom, re.S).group(1)
        self.assertIn(f"lowest -10.0000 V at {seconds(r.time(r.dip))}", facts)
        self.assertIn(f"highest 9.9951 V at {seconds(r.time(r.spike))}", facts)

    def test_failures_and_the_call_that_never_returned_are_marked_at_their_times(self):
        attrs, body = svg(self.dom, "marks")
        failed = [int(m) for m in re.findall(r'class="failure" d="M(\d+) ', body)]
        self.assertEqual(len(failed), len(self.recording.failures))
        for index in self.recording.failures:
            x = self.column(attrs, self.recording.time(index))
            self.assertTrue(any(abs(m - x) <= 1.5 for m in failed), f"no mark near {x:.1f}")
            self.assertIn(f"<td>{seconds(self.recording.time(index))}</td>", self.dom)
        unfinished = re.findall(r'class="unfinished" d="M(\d+) ', body)
        self.assertEqual(len(unfinished), 1)
        self.assertLessEqual(
            abs(int(unfinished[0]) - self.column(attrs, self.recording.never_returned_ns)), 1.5)
        # The scans' failures on the channels they asked for.
        _, ai3 = svg(self.dom, "ai3")
        self.assertEqual(len(re.findall(r'class="failure"', ai3)), len(self.recording.failures))

    def test_the_header_and_the_tables(self):
        self.assertIn("synthetic bench &lt;board&gt; &amp; co", self.dom)
        self.assertRegex(self.dom, r"<td>TQ560_AD_Scan</td><td[^>]*>60000</td><td[^>]*>3</td>")
        self.assertIn("TQ560_CNT_RD(0,*)", self.dom)
        for section in ("header", "functions", "charts", "failures", "unfinished", "gaps"):
            self.assertIn(f'id="{section}"', self.dom)

    def test_the_page_is_small_and_fetches_nothing(self):
        self.assertLess(len(self.source.encode("utf-8")), 2 * 1024 * 1024)
        self.assertNotRegex(self.source, r"(?i)https?:|\b(src|href)=|url\(|@import|<script")
        self.assertEqual(self.requests, [])
        self.assertEqual(self.control_requests, ["http://127.0.0.1:9/x.png"])


def decimal_text(text):
    return decimal.Decimal(text.strip())


class CsvReadings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        tool, cls.recording, transcript, work = ARGS
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        out = os.path.join(work, "readings.csv")
        run(tool, "csv", cls.recording, "-o", out)
        with open(out, newline="", encoding="utf-8") as f:
            cls.rows = list(csv.DictReader(f))
        with open(transcript, encoding="utf-8") as f:
            cls.transcript = f.read()

    def calls(self):
        """(function, arguments, result, calls) per call line, repeats counted."""
        out = []
        with open(self.recording, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"\(the line above repeated (once|\d+) more", line)
                if m:
                    n = 1 if m.group(1) == "once" else int(m.group(1))
                    out[-1] = out[-1][:3] + (out[-1][3] + n,)
                    continue
                m = re.match(r"\S+ t\d+ [\d.]+ (TQ560_\w+)\((.*)\) = (-?\d+)$", line.rstrip("\n"))
                if m:
                    out.append((m.group(1), m.group(2), int(m.group(3)), 1))
        return out

    def test_one_row_per_reading(self):
        expected = {}
        for function, args, _, n in self.calls():
            per_call = {"TQ560_AD": 1, "TQ560_DI": 1, "TQ560_DO": 1, "TQ560_DA_Data": 1,
                        "TQ560_CNT_RD": 1}.get(function, 0)
            if function == "TQ560_AD_Scan":
                codes = re.search(r"\[(.*)\]", args)
                per_call = len(codes.group(1).split(",")) if codes else 16
            expected[function] = expected.get(function, 0) + per_call * n
        seen = {}
        for row in self.rows:
            seen[row["function"]] = seen.get(row["function"], 0) + 1
        self.assertEqual(seen, {f: n for f, n in expected.items() if n})

    def test_the_scans_volts_are_the_ones_ts_tq560_printed(self):
        # ts_tq560 scans in range 2 and prints each code's range-2 millivolts as VB5.
        printed = re.findall(r"ch:\s*(\d+)\s+AD data=(\d+).*VB5:\s*(-?[\d.]+)", self.transcript)
        scans = [r for r in self.rows if r["function"] == "TQ560_AD_Scan"]
        self.assertEqual(len(scans), len(printed))
        for row, (channel, code, vb5) in zip(scans, printed):
            self.assertEqual((row["channel"], row["code"], row["range"]), (channel, code, "2"))
            self.assertEqual(decimal_text(row["volts"]) * 1000, decimal_text(vb5), row)
            self.assertEqual(len(row["volts"].split(".")[1]), 4, row)

    def test_failures_and_overflows_keep_their_result(self):
        failed = [r for r in self.rows if r["result"] == "-1"]
        self.assertTrue(failed)
        for row in failed:
            if row["function"] == "TQ560_AD_Scan":
                self.assertEqual((row["code"], row["volts"]), ("", ""), row)
            if row["function"] == "TQ560_CNT_RD":
                self.assertEqual(row["code"], "-1")


def main():
    global ARGS
    if sys.argv[1] == "make":
        Synthetic(int(sys.argv[2])).write(sys.argv[3])
        return
    suite = {"report": ReportInBrowser, "csv": CsvReadings}[sys.argv[1]]
    ARGS = sys.argv[2:]
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(suite))
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
