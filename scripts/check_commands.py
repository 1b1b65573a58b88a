#!/usr/bin/env python3
"""Finds the external commands that the scripts, the CMake files and the
tests run, and names every one that is neither in the command table of
scripts/suite.sh nor part of Debian's base system.

A command missing from the table is a missing install step: it works on the
machine where someone installed it by hand and fails on a fresh one.

Usage: check_commands.py [--root DIR] [--table FILE] [--list]
  --root   the tree to read (default: the tree this script is in)
  --table  the file that holds the table (default: <this tree>/scripts/suite.sh)
  --list   print every command found, with where it was first seen
Exit status: 0 when every command is accounted for, 1 otherwise.
"""
import argparse
import os
import re
import sys

# Commands of Debian's essential and required packages (coreutils, bash,
# grep, sed, mawk, findutils, tar, gzip, diffutils, util-linux, mount, dpkg,
# apt, hostname): present on every Debian 12 system.
BASE_SYSTEM = set("""
    [ awk basename bash cat chmod chown cmp cp cut date diff dirname dpkg
    dpkg-query apt-get echo env expr false find flock grep gzip head hostname
    id install kill ln ls mkdir mkfifo mktemp mount mountpoint mv nproc od
    printf pwd readlink realpath rm rmdir sed seq sh sleep sort stat tail tar
    tee test timeout touch tr true umount uname uniq wc xargs yes
""".split())

SHELL_WORDS = set("""
    . : ! { } [[ ]] alias break case cd command continue declare do done elif
    else esac eval exec exit export fi for function getopts if in local
    mapfile read readarray readonly return select set shift source then trap
    type typeset ulimit umask unset until wait while
""".split())

# Commands that run another command: the wrapped command counts too. The
# value lists the options that take an argument.
WRAPPERS = {
    "exec": set(),
    "command": set(),
    "env": {"-u", "-C", "-S"},
    "timeout": {"-s", "-k", "--signal", "--kill-after"},
    "xvfb-run": {"-s", "-n", "-e", "-f", "-p", "-w", "--server-args",
                 "--server-num", "--error-file", "--auth-file", "--xauth-protocol",
                 "--wait"},
    "sudo": {"-u", "-g"},
    "nice": {"-n"},
}

SHELL_FILES = re.compile(r"(\.sh|\.sh\.in)$")
CMAKE_FILES = re.compile(r"(CMakeLists\.txt|\.cmake)$")
PYTHON_FILES = re.compile(r"\.py$")
SKIP_DIRS = {".git"}


def read_table(path):
    """The command table: `commands=(` then one `command package` pair a line."""
    text = open(path, encoding="utf-8").read()
    m = re.search(r"^commands=\(\n(.*?)^\)", text, re.M | re.S)
    if not m:
        raise SystemExit(f"{path}: no commands=( ... ) table")
    table = {}
    for line in m.group(1).splitlines():
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if len(words) != 2:
            raise SystemExit(f"{path}: table line is not 'command package': {line.strip()}")
        table[words[0]] = words[1]
    return table


def dynamic(word):
    return word == "" or word.startswith("$") or "@" in word


