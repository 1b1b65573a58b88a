"""The command-table check: the tree passes it, and it names every command a
script, a CMake file or a Python test runs without a line in the table."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CHECKER = os.path.join(ROOT, "scripts", "check_commands.py")

FILES = {
    "scripts/suite.sh": """\
        commands=(
          # command   package
          listed-tool listed-package
        )
        """,
    "scripts/a.sh": """\
        #!/usr/bin/env bash
        # frob-in-comment is only a comment
        version=$(unlisted-in-substitution --version)
        old=`unlisted-in-backticks`; echo "and `unlisted-in-quoted-backticks`"
        echo "quoted $(unlisted-in-quoted-substitution)"
        timeout 5 unlisted-after-timeout arg
        if unlisted-in-if; then :; fi
        listed-tool && unlisted-after-and | unlisted-after-pipe
        FOO=1 unlisted-after-assignment
        sh -c 'unlisted-in-sh-c x'
        cat <<EOF
        frob-in-heredoc is text
        EOF
        helper() { listed-tool; }
        helper
        case "$1" in
          frob-pattern) echo ;;
          other | *) listed-tool ;;
        esac
        for ((i = 0; i < 3; i++)); do listed-tool "$i"; done
        list=(frob-in-array words)
        "$dynamic" arg >/dev/null 2>&1
        """,
    "tests/CMakeLists.txt": """\
        add_test(NAME t COMMAND unlisted-in-cmake-command x)
        add_test(NAME u COMMAND ${CMAKE_COMMAND} -E true)
        add_test(NAME v COMMAND Python3::Interpreter -c pass)
        add_executable(own_program main.cpp)
        add_test(NAME w COMMAND own_program)
        find_program(TOOL NAMES unlisted-in-find-program REQUIRED)
        find_program(TOOL2 NAMES listed-tool other-name)
        """,
    "tests/x.py": """\
        import subprocess
        subprocess.run(["unlisted-in-python", "a"])
        ''' subprocess.run(["in-a-docstring"]) '''
        """,
}

EXPECTED = {
    "unlisted-in-substitution", "unlisted-in-quoted-substitution",
    "unlisted-in-backticks", "unlisted-in-quoted-backticks",
    "unlisted-after-timeout", "unlisted-in-if", "unlisted-after-and",
    "unlisted-after-pipe", "unlisted-after-assignment", "unlisted-in-sh-c",
    "unlisted-in-cmake-command", "unlisted-in-find-program", "unlisted-in-python",
}


def run_checker(root, table):
    return subprocess.run([sys.executable, CHECKER, "--root", root, "--table", table],
                          capture_output=True, text=True, check=False)


class CommandTable(unittest.TestCase):
    def test_every_command_of_this_tree_is_in_the_table(self):
        result = run_checker(ROOT, os.path.join(ROOT, "scripts", "suite.sh"))
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_unlisted_commands_are_named_wherever_they_are_run(self):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in FILES.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(textwrap.dedent(text))
            result = run_checker(root, os.path.join(root, "scripts", "suite.sh"))
        named = {line.split("runs '", 1)[1].split("'", 1)[0]
                 for line in result.stderr.splitlines() if "runs '" in line}
        self.assertEqual(result.returncode, 1)
        self.assertEqual(named, EXPECTED)


if __name__ == "__main__":
    unittest.main()
