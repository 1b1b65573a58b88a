"""tq560-selftest run as a user runs it, on the simulated board beside it:
exit codes and their reasons, the JUnit file read back by junitparser (Debian's
python3-junitparser) as the stages ran, the recording beside the report read
and replayed by tq560-recording, and the report in headless Chromium.

usage: program_test.py SELFTEST RECORDING_TOOL CHROMIUM WORK_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

import junitparser

ARGS = []
STAGES = ["board", "register 6", "digital lines", "analog pairs", "known voltages", "scan",
          "counter"]


def run(*args, scenario="", env=None):
    environment = dict(os.environ, TQ560SIM_SCENARIO=scenario)
    environment.pop("TQ560SIM_TRACE", None)
    if env:
        environment.update(env)
    done = subprocess.run([ARGS[0], *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=environment, timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def table_rows(stdout):
    """The console table's rows, as (stage, channel, verdict)."""
    lines = stdout.splitlines()
    rule = next(i for i, line in enumerate(lines) if line.startswith("-----"))
    starts = [m.start() for m in re.finditer(r"-+", lines[rule])]
    rows = []
    for line in lines[rule + 1:]:
        if not line.strip():
            break
        cells = [line[a:b].strip() for a, b in zip(starts, starts[1:] + [None])]
        rows.append(tuple(cells[:3]))
    return rows