class ShellLexer:
    """Splits a shell script into simple commands, each a list of words.

    Enough of the shell's grammar for finding which programs a script runs:
    quotes, comments, here-documents, command substitution (also inside
    double quotes, recursively), arithmetic, parameter expansion, arrays,
    subshells and case patterns. A word that holds an expansion is marked
    by a leading '$' so that callers can tell it is not a literal name.
    """

    def __init__(self, text):
        self.t = text
        self.i = 0
        self.commands = []  # lists of words

    def peek(self, k=0):
        j = self.i + k
        return self.t[j] if j < len(self.t) else ""

    def skip_balanced(self, open_, close):
        """From just after an opening open_, to just after its close."""
        depth = 1
        while self.i < len(self.t) and depth:
            c = self.t[self.i]
            if c in "'\"":
                self.read_quoted(c)
                continue
            if c == "\\":
                self.i += 2
                continue
            if self.t.startswith(open_, self.i):
                depth += 1
                self.i += len(open_)
                continue
            if self.t.startswith(close, self.i):
                depth -= 1
                self.i += len(close)
                continue
            self.i += 1

    def substitution(self):
        """At '$(' (already consumed): its commands, recursively."""
        start = self.i
        self.skip_balanced("(", ")")
        inner = ShellLexer(self.t[start:self.i - 1])
        self.commands += inner.run()

    def backticks(self):
        """At a '`': the commands of the old-style substitution, recursively."""
        self.i += 1
        start = self.i
        while self.i < len(self.t) and self.t[self.i] != "`":
            self.i += 1
        self.commands += ShellLexer(self.t[start:self.i]).run()
        self.i += 1

    def read_quoted(self, q):
        """Reads a quoted string from its opening quote; returns its text and
        whether it holds an expansion."""
        self.i += 1
        out, dyn = [], False
        while self.i < len(self.t):
            c = self.t[self.i]
            if c == q:
                self.i += 1
                return "".join(out), dyn
            if q == '"' and c == "\\":
                out.append(self.peek(1))
                self.i += 2
                continue
            if q == '"' and c == "$":
                dyn = True
                self.i += 1
                if self.peek() == "(":
                    self.i += 1
                    if self.peek() == "(":
                        self.i += 1
                        self.skip_balanced("((", "))")
                    else:
                        self.substitution()
                elif self.peek() == "{":
                    self.i += 1
                    self.skip_balanced("{", "}")
                continue
            if q == '"' and c == "`":
                self.backticks()
                continue
            out.append(c)
            self.i += 1
        return "".join(out), dyn

    def run(self):
        words, word, dyn, in_word = [], [], False, False
        heredocs = []
        depth = 0
        pattern_next = False  # after "case ... in" or ";;": a pattern comes

        def end_word():
            nonlocal word, dyn, in_word
            if in_word:
                words.append(("$" if dyn else "") + "".join(word))
            word, dyn, in_word = [], False, False

        def end_command():
            nonlocal words, pattern_next
            end_word()
            if words:
                if words[0] == "case" and words[-1] == "in":
                    pattern_next = True
                self.commands.append(words)
            words = []

        def skip_pattern():
            """From a case pattern's start to just after its ')'."""
            while self.i < len(self.t):
                c = self.t[self.i]
                if c in "'\"":
                    self.read_quoted(c)
                    continue
                self.i += 1
                if c == ")":
                    return

        while self.i < len(self.t):
            c = self.t[self.i]
            if pattern_next and c not in " \t\n" and not words and not in_word:
                pattern_next = False
                if not self.t.startswith("esac", self.i):
                    skip_pattern()
                    continue
            if c in " \t":
                end_word()
                self.i += 1
            elif c == "\\":
                if self.peek(1) == "\n":
                    self.i += 2
                    continue
                word.append(self.peek(1))
                in_word = True
                self.i += 2
            elif c == "\n":
                end_command()
                self.i += 1
                for tag in heredocs:
                    m = re.compile(r"^[ \t]*" + re.escape(tag) + r"[ \t]*$", re.M).search(self.t, self.i)
                    self.i = m.end() if m else len(self.t)
                heredocs = []
            elif c == "#" and not in_word:
                while self.i < len(self.t) and self.t[self.i] != "\n":
                    self.i += 1
            elif c in "'\"":
                text, d = self.read_quoted(c)
                word.append(text)
                dyn = dyn or d
                in_word = True
            elif c == "`":
                self.backticks()
                dyn = in_word = True
            elif c == "$":
                self.i += 1
                dyn = in_word = True
                if self.peek() == "(" and self.peek(1) == "(":
                    self.i += 2
                    self.skip_balanced("((", "))")
                elif self.peek() == "(":
                    self.i += 1
                    self.substitution()
                elif self.peek() == "{":
                    self.i += 1
                    self.skip_balanced("{", "}")
            elif c == "<" and self.peek(1) == "<" and self.peek(2) != "<":
                end_word()
                self.i += 2
                m = re.compile(r"-?[ \t]*['\"]?(\w+)['\"]?").match(self.t, self.i)
                if m:
                    heredocs.append(m.group(1))
                    self.i = m.end()
            elif c == "(" and self.peek(1) == "(" and not in_word:
                self.i += 2
                self.skip_balanced("((", "))")
            elif c == "(":
                if in_word and word and word[-1].endswith("="):
                    self.i += 1  # an array: name=( ... )
                    self.skip_balanced("(", ")")
                    word.append("()")
                elif words or in_word:
                    # name() { ...: a function's definition
                    end_word()
                    words = []
                    self.i += 1
                    if self.peek() == ")":
                        self.i += 1
                else:
                    depth += 1
                    self.i += 1
            elif c == ")":
                if depth:
                    depth -= 1
                    end_command()
                else:
                    # the end of a case pattern: what came before is no command
                    end_word()
                    words = []
                self.i += 1
            elif c in ";&|":
                if c == ";" and self.peek(1) == ";":
                    end_command()
                    pattern_next = True
                    self.i += 2
                    continue
                end_command()
                self.i += 1
                while self.peek() in (";", "&", "|") and self.peek():
                    self.i += 1
            elif c in "<>":
                # a redirection: the operator and its target are no words
                end_word()
                self.i += 1
                while self.peek() in "<>&":
                    self.i += 1
                while self.peek() in " \t":
                    self.i += 1
                if self.peek() in "'\"":
                    self.read_quoted(self.peek())
                else:
                    while self.i < len(self.t) and self.t[self.i] not in " \t\n;&|()":
                        if self.t[self.i] == "$" and self.peek(1) in "({":
                            self.i += 2
                            self.skip_balanced("(" if self.t[self.i - 1] == "(" else "{",
                                               ")" if self.t[self.i - 1] == "(" else "}")
                            continue
                        self.i += 1
            else:
                word.append(c)
                in_word = True
                self.i += 1
        end_command()
        return self.commands


