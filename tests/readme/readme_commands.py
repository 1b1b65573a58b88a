#!/usr/bin/env python3
"""Runs every command that README.md's shell blocks show, as a user would.

    python3 tests/readme/readme_commands.py [--list] [--only REGEX]

It reads the ```sh blocks of README.md, splits them into commands (line
continuations, comments, a parenthesised subshell over several lines) and
gives each to the first rule below whose pattern it matches whole. A rule
either runs the command itself, from the top of the tree (the builds that
`suite.sh test` made are reused where the command is the same build) or
from a scratch folder (build-readme/, where build/ is the tree's), and
checks what it made; or it is
listed in NOT_RUN with the reason. A command that no rule matches fails: a
newly documented command cannot go untested, and a command dropped from the
README drops out of the test. --list prints each command and its rule,
running nothing.

After the README's commands, the Windows installers' tests (ctest -L
installer in build-win32 and build-win64) run on the installers that
`suite.sh windows` made in dist/, or on their own where it made none.

Each command is printed with its outcome and how long it took; the last
line is "readme: N passed, N failed".
"""

import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import termios
import threading
import time
import zipfile
from dataclasses import dataclass, field
from pathlib import Path

TREE = Path(__file__).resolve().parents[2]
SCRATCH = TREE / "build-readme"

# Commands that fail on the tree as it stands, with the reason. A marked
# command that fails is reported and not counted; one that passes fails the
# test, so that its mark is removed as soon as the cause is mended.
KNOWN_FAILURES: dict[str, str] = {}

# README commands this test does not run, each with its reason.
NOT_RUN = {
    r"bash scripts/suite\.sh test":
        "it is the command that runs this test",
    r"bash scripts/suite\.sh test-x86-emulated.*":
        "suite.sh test runs the same set where the kernel cannot run 32-bit programs",
    r"\(cd (build-win32|build-win64) && ctest\)":
        "suite.sh test runs ctest in this very build just before this test "
        "(its installer tests here, after suite.sh windows)",
    r"bash scripts/suite\.sh deb":
        "suite.sh test makes the package just before this test, by the same steps",
    r"(sudo )?(apt|apt-get|dpkg) .*(\.deb|tq560-suite)":
        "the package is installed and purged in a Debian root of its own, never on this "
        "machine: suite.sh test's package test (tests/package/package_test.sh)",
}

# The keys a user presses through the whole walk-through: one more scan pass
# for each of a, CR and LF, Esc to end the scan stage, k for the wait after
# it, ten keys for the ten output levels and q for the last wait (as
# tests/support/ts_tq560_driving.cmake).
WALKTHROUGH_KEYS = b"a\r\n\x1bk1234567890q"

# Where a user clicks to take the panel through: the board selection's OK and
# the panel's 退出, in dialog units (x, y, and the dialog's width and height;
# panel/panel_resources.cpp), and the panel's title.
SELECTION_OK = (39, 49, 79, 63)
PANEL_EXIT = (299, 311, 331, 337)
PANEL_TITLE = "TQ560 Test"

WINDOW_WAIT = 90      # seconds for a program's first window
PROGRAM_WAIT = 120    # seconds for a console program or a tool command
BUILD_WAIT = 3600     # seconds for a build

# ---------------------------------------------------------------------------
# README.md's shell blocks, as commands.


def strip_comment(line):
    """The line without a # comment (a # that starts a word, outside quotes)."""
    quote = None
    i = 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\" and quote == '"':
                i += 1
            elif c == quote:
                quote = None
        elif c == "\\":
            i += 1
        elif c in "'\"":
            quote = c
        elif c == "#" and (i == 0 or line[i - 1].isspace()):
            return line[:i].rstrip()
        i += 1
    return line.rstrip()


def paren_depth(text):
    depth, quote, i = 0, None, 0
    while i < len(text):
        c = text[i]
        if quote:
            if c == quote:
                quote = None
        elif c == "\\":
            i += 1
        elif c in "'\"":
            quote = c
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        i += 1
    return depth


