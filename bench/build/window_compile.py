#!/usr/bin/env python3
"""How long a window file takes to compile, as a person editing one window waits for it.

Compiles a few window files with the flags of the build folder (compile_commands.json) and,
as the reference, a file holding only the form layer's include: what any window pays before
its own code. Each figure is the least of several runs, so other work on the machine weighs
less; the machine's load is printed beside them. The goal is no window file over 5 s of
processor time (wall time on a shared machine says more of the other work than of ours); the
script fails above it. The build folder may be another checkout's, to compare two trees.

    python3 bench/build/window_compile.py [build-folder]
"""
import json
import os
import resource
import shlex
import subprocess
import sys
import tempfile
import time

WINDOWS = ["items/update_in_loc.cpp", "items/browse_in_loc.cpp", "transactions/batches/update_in_batch.cpp",
           "transactions/batches/browse_in_batch.cpp", "transactions/tickets/update_in_as_hd.cpp"]
RUNS = 3
GOAL_SECONDS = 5.0


def processor_seconds():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


class Timing:
    """The least wall time and the least processor time of several runs of one compile."""

    def __init__(self, command, cwd):
        self.wall = self.processor = float("inf")
        for _ in range(RUNS):
            start, used = time.monotonic(), processor_seconds()
            subprocess.run(command, cwd=cwd, check=True)
            self.wall = min(self.wall, time.monotonic() - start)
            self.processor = min(self.processor, processor_seconds() - used)

    def __str__(self):
        return f"{self.wall:.2f} s ({self.processor:.2f} s processor)"


def compile_command(entry, source, output):
    words = shlex.split(entry["command"])
    words = [w for w in words if w != entry["file"]]
    out = words.index("-o")
    words[out + 1] = output
    return words + [source]


def source_folder(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.rstrip("\n").split("=", 1)[1]
    raise SystemExit(f"{build} is no configured build folder")


def main():
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "build")
    top = source_folder(build)
    entries = {os.path.relpath(e["file"], top): e for e in json.load(open(os.path.join(build, "compile_commands.json")))}
    with tempfile.TemporaryDirectory() as scratch:
        output = os.path.join(scratch, "window.o")
        reference_source = os.path.join(scratch, "layer_only.cpp")
        with open(reference_source, "w") as f:
            f.write('#include "frame/form/form.h"\n')
        first = entries[WINDOWS[0]]
        print("load average before: {:.1f} {:.1f} {:.1f}".format(*os.getloadavg()))
        reference = Timing(compile_command(first, reference_source, output), first["directory"])
        print(f"layer header alone: {reference}")
        total = 0.0
        slowest = 0.0
        for window in WINDOWS:
            entry = entries[window]
            ours = Timing(compile_command(entry, entry["file"], output), entry["directory"])
            total += ours.processor
            slowest = max(slowest, ours.processor)
            print(f"{window}: {ours}")
        print("load average after: {:.1f} {:.1f} {:.1f}".format(*os.getloadavg()))
        print(f"goal: no window file over {GOAL_SECONDS:.0f} s of processor time")
        print(f"ratio window_compile_over_layer_header {total / len(WINDOWS) / reference.processor:.2f}")
        if slowest > GOAL_SECONDS:
            print("over the goal")
            sys.exit(1)


if __name__ == "__main__":
    main()
