"""Fails when a test of the build cannot be reached by a label (ctest -L).

usage: every_test_labelled.py <ctest> <build folder>
"""
import json
import subprocess
import sys


def main() -> int:
    ctest, build = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    unlabelled = []
    for test in json.loads(listing)["tests"]:
        labels = [p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"]
        if not any(labels):
            unlabelled.append(test["name"])
    for name in unlabelled:
        print(f"no label: {name}")
    return 1 if unlabelled else 0


if __name__ == "__main__":
    sys.exit(main())
