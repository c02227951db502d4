#!/usr/bin/env python3
"""Writes a compile database that names every source of a build, also of a unity build.

A unity build's database names its batch files (Unity/unity_N_cxx.cxx), not the sources they
include; clang-tidy would then guess a source's command from another file nearby and miss its
target's own definitions. Each source a batch includes gets the batch's command here, with
the source in the batch's place; the entries of sources built on their own are kept.

Usage: source_compile_commands.py <build's compile_commands.json> <database to write>
"""
import json
import re
import sys

INCLUDED = re.compile(r'^#include "(.+)"$', re.MULTILINE)


def sources_of(batch):
    with open(batch, encoding='utf-8') as text:
        return INCLUDED.findall(text.read())


def main(given, written):
    with open(given, encoding='utf-8') as text:
        entries = json.load(text)
    database = []
    for entry in entries:
        if '/Unity/unity_' not in entry['file']:
            database.append(entry)
            continue
        for source in sources_of(entry['file']):
            named = dict(entry, file=source)
            if 'command' in named:
                named['command'] = named['command'].replace(entry['file'], source)
            if 'arguments' in named:
                named['arguments'] = [source if argument == entry['file'] else argument
                                      for argument in named['arguments']]
            database.append(named)
    with open(written, 'w', encoding='utf-8') as text:
        json.dump(database, text, indent=1)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