KEYWORDS = {"if", "then", "else", "elif", "while", "until", "do", "!", "{", "}", "time"}


def commands_of_words(words):
    """The commands a simple command runs: its first word and, for a wrapper,
    the command it wraps."""
    found = []
    i = 0
    while i < len(words) and words[i] in KEYWORDS:
        i += 1
    if i < len(words) and words[i] in ("for", "case", "select", "done", "fi", "esac", "[[", "[", "test"):
        return found
    while i < len(words) and re.match(r"^\$?[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=", words[i]):
        i += 1  # assignments before the command
    if i >= len(words):
        return found
    first = words[i]
    if first in SHELL_WORDS and first not in WRAPPERS:
        return found
    found.append(first)
    rest = words[i + 1:]
    if first in ("sh", "bash") and len(rest) >= 2 and rest[0] == "-c":
        for cmd in ShellLexer(rest[1].lstrip("$")).run():
            found += commands_of_words(cmd)
    if first in WRAPPERS:
        takes_arg = WRAPPERS[first]
        j = 0
        while j < len(rest):
            w = rest[j]
            if w in takes_arg:
                j += 2
            elif w.startswith("-") or (first == "env" and "=" in w):
                j += 1
            elif first == "timeout" and re.match(r"^[\d.]+[smhd]?$", w):
                j += 1
            else:
                break
        found += commands_of_words(rest[j:])
    return found


def shell_commands(text):
    functions = set(re.findall(r"^\s*(?:function\s+)?([\w.:-]+)\s*\(\)", text, re.M))
    found = []
    for words in ShellLexer(text).run():
        for cmd in commands_of_words(words):
            if not dynamic(cmd) and cmd not in functions:
                found.append(cmd)
    return found