def readme_commands(readme):
    """(line number, command) for each command of the README's ```sh blocks."""
    commands = []
    inside = False
    pending, start = "", 0
    for number, raw in enumerate(readme.read_text(encoding="utf-8").splitlines(), 1):
        if not inside:
            inside = re.fullmatch(r"```sh\s*", raw) is not None
            continue
        if re.fullmatch(r"```\s*", raw):
            if pending.strip():
                commands.append((start, pending))
            inside, pending = False, ""
            continue
        line = strip_comment(raw)
        if not pending.strip() and commands and re.match(r"\s+\[", line):
            # A synopsis's options over two lines: the second starts with [.
            commands[-1] = (commands[-1][0], commands[-1][1] + " " + line.strip())
            continue
        if not pending.strip():
            start = number
        if line.endswith("\\"):
            pending += line[:-1] + " "
            continue
        pending += line
        if pending.strip() and paren_depth(pending) > 0:
            pending += "\n"
            continue
        if pending.strip():
            commands.append((start, pending))
        pending = ""
    return commands


def normalized(command):
    """One line, single blanks: what the rules match."""
    return re.sub(r"\s+", " ", command.replace("\n", "; ")).strip().replace("(; ", "(")


# ---------------------------------------------------------------------------
# Running things.


class CheckFailed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise CheckFailed(what)


@dataclass
class Run:
    code: int
    out: str
    seconds: float


