#!/usr/bin/env python3
"""How long CI's whole run (.ci/run) takes on a small machine: a fresh clone of the current
commit (what is not committed is not in it), no compiler cache, every step pinned to the
cores given (two by default, as the smallest machine CI may get) with as many jobs. Prints
each step's time as .ci/run reports it, the whole run's wall and processor time, and the
machine's load average seen meanwhile (lowest and highest of one sample a minute), since other
work on the machine's other cores lengthens the run too.

    python3 bench/build/ci_run.py [CORES]        CORES as taskset takes them, default 0,1

The goal: at most 45 minutes on a quiet machine and 60 beside other work, well inside CI's
limit of 90; the script fails above 60 minutes. The output of the run goes to ci-run.log in
the current folder.
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

GOAL_QUIET_SECONDS = 45 * 60
GOAL_BUSY_SECONDS = 60 * 60


def processor_seconds():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def core_count(cores):
    """The number of cores in a list as taskset takes it ("0,1", "2-5,7")."""
    count = 0
    for part in cores.split(","):
        first, _, last = part.partition("-")
        count += int(last or first) - int(first) + 1
    return count


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    cores = sys.argv[1] if len(sys.argv) > 1 else "0,1"
    jobs = core_count(cores)
    commit = subprocess.run(["git", "-C", top, "rev-parse", "HEAD"], check=True, capture_output=True,
                            text=True).stdout.strip()
    work = tempfile.mkdtemp(prefix="krv-ci-run-")
    loads = []
    done = threading.Event()

    def sample_load():
        while not done.wait(60):
            loads.append(os.getloadavg()[0])

    sampler = threading.Thread(target=sample_load, daemon=True)
    try:
        clone = os.path.join(work, "krvin")
        subprocess.run(["git", "clone", "--quiet", "--no-local", top, clone], check=True)
        subprocess.run(["git", "-C", clone, "checkout", "--quiet", commit], check=True)
        env = dict(os.environ, CCACHE_DISABLE="1", KRV_JOBS=str(jobs))
        sampler.start()
        start, used = time.monotonic(), processor_seconds()
        steps = []
        with open("ci-run.log", "w") as log:
            run = subprocess.Popen(["taskset", "-c", cores, "bash", ".ci/run"], cwd=clone, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            for line in run.stdout:
                log.write(line)
                if line.startswith("ci: "):
                    steps.append(line.rstrip())
            passed = run.wait() == 0
        wall = time.monotonic() - start
        processor = processor_seconds() - used
    finally:
        done.set()
        shutil.rmtree(work, ignore_errors=True)
    for step in steps:
        print(step)
    print(f"commit {commit[:10]} on cores {cores} ({jobs} jobs), no compiler cache: "
          f"{'passed' if passed else 'FAILED'} in {wall / 60:.1f} min wall, {processor / 60:.1f} min processor")
    if loads:
        print(f"load average meanwhile: {min(loads):.1f} to {max(loads):.1f}")
    print(f"goal: at most {GOAL_QUIET_SECONDS / 60:.0f} min on a quiet machine, "
          f"{GOAL_BUSY_SECONDS / 60:.0f} beside other work")
    if not passed or wall > GOAL_BUSY_SECONDS:
        sys.exit(1)


if __name__ == "__main__":
    main()
