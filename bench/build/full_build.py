#!/usr/bin/env python3
"""How long the whole tree takes to build from scratch, as a new checkout or a CI machine waits.

Configures a new build folder (the build type and options the build script uses; ccache off, so
every file is compiled) and builds everything with the given number of jobs, then prints the
wall time, the processor time the build took, the time summed over its steps and the slowest
files. The goal is
a build under 10 minutes on a quiet 8-core machine; the script fails above it when run with 8
or more jobs, and only reports otherwise.

    python3 bench/build/full_build.py [jobs] [build-type] [-DOPTION=VALUE...]

Options after the build type go to cmake, so that two builds can be compared
(-DKRV_PRECOMPILE_HEADERS=OFF against ON).
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

GOAL_SECONDS = 600
GOAL_JOBS = 8
SLOWEST = 10


def processor_seconds():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def compile_steps(build):
    """(seconds, output) of each step in the ninja log of one complete build."""
    steps = []
    with open(os.path.join(build, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _, output, _ = line.rstrip("\n").split("\t")
            steps.append(((int(end) - int(start)) / 1000, output))
    return steps


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    jobs = int(sys.argv[1]) if len(sys.argv) > 1 else os.cpu_count()
    build_type = sys.argv[2] if len(sys.argv) > 2 else "RelWithDebInfo"
    options = sys.argv[3:]
    build = tempfile.mkdtemp(prefix="krv-full-build-")
    try:
        env = dict(os.environ, CCACHE_DISABLE="1")
        subprocess.run(["cmake", "-S", top, "-B", build, "-G", "Ninja", f"-DCMAKE_BUILD_TYPE={build_type}", *options],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        start, used = time.monotonic(), processor_seconds()
        subprocess.run(["cmake", "--build", build, "--parallel", str(jobs)], check=True, env=env,
                       stdout=subprocess.DEVNULL)
        wall = time.monotonic() - start
        processor = processor_seconds() - used
        steps = compile_steps(build)
    finally:
        shutil.rmtree(build, ignore_errors=True)
    print("load average at the end: {:.1f} {:.1f} {:.1f}".format(*os.getloadavg()))
    print(f"{build_type} build from scratch at {jobs} jobs{''.join(' ' + o for o in options)}: {wall / 60:.1f} min wall, "
          f"{processor / 60:.1f} min processor, {sum(s for s, _ in steps) / 60:.1f} min summed over {len(steps)} steps")
    for seconds, output in sorted(steps, reverse=True)[:SLOWEST]:
        print(f"  {seconds:6.1f} s  {output}")
    print(f"goal: under {GOAL_SECONDS / 60:.0f} min at {GOAL_JOBS} jobs on a quiet machine")
    if jobs >= GOAL_JOBS and wall > GOAL_SECONDS:
        print("over the goal")
        sys.exit(1)


if __name__ == "__main__":
    main()