def base_environment():
    env = dict(os.environ)
    for name in ("TQ560SIM_SCENARIO", "TQ560SIM_TRACE", "TQ560REC_FILE", "TQ560REC_REAL",
                 "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    # The builds share the compiler cache as suite.sh's do (CMake takes the
    # launchers from the environment for a new build folder).
    env.setdefault("CCACHE_BASEDIR", str(TREE))
    env.setdefault("CCACHE_NOHASHDIR", "1")
    env.setdefault("CMAKE_C_COMPILER_LAUNCHER", "ccache")
    env.setdefault("CMAKE_CXX_COMPILER_LAUNCHER", "ccache")
    # Warnings are errors in our builds; suite.sh exports the same.
    env.setdefault("TQ_WERROR", "ON")
    # `tq560-recording record ORMUX` as the README writes it: the build's
    # tool on the PATH.
    env["PATH"] = f"{TREE / 'build' / 'bin'}{os.pathsep}{env.get('PATH', '')}"
    return env


class Context:
    def __init__(self):
        self.env = base_environment()
        self.display = None
        self.xvfb = None
        self.log_number = 0
        self.results = {}          # rule name -> passed, for the rules that need another
        self.recordings = {}       # README file name -> made
        self.ormux_recording = None
        self.substitutions = {}    # README text -> what this run uses instead
        self.installers = {}       # arch -> installer that suite.sh windows made
        self.last_log = None       # the last command's log

    def log(self, text):
        self.log_number += 1
        path = SCRATCH / "logs" / f"{self.log_number:02d}.log"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8", errors="replace")
        return path

    def start_display(self):
        if self.display:
            return self.display
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            # -noreset: a program that starts as the one before it ends must
            # not find the server starting over.
            ["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp", "-screen", "0",
             "1280x1024x24"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            number = pipe.readline().strip()
        check(number, "Xvfb started")
        self.display = ":" + number.decode()
        return self.display

    def stop(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def x_env(self, env=None):
        env = dict(env or self.env)
        env["DISPLAY"] = self.start_display()
        env["QT_QPA_PLATFORM"] = "xcb"
        return env


def run(ctx, command, cwd=TREE, env=None, timeout=PROGRAM_WAIT, stdin=subprocess.DEVNULL):
    """The command, its output into a file (a server it starts, Wine's, may
    keep a pipe open long after it ended)."""
    start = time.monotonic()
    output = SCRATCH / "command.out"
    with open(output, "wb") as out:
        process = subprocess.Popen(["bash", "-c", command], cwd=cwd, env=env or ctx.env,
                                   stdin=stdin, stdout=out, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            code = process.wait(timeout=timeout)
            stopped = ""
        except subprocess.TimeoutExpired:
            end_group(process)
            code, stopped = -1, f"\n(still running after {timeout} s: stopped)"
    text = output.read_text(encoding="utf-8", errors="replace") + stopped
    result = Run(code, text, time.monotonic() - start)
    ctx.last_log = ctx.log(f"$ {command}\n(in {cwd})\n{result.out}\nexit {result.code}\n")
    return result


def xdotool(ctx, *args, timeout=30):
    done = subprocess.run(["xdotool", *args], env=ctx.x_env(), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=timeout)
    return done.stdout.decode("utf-8", "replace").split("\n")[0].strip()


def group_pids(group):
    """The processes of a process group (the command and what it started)."""
    pids = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[2]) == group:
                pids.append(entry.name)
    return pids


def program_windows(ctx, process):
    """The visible windows of the command's processes, as (id, name)."""
    windows = []
    for pid in group_pids(process.pid):
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid],
                              env=ctx.x_env(), stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=30)
        for window in done.stdout.decode().split():
            windows.append((window, xdotool(ctx, "getwindowname", window)))
    return windows


def wait_window(ctx, process, name="", timeout=WINDOW_WAIT):
    """The first visible window of the command whose name holds `name` (the
    board selection's is empty), within the deadline; None if the command
    ended first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        for window, title in program_windows(ctx, process):
            if name in title:
                return window, title
        time.sleep(0.1)
    return None


def click_dialog_units(ctx, window, du):
    x, y, width_du, height_du = du
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                              env=ctx.x_env(), stdout=subprocess.PIPE, timeout=30).stdout.decode()
    size = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
    xdotool(ctx, "mousemove", "--window", window, str(x * int(size["WIDTH"]) // width_du),
            str(y * int(size["HEIGHT"]) // height_du), "click", "1")


def end_group(process):
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def run_window_program(ctx, command, cwd, end, env=None, first_wait=WINDOW_WAIT):
    """The command under Xvfb until its first window shows. end "panel": the
    panel's board selection answered and the panel closed with 退出, as a
    user ends it (the exit code is the program's); "stop": the program is
    stopped once its window shows; "own": it ends by itself (a replay that
    plays the user's steps, the last of them its end). The run's text and
    code."""
    env = ctx.x_env(env)
    log = open(SCRATCH / "window-program.out", "wb")
    start = time.monotonic()
    process = subprocess.Popen(["bash", "-c", command], cwd=cwd, env=env,
                               stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    shown = []
    code = None
    try:
        if end == "own":
            try:
                code = process.wait(timeout=first_wait)
            except subprocess.TimeoutExpired:
                raise CheckFailed(f"it ended by itself within {first_wait} s")
            shown.append("(ended by itself)")
        else:
            first = wait_window(ctx, process, timeout=first_wait)
            check(first, f"a window showed within {first_wait} s" if process.poll() is None
                  else f"a window showed before it ended (exit {process.returncode})")
            shown.append(first[1])
        if end == "panel":
            click_dialog_units(ctx, first[0], SELECTION_OK)
            panel = wait_window(ctx, process, PANEL_TITLE)
            check(panel, "the panel showed after the board selection")
            shown.append(panel[1])
            click_dialog_units(ctx, panel[0], PANEL_EXIT)
            try:
                code = process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                raise CheckFailed("the panel ended within 60 s of 退出")
        elif end == "stop":
            end_group(process)
            code = process.returncode
    finally:
        if process.poll() is None:
            end_group(process)
        log.close()
        out = (SCRATCH / "window-program.out").read_text(encoding="utf-8", errors="replace")
        ctx.last_log = ctx.log(f"$ {command}\n(in {cwd})\nwindows: {shown}\n{out}\n"
                               f"exit {code if code is not None else process.returncode}\n")
    return Run(code, out, time.monotonic() - start), shown


def run_in_terminal(ctx, command, cwd, keys, env=None, timeout=PROGRAM_WAIT):
    """The command on a terminal of its own (a pseudo-terminal as its
    controlling terminal); the keys are typed once it has put the terminal
    in key-at-a-time mode."""
    master, slave = os.openpty()

    def controlling_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    start = time.monotonic()
    process = subprocess.Popen(["bash", "-c", command], cwd=cwd, env=env or ctx.env,
                               stdin=slave, stdout=slave, stderr=slave,
                               preexec_fn=controlling_terminal)
    chunks = []

    def drain():
        while True:
            try:
                data = os.read(master, 65536)
            except OSError:
                return
            if not data:
                return
            chunks.append(data)

    reader = threading.Thread(target=drain, daemon=True)
    reader.start()
    deadline = time.monotonic() + timeout
    typed = False
    while time.monotonic() < deadline and process.poll() is None:
        if not termios.tcgetattr(slave)[3] & termios.ICANON:
            os.write(master, keys)
            typed = True
            break
        time.sleep(0.05)
    try:
        code = process.wait(timeout=max(1, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        code = process.wait()
        chunks.append(f"\n(still running after {timeout} s: stopped)".encode())
    os.close(slave)
    reader.join(timeout=10)
    os.close(master)
    out = b"".join(chunks).decode("utf-8", "replace")
    ctx.last_log = ctx.log(f"$ {command}\n(in {cwd}, on a terminal; keys typed: {typed})\n"
                           f"{out}\nexit {code}\n")
    return Run(code, out, time.monotonic() - start), typed


# ---------------------------------------------------------------------------
# The rules: what each kind of README command is, how it is run, what it must
# make. Each takes the context, the command as the README has it and the
# match, and returns a one-line note; it raises CheckFailed.


def scratch_with_build():
    """The scratch folder, where build/ is the tree's: the README's relative
    paths work there and what the commands write stays out of the tree."""
    work = SCRATCH / "work"
    work.mkdir(parents=True, exist_ok=True)
    for name in ("build",):
        link = work / name
        if not link.exists():
            link.symlink_to(TREE / name)
    return work


def suite_run(ctx, command, m):
    # It builds first: a build folder from an older tree takes a while.
    result, shown = run_window_program(ctx, command, TREE, "panel", first_wait=BUILD_WAIT)
    check(result.code == 0, f"exit code 0 (got {result.code})")
    return f"ORMUX showed {shown} and ended with 退出"


WINDOWS_ZIP_FILES = ["ORMUX.exe", "tq560.exe", "ts_tq560.exe", "TQ560.dll", "tq560-recording.exe",
                     "recorder/TQ560.dll", "simulated/TQ560.dll", "README.txt"]


def suite_windows(ctx, command, m):
    dist = TREE / "dist"
    made = {f"tq560-suite-windows-{a}.zip" for a in ("x86", "x64")} | \
        {f"tq560-suite-setup-{a}.exe" for a in ("x86", "x64")}
    for name in made:
        (dist / name).unlink(missing_ok=True)
    result = run(ctx, command, timeout=BUILD_WAIT)
    for arch in ("x86", "x64"):
        setup = dist / f"tq560-suite-setup-{arch}.exe"
        if setup.is_file():
            ctx.installers[arch] = setup
    check(result.code == 0, f"exit code 0 (got {result.code})")
    missing = sorted(n for n in made if not (dist / n).is_file())
    check(not missing, f"dist/ holds {', '.join(sorted(made))} (missing: {', '.join(missing)})")
    for arch in ("x86", "x64"):
        name = f"tq560-suite-windows-{arch}"
        with zipfile.ZipFile(dist / f"{name}.zip") as z:
            names = set(z.namelist())
        lacking = [f for f in WINDOWS_ZIP_FILES if f"{name}/{f}" not in names]
        check(not lacking, f"{name}.zip holds {name}/ with {', '.join(lacking)}")
    return "both zips (each with the programs, both TQ560.dll folders, README.txt) and both installers"


def plain_build(ctx, command, m):
    result = run(ctx, command, timeout=BUILD_WAIT)
    check(result.code == 0, f"exit code 0 (got {result.code})")
    return "built"


def install(ctx, command, m):
    readme_prefix = m.group("prefix")
    prefix = SCRATCH / "prefix"
    shutil.rmtree(prefix, ignore_errors=True)
    # "or any prefix you like": one of this run's own, not the machine's.
    ctx.substitutions[readme_prefix] = str(prefix)
    result = run(ctx, command.replace(readme_prefix, str(prefix)))
    check(result.code == 0, f"exit code 0 (got {result.code})")
    for program in ("ORMUX", "tq560", "ts_tq560", "tq560-recording"):
        check((prefix / "bin" / program).is_file(), f"bin/{program} installed")
    # The installed console walk-through, scripted from a file, from a folder
    # that is not the prefix's.
    keys = SCRATCH / "installed-keys.txt"
    keys.write_bytes(WALKTHROUGH_KEYS)
    scripted = run(ctx, f"'{prefix}/bin/ts_tq560' < '{keys}'", cwd=SCRATCH)
    check(scripted.code == 0, f"installed ts_tq560 < keys: exit code 0 (got {scripted.code})")
    check("Open Device Tq560........Device Num:" in scripted.out,
          "installed ts_tq560 opened the simulated board")
    demo, shown = run_window_program(ctx, f"'{prefix}/bin/tq560'", SCRATCH, "stop")
    return f"into a prefix of its own; installed ts_tq560 scripted, tq560 showed {shown}"


def help_or_version(ctx, command, m):
    cwd = scratch_with_build()
    for readme, ours in ctx.substitutions.items():
        command = command.replace(readme, ours)
    result = run(ctx, command, cwd=cwd)
    check(result.code == 0, f"exit code 0 (got {result.code})")
    check(result.out.strip(), "it printed its text")
    return result.out.strip().splitlines()[0][:100]


def synopsis(ctx, command, m):
    """A program's synopsis (its options in brackets): the program run in its
    plain form, then once with the options that name an output file, each of
    which must come out."""
    program = m.group("program")
    cwd = scratch_with_build()
    env = dict(ctx.env, HOME=str(SCRATCH / "home"))
    (SCRATCH / "home").mkdir(parents=True, exist_ok=True)
    plain = run(ctx, program, cwd=cwd, env=env)
    check(plain.code == 0, f"{program}: exit code 0 (got {plain.code})")
    files = {option: f"synopsis{option.replace('-', '_')}.{kind.split('.')[-1].lower()}"
             for option, kind in re.findall(r"\[(--[a-z-]+) ([A-Z.a-z]*FILE[A-Z.a-z]*)\]", command)
             if option != "--wiring"}
    if not files:
        return f"{program}: exit code 0"
    options = " ".join(f"{option} {name}" for option, name in files.items())
    named = run(ctx, f"{program} {options}", cwd=cwd, env=env)
    check(named.code == 0, f"{program} {options}: exit code 0 (got {named.code})")
    for name in files.values():
        check((cwd / name).is_file() and (cwd / name).stat().st_size > 0, f"it wrote {name}")
    return f"{program} and {program} {options}: exit code 0, each file written"


def alternatives(ctx, command, m):
    """`program --help | --version`: each of the two."""
    cwd = scratch_with_build()
    notes = []
    for option in m.group("options").split(" | "):
        result = run(ctx, f"{m.group('program')} {option}", cwd=cwd)
        check(result.code == 0, f"{option}: exit code 0 (got {result.code})")
        check(result.out.strip(), f"{option} printed its text")
        notes.append(f"{option}: {result.out.strip().splitlines()[0][:60]}")
    return "; ".join(notes)


def window_program(ctx, command, m):
    env_items = m.group("env") or ""
    program = m.group("program")
    readme_path = m.group("path") or ""
    cwd = scratch_with_build()
    for readme, ours in ctx.substitutions.items():
        command = command.replace(readme, ours)
    # ORMUX on a working board: through the board selection to the panel and
    # out through 退出; any other (a board that is not there): until its first
    # window.
    end = "panel" if program == "ORMUX" and "TQ560SIM_SCENARIO" not in env_items else "stop"
    result, shown = run_window_program(ctx, command, cwd, end)
    if end == "panel":
        check(result.code == 0, f"exit code 0 (got {result.code})")
        return f"showed {shown}, ended with 退出"
    return f"showed {shown}"


def console_program(ctx, command, m):
    cwd = scratch_with_build()
    for readme, ours in ctx.substitutions.items():
        command = command.replace(readme, ours)
    trace = re.search(r"TQ560SIM_TRACE=(\S+)", m.group("env") or "")
    trace_size = 0
    if trace:
        trace_path = Path(trace.group(1))
        trace_size = trace_path.stat().st_size if trace_path.exists() else 0
    if m.group("keys"):
        (cwd / m.group("keys")).write_bytes(WALKTHROUGH_KEYS)
        result = run(ctx, command, cwd=cwd)
        how = f"keys from {m.group('keys')}"
    else:
        result, typed = run_in_terminal(ctx, command, cwd, WALKTHROUGH_KEYS)
        check(typed, "the walk-through took keys from its terminal")
        how = "keys typed on its terminal"
    check(result.code == 0, f"exit code 0 (got {result.code})")
    check("Open Device Tq560" in result.out, "the walk-through opened the board")
    if trace:
        grown = trace_path.stat().st_size - trace_size if trace_path.exists() else 0
        check(grown > 0, f"{trace_path} got the calls")
        lines = trace_path.read_text(errors="replace").splitlines()
        check(any("TQ560_OpenDevice(0)" in line for line in lines[-2000:]),
              f"{trace_path} holds TQ560_OpenDevice")
        return f"{how}; {grown} bytes of calls in {trace_path}"
    return how


def record(ctx, command, m):
    program = m.group("program")
    cwd = scratch_with_build()
    env = dict(ctx.env)
    env["HOME"] = str(SCRATCH / "home")
    shutil.rmtree(SCRATCH / "home", ignore_errors=True)
    (SCRATCH / "home").mkdir(parents=True)
    if program in ("ORMUX", "tq560"):
        result, shown = run_window_program(ctx, command, cwd,
                                           "panel" if program == "ORMUX" else "stop", env)
    else:
        result, _ = run_in_terminal(ctx, command, cwd, WALKTHROUGH_KEYS, env)
    said = re.search(r"the recording is in (.*)", result.out)
    check(said, "the tool said where the recording is")
    made = Path(said.group(1).strip())
    check(made.parent == SCRATCH / "home" / "Documents" / "TQ560 recordings",
          f"the recording went to ~/Documents/TQ560 recordings ({made})")
    check(re.fullmatch(re.escape(program) + r"-\d{8}-\d{6}\.txt", made.name),
          f"the file is named <program>-<YYYYMMDD>-<HHMMSS>.txt ({made.name})")
    check("TQ560_OpenDevice(0)" in made.read_text(errors="replace"), "it holds the calls")
    if program == "ORMUX":
        check(result.code == 0, f"exit code 0 (got {result.code})")
        ctx.ormux_recording = made
    return f"{made.name} ({made.stat().st_size} bytes)"


def make_recording(ctx, name, cwd):
    """A README file name as a recording: an ORMUX-... name is the recording
    that `tq560-recording record ORMUX` made (or, without one, one made
    here); any other is ts_tq560 recorded, each on a board of its own, so
    that two of them differ."""
    target = cwd / name
    if target.exists():
        return
    if name.startswith("ORMUX-") and ctx.ormux_recording:
        shutil.copyfile(ctx.ormux_recording, target)
        return
    scenario = ["", "freq=2500", "overflow=100", "scanfail"][len(ctx.recordings) % 4]
    env = dict(ctx.env, TQ560SIM_SCENARIO=scenario)
    keys = SCRATCH / "keys-for-recording.txt"
    keys.write_bytes(WALKTHROUGH_KEYS)
    made = run(ctx, f"build/bin/tq560-recording record -o '{name}' build/bin/ts_tq560 < '{keys}'",
               cwd=cwd, env=env)
    check(made.code == 0 and target.is_file(), f"{name} recorded from ts_tq560 ({made.out[-200:]})")
    ctx.recordings[name] = scenario


def recording_command(ctx, command, m):
    cwd = scratch_with_build()
    verb = m.group("verb")
    words = m.group("rest").split()
    outputs = [words[i + 1] for i, w in enumerate(words[:-1]) if w == "-o"]
    inputs = [w for i, w in enumerate(words)
              if w.endswith(".txt") and (i == 0 or words[i - 1] != "-o")]
    for name in inputs:
        make_recording(ctx, name, cwd)
    for name in outputs:
        (cwd / name).unlink(missing_ok=True)
    if verb == "replay":
        program = words[1]
        # The replay plays the user's steps into the program by itself, up
        # to the step that ended it.
        if program in ("ORMUX", "tq560"):
            result, shown = run_window_program(ctx, command, cwd, "own")
        else:
            result = run(ctx, command, cwd=cwd)
        check(result.code == 0, f"exit code 0 (got {result.code})")
        steps = re.search(r"(\d+) of (\d+) steps played", result.out)
        check(steps and steps.group(1) == steps.group(2),
              "it played every recorded step" + (f" ({steps.group(0)})" if steps else ""))
        said = re.search(r"\d+ calls answered from the recording, \d+ not", result.out)
        check(said, "the replay said how many calls the recording answered")
        return f"{steps.group(0)}; {said.group(0)}"
    result = run(ctx, command, cwd=cwd)
    if verb == "diff":
        same = (cwd / inputs[0]).read_bytes() == (cwd / inputs[1]).read_bytes()
        check(result.code == (0 if same else 1),
              f"exit code {0 if same else 1} for recordings that {'agree' if same else 'differ'}"
              f" (got {result.code})")
    else:
        check(result.code == 0, f"exit code 0 (got {result.code})")
    check(result.out.strip() or outputs, "it printed what it found")
    for name in outputs:
        check((cwd / name).is_file(), f"it wrote {name}")
    notes = [f"{n} {(cwd / n).stat().st_size} bytes" for n in outputs]
    if verb == "trim":
        # The README's window is an example: a recording made here may hold
        # no call in it, and then the cut is empty.
        window = re.search(r"--from (\S+) --to (\S+)", m.group("rest"))
        low, high = float(window.group(1)), float(window.group(2))
        inside = sum(1 for line in (cwd / inputs[0]).read_text(errors="replace").splitlines()
                     if re.match(r"\d+\.\d+ ", line) and low <= float(line.split()[0]) <= high)
        cut = (cwd / outputs[0]).read_text(errors="replace") if outputs else result.out
        check((inside > 0) == bool(cut.strip()),
              f"the cut holds calls exactly when the recording has some in the window ({inside})")
        notes.append(f"{inside} recorded calls in the window")
    for name in outputs:
        (cwd / name).unlink()
    return ", ".join(notes) or result.out.strip().splitlines()[0][:100]


def benchmark(ctx, command, m):
    """The quickest run of the benchmark that still runs its code once."""
    name = m.group("bench")
    env = dict(ctx.env, TMPDIR=str(SCRATCH))
    quick = "--benchmark_min_time=0.01"
    if name == "recording_tool_bench":
        # It writes a day-long recording of 900 MB unless TQ560_BENCH_TICKS
        # makes the day shorter; a build without that runs the one case on a
        # tenth of the day alone.
        binary = TREE / m.group(0)
        if binary.is_file() and b"TQ560_BENCH_TICKS" in binary.read_bytes():
            env["TQ560_BENCH_TICKS"] = "600"
            quick = "(TQ560_BENCH_TICKS=600)"
        else:
            quick = "--benchmark_filter=Summary_SpreadDurations"
    result = run(ctx, command if quick.startswith("(") else f"{command} {quick}", env=env,
                 timeout=600)
    check(result.code == 0, f"exit code 0 (got {result.code})")
    check("ERROR OCCURRED" not in result.out, "no benchmark reported an error")
    ran = [line.split()[0] for line in result.out.splitlines()
           if re.match(r"\S+\s+[\d.]+ [nmu]?s\s+[\d.]+ [nmu]?s\s+\d+", line)]
    check(ran, "it ran at least one benchmark")
    return f"{quick}: {len(ran)} benchmark(s)"


def idle_cpu(ctx, command, m):
    result = run(ctx, f"{command} 1 1", timeout=300)
    check(result.code == 0, f"exit code 0 (got {result.code})")
    for mode in ("idle", "sampling"):
        check(re.search(rf"^{mode}\s+1\s", result.out, re.M), f"a round of {mode}")
    return "one round of one second in each mode"


@dataclass
class Rule:
    name: str
    pattern: str
    handler: object
    needs: str = ""     # the rule whose command made what this one runs
    seen: list = field(default_factory=list)


ENV = r"(?P<env>(?:[A-Z0-9_]+=\S* )*)"
RULES = [
    Rule("suite.sh run", r"bash scripts/suite\.sh run", suite_run),
    Rule("suite.sh windows", r"bash scripts/suite\.sh windows", suite_windows),
    Rule("Windows build, configured",
         r"cmake -S \. -B build-win(32|64) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "
         r"-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-(i686|x86_64)\.cmake", plain_build),
    Rule("Windows build", r"cmake --build build-win(32|64)", plain_build),
    Rule("install", r"cmake --install build --prefix (?P<prefix>\S+)", install),
    Rule("Release build",
         r"cmake -S \. -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel",
         plain_build),
    Rule("benchmark", r"build-rel/bench/(?P<bench>\w+)", benchmark, needs="Release build"),
    Rule("idle CPU", r"bench/panel/measure_idle_cpu\.sh build-rel", idle_cpu, needs="Release build"),
    Rule("synopsis", r"(?P<program>[\w-]+)(?: \[[^\]]*\])+", synopsis),
    Rule("alternatives", r"(?P<program>[\w-]+) (?P<options>--[\w-]+(?: \| --[\w-]+)+)",
         alternatives),
    Rule("help or version",
         r"(?:\S*/)?(ORMUX|tq560|ts_tq560|tq560-recording)(?: [a-z]+)? --(help|version)",
         help_or_version),
    Rule("window program", ENV + r"(?P<path>\S*/)?(?P<program>ORMUX|tq560)", window_program),
    Rule("console program", ENV + r"(?P<path>\S*/)?ts_tq560(?: < (?P<keys>\S+))?",
         console_program),
    Rule("record", r"tq560-recording record (?P<program>\S+)", record),
    Rule("recording tool",
         r"(?:\S*/)?tq560-recording (?P<verb>summary|report|replay|csv|timeline|trim|diff) "
         r"(?P<rest>.*)", recording_command),
]


def rule_for(text):
    for rule in RULES:
        m = re.fullmatch(rule.pattern, text)
        if m:
            return rule, m
    return None, None


def main():
    args = sys.argv[1:]
    listing = "--list" in args
    # --only REGEX: the commands whose text it finds, and the installer
    # tests only if it finds "installer test" (while working on one command).
    only = args[args.index("--only") + 1] if "--only" in args else None
    commands = readme_commands(TREE / "README.md")
    if not listing:
        shutil.rmtree(SCRATCH, ignore_errors=True)
        SCRATCH.mkdir()
    ctx = Context()
    passed = failed = known = 0
    outcomes = {}
    rows = []
    try:
        for line, command in commands:
            text = normalized(command)
            if only and not re.search(only, text):
                continue
            label = f"README.md:{line}: {text}"
            if text in outcomes:
                rows.append(f"same       {label}  (run above: {outcomes[text]})")
                print(rows[-1], flush=True)
                continue
            reason = next((r for p, r in NOT_RUN.items() if re.fullmatch(p, text)), None)
            rule, m = (None, None) if reason else rule_for(text)
            if listing:
                print(f"{'not run' if reason else rule.name if rule else 'NO RULE':<26} {label}")
                continue
            known_reason = next((r for p, r in KNOWN_FAILURES.items() if re.fullmatch(p, text)),
                                None)
            start = time.monotonic()
            ctx.last_log = None
            if reason:
                status, note = "not run", reason
            elif not rule:
                status, note = "FAILED", "no rule of tests/readme/readme_commands.py runs it"
            elif rule.needs and ctx.results.get(rule.needs) is False:
                status, note = "FAILED", f"not run: the {rule.needs} failed"
                if ctx.results.get(rule.needs + " (known)"):
                    status = "known"
            else:
                try:
                    note = rule.handler(ctx, command.strip(), m)
                    status = "ok"
                except (CheckFailed, subprocess.TimeoutExpired, OSError) as e:
                    status, note = "FAILED", f"{e} (log: {ctx.last_log})"
                    if ctx.last_log:
                        tail = ctx.last_log.read_text(errors="replace").splitlines()[-25:]
                        note += "\n" + "\n".join("    | " + t for t in tail)
                ctx.results[rule.name] = status == "ok"
                if status == "FAILED" and known_reason:
                    status, note = "known", f"{known_reason}; {note}"
                    ctx.results[rule.name + " (known)"] = True
                elif status == "ok" and known_reason:
                    status, note = "FAILED", (f"passes now: remove its mark from KNOWN_FAILURES "
                                              f"in tests/readme/readme_commands.py ({note})")
            seconds = time.monotonic() - start
            outcomes[text] = status
            passed += status == "ok"
            failed += status == "FAILED"
            known += status == "known"
            rows.append(f"{status:<10} {seconds:7.1f} s  {label}\n{'':21}{note}")
            print(rows[-1], flush=True)
        if listing:
            return 0
        for arch, build in (("x86", "build-win32"), ("x64", "build-win64")):
            if only and not re.search(only, "installer test"):
                continue
            start = time.monotonic()
            env = dict(ctx.env)
            setup = ctx.installers.get(arch)
            if setup:
                env["TQ_INSTALLER_DIR"] = str(setup.parent)
            if not (TREE / build).is_dir():
                continue
            result = run(ctx, "ctest --output-on-failure --timeout 1800 -L installer", TREE / build,
                         env=env, timeout=3600)
            status = "ok" if result.code == 0 else "FAILED"
            passed += status == "ok"
            failed += status == "FAILED"
            skipped = "***Skipped" in result.out
            which = f"on {setup.relative_to(TREE)}" if setup else "on its own installer"
            note = f"{which}{' (skipped on this machine)' if skipped else ''} (log: {ctx.last_log})"
            if status == "FAILED":
                # The checks that failed, and how the run ended.
                lines = result.out.splitlines()
                shown = [line for line in lines if line.startswith("FAILED:")] + lines[-15:]
                note += "\n" + "\n".join("    | " + line for line in shown)
            rows.append(f"{status:<10} {time.monotonic() - start:7.1f} s  installer test {arch}, "
                        f"{which}\n{'':21}{note}")
            print(rows[-1], flush=True)
    finally:
        ctx.stop()
    print()
    print("README commands:")
    for row in rows:
        print("  " + row.split("\n")[0])
    if known:
        print(f"({known} known failure(s), not counted: KNOWN_FAILURES in "
              f"tests/readme/readme_commands.py)")
    print(f"readme: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
