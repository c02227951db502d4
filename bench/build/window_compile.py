#!/usr/bin/env python3
"""How long a window file takes to compile, as a person editing one window waits for it.

Compiles a few window files with the flags of the build folder (compile_commands.json) and,
as the reference, a file holding only the form layer's include, which every window pays for.
Each figure is the least of several runs, so other work on the machine weighs less.

    python3 bench/build/window_compile.py [build-folder]
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

WINDOWS = ["items/update_in_loc.cpp", "items/browse_in_loc.cpp", "transactions/batches/update_in_batch.cpp",
           "transactions/batches/browse_in_batch.cpp", "transactions/tickets/update_in_as_hd.cpp"]
RUNS = 3


def least_time(command, cwd):
    best = float("inf")
    for _ in range(RUNS):
        start = time.monotonic()
        subprocess.run(command, cwd=cwd, check=True)
        best = min(best, time.monotonic() - start)
    return best


def compile_command(entry, source, output):
    words = shlex.split(entry["command"])
    words = [w for w in words if w != entry["file"]]
    out = words.index("-o")
    words[out + 1] = output
    return words + [source]


def main():
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build")
    entries = {os.path.relpath(e["file"], top): e for e in json.load(open(os.path.join(build, "compile_commands.json")))}
    with tempfile.TemporaryDirectory() as scratch:
        output = os.path.join(scratch, "window.o")
        reference_source = os.path.join(scratch, "layer_only.cpp")
        with open(reference_source, "w") as f:
            f.write('#include "frame/form/form.h"\n')
        first = entries[WINDOWS[0]]
        reference = least_time(compile_command(first, reference_source, output), first["directory"])
        print(f"layer header alone: {reference:.2f} s")
        total = 0.0
        for window in WINDOWS:
            entry = entries[window]
            seconds = least_time(compile_command(entry, entry["file"], output), entry["directory"])
            total += seconds
            print(f"{window}: {seconds:.2f} s")
        print(f"ratio window_compile_over_layer_header {total / len(WINDOWS) / reference:.2f}")


if __name__ == "__main__":
    main()