class Program(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = ARGS[3]
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(cls.work)

    def path(self, name):
        return os.path.join(self.work, name)

    def test_normal_board_passes_and_the_junit_file_reads_back_as_the_stages_ran(self):
        junit = self.path("normal.xml")
        code, out, err = run("--report", self.path("normal.html"), "--junit", junit)
        self.assertEqual(code, 0, err)
        self.assertIn("PASS: all", out)
        rows = table_rows(out)
        xml = junitparser.JUnitXml.fromfile(junit)
        suites = list(xml)
        self.assertEqual([s.name for s in suites], STAGES)
        cases = [(s.name, c.name) for s in suites for c in s]
        self.assertEqual(len(cases), len(rows))
        self.assertEqual([c[0] for c in cases], [r[0] for r in rows])
        for suite in suites:
            for case in suite:
                self.assertTrue(case.is_passed, f"{suite.name}: {case.name}")
        self.assertIn("digital lines", [s.name for s in suites])
        self.assertIn("line 14", [c.name for s in suites for c in s])

    def test_a_fault_fails_its_line_alone_exit_one_and_junit_names_it(self):
        junit = self.path("stuck.xml")
        code, out, err = run("--report", self.path("stuck.html"), "--junit", junit,
                             scenario="stuck1=6")
        self.assertEqual(code, 1, err)
        failing = [r for r in table_rows(out) if r[2] == "FAIL"]
        self.assertEqual(failing, [("digital lines", "line 6", "FAIL")])
        xml = junitparser.JUnitXml.fromfile(junit)
        failed = [(s.name, c.name, c.result[0].message) for s in xml for c in s
                  if c.result and isinstance(c.result[0], junitparser.Failure)]
        self.assertEqual(len(failed), 1)
        self.assertEqual(failed[0][:2], ("digital lines", "line 6"))
        self.assertIn("stuck at 1", failed[0][2])

    def test_could_not_test_exits_two_with_the_reason(self):
        bad = self.path("bad.toml")
        with open(bad, "w") as f:
            f.write("[digital]\nloops = [[0, 0],\n  [1, 99]]\n")
        cases = [
            ((), "noboard", "no board: TQ560_OpenDevice returned -1"),
            ((), "dead=200", 'stopped answering during the stage "analog pairs"'),
            ((), "dead=30", 'stopped answering during the stage "digital lines"'),
            (("--wiring", bad), "", f"bad wiring file: {bad}:3: "),
            (("--wiring", self.path("missing.toml")), "", "missing.toml: cannot be read"),
        ]
        for args, scenario, reason in cases:
            with self.subTest(scenario=scenario, args=args):
                junit = self.path("two.xml")
                if os.path.exists(junit):
                    os.remove(junit)
                code, out, err = run(*args, "--report", self.path("two.html"), "--junit", junit,
                                     scenario=scenario)
                self.assertEqual(code, 2, out + err)
                self.assertIn(reason, err)
                if scenario.startswith("dead"):
                    errors = [c for s in junitparser.JUnitXml.fromfile(junit) for c in s
                              if c.result and isinstance(c.result[0], junitparser.Error)]
                    self.assertEqual(len(errors), 1)
                    self.assertIn("stopped answering", errors[0].result[0].message)

    def test_options(self):
        # The help on standard output, as tq560-recording's: the usage first.
        code, out, err = run("--help", scenario="noboard")
        self.assertEqual((code, err), (0, ""))
        self.assertTrue(out.startswith("Usage: tq560-selftest [OPTIONS]\n"), out)
        for option in ("--help", "--version", "--board", "--frequency", "--wiring", "--junit",
                       "--report", "--desktop"):
            self.assertRegex(out, rf"\n  {option}\b")
        self.assertIn("\nExit status:\n", out)
        self.assertTrue(all(len(line) <= 79 for line in out.splitlines()))
        code, out, err = run("--version")
        self.assertEqual((code, err), (0, ""))
        self.assertRegex(out, r"^tq560-selftest \(TQ560 Suite\) \d{4}\.\d+\n$")
        # An error names its argument, on standard error, before any board is
        # looked for; no report is written.
        hint = "Run 'tq560-selftest --help' for more.\n"
        report = self.path("never.html")
        for args, line in [
            (("--board", "TQ561"), "--board: TQ561 is neither TQ560 nor TQ560L"),
            (("--frequency", "fast"), "--frequency: cannot read fast as a frequency"),
            (("--bogus",), "The following argument was not expected: --bogus"),
            (("-h",), "The following argument was not expected: -h"),
        ]:
            with self.subTest(args=args):
                code, out, err = run(*args, "--report", report, scenario="noboard")
                self.assertEqual((code, out), (2, ""))
                first, rest = err.split("\n", 1)
                self.assertTrue(first.startswith("tq560-selftest: "), err)
                self.assertIn(line, first)
                self.assertEqual(rest, hint)
                self.assertFalse(os.path.exists(report))

    def test_tq560l_and_a_source_off_its_frequency(self):
        code, out, err = run("--board", "TQ560L", "--report", self.path("l.html"))
        self.assertEqual(code, 0, err)
        skipped = [r[:2] for r in table_rows(out) if r[2] == "not tested"]
        self.assertEqual(skipped, [("analog pairs", "analog outputs"), ("counter", "counter")])
        code, out, err = run("--frequency", "1100", "--report", self.path("f.html"))
        self.assertEqual(code, 1, err)
        self.assertEqual([r for r in table_rows(out) if r[2] == "FAIL"],
                         [("counter", "frequency measurement", "FAIL")])

    def test_default_report_goes_to_the_documents_folder_named_by_date_and_time(self):
        home = self.path("home")
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOCUMENTS_DIR="$HOME/Dokumente"\n')
        code, out, err = run(env={"HOME": home})
        self.assertEqual(code, 0, err)
        folder = os.path.join(home, "Dokumente", "TQ560 self-tests")
        files = sorted(os.listdir(folder))
        self.assertEqual(len(files), 2, files)
        self.assertRegex(files[0], r"^selftest-\d{8}-\d{6}\.html$")
        self.assertEqual(files[1], files[0][:-len(".html")] + ".recording.txt")
        self.assertIn(f"report: {os.path.join(folder, files[0])}", out)

    def test_the_recording_beside_the_report_is_read_and_replayed(self):
        page = self.path("failing.html")
        code, out, _ = run("--report", page, scenario="short=3:9")
        self.assertEqual(code, 1)
        calls = int(re.search(r"; (\d+) calls in", out).group(1))
        recording = self.path("failing.recording.txt")
        summary = subprocess.run([ARGS[1], "summary", recording], stdout=subprocess.PIPE,
                                 check=True).stdout.decode()
        self.assertIn(f"calls: {calls},", summary)
        self.assertIn("program: tq560-selftest", summary)
        # Replayed on the normal board, the recording is the shorted board again.
        replayed = subprocess.run(
            [ARGS[1], "replay", recording, ARGS[0], "--report", self.path("replayed.html")],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120,
            env=dict(os.environ, TQ560SIM_SCENARIO=""))
        self.assertEqual(replayed.returncode, 1, replayed.stderr.decode())
        failing = [r for r in table_rows(replayed.stdout.decode()) if r[2] == "FAIL"]
        self.assertEqual(failing, [("digital lines", "line 3", "FAIL"),
                                   ("digital lines", "line 9", "FAIL")])


class ReportInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        chromium, work = ARGS[2], ARGS[3]
        if not os.path.isfile(chromium):
            raise AssertionError(f"no Chromium ({chromium}): Debian's package chromium, "
                                 "which scripts/suite.sh installs")
        cls.work = os.path.join(work, "browser")
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(cls.work)
        cls.page = os.path.join(cls.work, "report.html")
        code, cls.stdout, err = run("--report", cls.page, scenario="outoffset=1:60")
        assert code == 1, err
        with open(cls.page, encoding="utf-8") as f:
            cls.source = f.read()
        netlog = os.path.join(cls.work, "netlog.json")
        cls.dom = subprocess.run(
            cls.browser() + [f"--log-net-log={netlog}", "--dump-dom", "file://" + cls.page],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True,
            timeout=120).stdout.decode("utf-8")
        with open(netlog, encoding="utf-8") as f:
            log = json.load(f)
        start = log["constants"]["logEventTypes"]["URL_REQUEST_START_JOB"]
        cls.requests = [e["params"]["url"] for e in log["events"]
                        if e["type"] == start and "url" in e.get("params", {})
                        and e["params"].get("initiator") != "not an origin"]
        # What a person sees, kept beside the page.
        subprocess.run(cls.browser() + ["--window-size=1400,2400",
                                        f"--screenshot={os.path.join(cls.work, 'report.png')}",
                                        "file://" + cls.page],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=120)

    @classmethod
    def browser(cls):
        profile = os.path.join(cls.work, "profile")
        os.makedirs(profile, exist_ok=True)
        command = [ARGS[2], "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", f"--user-data-dir={profile}"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        return command

    def test_the_verdict_and_its_table_come_first_then_the_charts(self):
        verdict = re.search(r'<p id="verdict" class="verdict fail">([^<]*)</p>', self.dom)
        self.assertIsNotNone(verdict)
        self.assertRegex(verdict.group(1), r"^FAIL: \d+ of \d+ checks failed$")
        self.assertLess(self.dom.index('id="verdicts"'), self.dom.index('id="charts"'))
        rows = re.findall(r'<tr class="(pass|fail|skip)"><td>([^<]*)</td><td>([^<]*)</td>',
                          self.dom)
        self.assertEqual(len(rows), len(table_rows(self.stdout)))
        failing = {(stage, channel) for cls, stage, channel in rows if cls == "fail"}
        self.assertTrue(failing)
        for stage, channel in failing:
            self.assertEqual(stage, "analog pairs")
            self.assertTrue(channel.startswith("AO1 -&gt; "), channel)
        self.assertIn("calls: ", self.dom)

    def test_one_chart_per_pair_range_and_wiring_its_readings_where_they_were_read(self):
        charts = re.findall(r'<figure class="(pass|fail)"><figcaption>([^<]*)</figcaption>\s*'
                            r'<svg id="sweep\d+"([^>]*)>(.*?)</svg>', self.dom, re.S)
        self.assertEqual(len(charts), 32)
        for cls, caption, attrs, body in charts:
            a = dict(re.findall(r'([\w-]+)="([^"]*)"', attrs))
            circles = re.findall(r'<circle class="reading" cx="(\d+)" cy="(\d+)"[^>]*>'
                                 r'<title>set (\S+) V, read (\S+) V</title>', body)
            self.assertEqual(len(circles), 8, caption)
            x_lo, x_hi = float(a["data-x-lo"]), float(a["data-x-hi"])
            y_lo, y_hi = float(a["data-y-lo"]), float(a["data-y-hi"])
            left, top = int(a["data-left"]), int(a["data-top"])
            width, height = int(a["data-width"]), int(a["data-height"])
            for cx, cy, set_v, read_v in circles:
                self.assertAlmostEqual(int(cx), left + (float(set_v) - x_lo) / (x_hi - x_lo) * width,
                                       delta=1)
                self.assertAlmostEqual(int(cy), top + (y_hi - float(read_v)) / (y_hi - y_lo) * height,
                                       delta=1)
                # The offset fault's pair reads 60 mV high; the others where they were set.
                off = float(read_v) - float(set_v)
                if caption.startswith("AO1"):
                    self.assertAlmostEqual(off, 0.060, delta=0.015, msg=caption)
                else:
                    self.assertAlmostEqual(off, 0.0, delta=0.015, msg=caption)
            self.assertEqual(cls, "fail" if caption.startswith("AO1") else "pass", caption)
            # Below: each reading's error against the offset limit's lines.
            errors = re.search(r'<g class="errors"[^>]*>(.*?)</g>', body, re.S).group(1)
            limits = sorted(int(y) for y in re.findall(r'class="limit" d="M\d+ (\d+)h', errors))
            ys = [int(p.split(",")[1]) for p in
                  re.search(r'<polyline class="trace" points="([^"]*)"', errors).group(1).split()]
            self.assertEqual(len(limits), 2)
            if caption.startswith("AO1"):
                self.assertTrue(all(y < limits[0] for y in ys), caption)
            else:
                self.assertTrue(all(limits[0] < y < limits[1] for y in ys), caption)

    def test_the_page_is_whole_in_itself(self):
        self.assertNotRegex(self.source, r"(?i)https?:|\b(src|href)=|url\(|@import|<script")
        self.assertEqual(self.requests, [])
        self.assertTrue(os.path.getsize(os.path.join(self.work, "report.png")) > 10000)


def main():
    global ARGS
    ARGS = sys.argv[1:5]
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)


if __name__ == "__main__":
    main()
