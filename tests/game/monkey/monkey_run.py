#!/usr/bin/python3
"""Writes the monkey script for one seed and plays it in the headless host.

    monkey_run.py HOST CONTENT WORKDIR SEED SECONDS [monkey.py options...]

Fails when the host crashes, aborts, prints a sanitizer report, or an expectation
written by the generator does not hold; the script is kept in WORKDIR to replay.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer")


def main():
    if len(sys.argv) < 6:
        sys.stderr.write(__doc__)
        return 2
    host, content, work, seed, seconds = sys.argv[1:6]
    os.makedirs(os.path.join(work, "writable"), exist_ok=True)
    os.makedirs(os.path.join(work, "shots"), exist_ok=True)
    script = os.path.join(work, f"monkey_{seed}.txt")
    subprocess.run([sys.executable, os.path.join(HERE, "monkey.py"), "--seed", seed, "--seconds", seconds,
                    "--out", script] + sys.argv[6:], check=True)
    run = subprocess.run([host, "--script", script, "--seed", seed, "--content", content,
                          "--writable", os.path.join(work, "writable"), "--out", os.path.join(work, "shots")],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    out = run.stdout
    # Only the failures and the last lines: the game logs every touch.
    report = [l for l in out.splitlines() if l.startswith("line ") or any(m in l for m in SANITIZER_MARKS)]
    tail = out.splitlines()[-40:] if run.returncode not in (0, 1) else out.splitlines()[-1:]
    sys.stdout.write("\n".join(report + tail) + "\n")
    if any(m in out for m in SANITIZER_MARKS):
        print(f"monkey seed {seed}: sanitizer report (script {script})")
        return 1
    if run.returncode != 0:
        print(f"monkey seed {seed}: host exit status {run.returncode} (script {script})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