def cmake_commands(text):
    text = "\n".join(line.split("#", 1)[0] for line in text.splitlines())
    found = []
    for m in re.finditer(r"\bCOMMAND\s+([^\s)]+)", text):
        word = m.group(1).strip("\"'")
        # ${...}, $<TARGET_FILE:...> and imported targets (Python3::Interpreter)
        # are programs CMake itself resolves.
        if not dynamic(word) and "<" not in word and "::" not in word:
            found.append(word)
    # find_program: any one of its names, in its PATHS or on the PATH.
    for m in re.finditer(r"find_program\s*\(\s*\w+\s+([^)]*)\)", text, re.I):
        words = m.group(1).split()
        if words and words[0] == "NAMES":
            words = words[1:]
        names, dirs, key = [], [], None
        for w in words:
            if w.isupper() and w != w.lower():
                key = w  # PATHS, HINTS, REQUIRED, NO_DEFAULT_PATH, DOC ...
            elif key is None:
                names.append(w)
            elif key in ("PATHS", "HINTS") and not dynamic(w):
                dirs.append(w)
        names = [n for n in names if not dynamic(n)]
        if names:
            found.append("|".join(names + [f"{d}/{n}" for d in dirs for n in names]))
    return found


def python_commands(text):
    # Triple-quoted strings are documentation or data, not calls.
    text = re.sub(r'"""(.*?)"""|\'\'\'(.*?)\'\'\'', "", text, flags=re.S)
    found = []
    for m in re.finditer(
            r"(?:subprocess\.\w+|os\.exec\w+|os\.spawn\w+)\(\s*\[?\s*[\"']([^\"']+)[\"']", text):
        found.append(m.group(1).split()[0])
    for m in re.finditer(r"os\.system\(\s*[\"']([^\"']+)", text):
        for words in ShellLexer(m.group(1)).run():
            found += commands_of_words(words)
    return found


def scan(root):
    """{command: first place it was seen}, and the tree's own executables"""
    seen, targets = {}, set()
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if d not in SKIP_DIRS
                             and not (rel_dir == "." and (d.startswith("build") or d in ("dist", "out"))))
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            try:
                text = open(path, encoding="utf-8").read()
            except (UnicodeDecodeError, OSError):
                continue
            if SHELL_FILES.search(name) or text.startswith(("#!/bin/sh", "#!/usr/bin/env bash",
                                                            "#!/bin/bash")):
                cmds = shell_commands(text)
            elif CMAKE_FILES.search(name):
                cmds = cmake_commands(text)
                # A COMMAND naming an executable target runs the tree's own program.
                targets |= set(re.findall(r"add_executable\s*\(\s*([\w.-]+)", text))
            elif PYTHON_FILES.search(name):
                cmds = python_commands(text)
            else:
                continue
            for c in cmds:
                seen.setdefault(c, rel)
    for t in targets:
        seen.pop(t, None)
    return seen


def accounted(cmd, table):
    if "|" in cmd:  # alternatives: one of them will do
        return any(accounted(c, table) for c in cmd.split("|"))
    if cmd in table or cmd in BASE_SYSTEM or cmd in SHELL_WORDS:
        return True
    if "/" in cmd:
        if cmd.startswith(("./", "../")) or not cmd.startswith("/"):
            return True  # a program of this tree, run by its path
        return os.path.basename(cmd) in BASE_SYSTEM
    return False


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=here)
    ap.add_argument("--table", default=os.path.join(here, "scripts", "suite.sh"))
    ap.add_argument("--list", action="store_true")
    args = ap.parse_args()
    table = read_table(args.table)
    seen = scan(args.root)
    if args.list:
        for cmd in sorted(seen):
            mark = "" if accounted(cmd, table) else "   <- not in the table"
            print(f"{cmd:28} {seen[cmd]}{mark}")
    missing = sorted(c for c in seen if not accounted(c, table))
    for cmd in missing:
        print(f"{seen[cmd]}: runs '{cmd}', which is neither in the command table of "
              f"scripts/suite.sh nor part of the base system", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
