#!/usr/bin/env python3
"""A read's code is asked what it says through the data runtime's rule (read_status.h): a row,
a row not there, or a failed read. Comparing the code of a get, set or next with "no error"
alone, however it is spelt, takes a failed read for a row not on file, so the areas above the
runtime do not do it: the code compared with 0 or errors::noError (on either side), a read
negated, or a read's code kept in a variable that is then compared so without anything nearby
asking whether it is a row not there.

Usage: reads_tell_failures.py <top folder of the sources>
"""
import os
import re
import sys

AREAS = "frame items records module transactions reports suite platform/classlib platform/web".split()

ARGS = r'(?:[^()]|\([^()]*\))'
# A read of a file or a view: get, set or setToStart with their key, next(), previous(); and a
# records helper that reads one row and answers the read's code (fetchStockRow). The class
# library's reads answer a ReadResult, which compares with nothing: the compiler refuses those.
READ = (r'(?:[A-Za-z_][\w.>:-]*\.(?:get\(' + ARGS + r'+\)|set\(' + ARGS + r'*\)|setToStart\(' + ARGS +
        r'+\)|next\(\)|previous\(\))|\bfetch\w*Row\(' + ARGS + r'*\))')
NO_ERROR = r'(?:0|(?:krv::)?errors::noError)\b'
COMPARED = r'\s*(?:==|!=)\s*'
DIRECT = re.compile(READ + COMPARED + NO_ERROR + '|' + NO_ERROR + COMPARED + READ)
# Negated, a get of a file names its key (a queue's get takes a number).
NEGATED = re.compile(r'!\s*[A-Za-z_][\w.>:-]*\.(?:get\(\s*(?:\w+Record::)?[Kk]ey\w*\s*\)|next\(\)|previous\(\))')
KEPT = re.compile(r'\b(?:int|auto)\s+(\w+)\s*=\s*' + READ + r'|\(\s*(\w+)\s*=\s*' + READ + r'\s*\)')
# How far below a kept code the question "a row not there?" is looked for: the function's
# next lines.
NEARBY_LINES = 12


def told(var, text):
    """Whether `text` asks of the code in `var` whether it is a row not there, or hands the code
    up whole (a row not there then fails too, and no failure passes for one)."""
    v = re.escape(var)
    return re.search(r'(?:rowNotThere|took|ReadStatus::of)\(\s*' + v + r'\s*\)|\b' + v + COMPARED +
                     r'(?:krv::)?errors::(?:recordNotFound|recordNotAvailable|entryNotFound)|\breturn\s+' + v +
                     r'\s*;', text) is not None


def compared_with_no_error(var, text):
    v = re.escape(var)
    return re.search(r'\b' + v + COMPARED + NO_ERROR + '|' + NO_ERROR + COMPARED + v + r'\b', text) is not None


def findings(text):
    """(line, what) of each read in `text` whose failure would pass for a row not there."""
    found = []

    def line(pos):
        return text.count('\n', 0, pos) + 1

    for pattern in (DIRECT, NEGATED):
        found += [(line(m.start()), m.group(0)) for m in pattern.finditer(text)]
    for m in KEPT.finditer(text):
        var = m.group(1) or m.group(2)
        start = text.rfind('\n', 0, m.start()) + 1
        below = '\n'.join(text[start:].split('\n')[:NEARBY_LINES])
        compared = re.match(COMPARED + NO_ERROR, text[m.end():]) or compared_with_no_error(var, below)
        if compared and not told(var, below):
            found.append((line(m.start()), m.group(0)))
    return found


# Each spelling the rule is about, and spellings that tell a failure from a miss.
CAUGHT = [
    "if (INItem.get(INItemRecord::KeyItemID) == 0) show();",
    "while (view.next() != 0) {}",
    "if (INTkDet.get(INTkDetRecord::KeyDetailID) == errors::noError) keep();",
    "ok = Notes.next() == krv::errors::noError;",
    "if (errors::noError != JCHeader.previous()) return;",
    "if (!INMaster.get(INMasterRecord::KeyItemID)) use();",
    "if (!view.next()) use();",
    "const int found = INTkDet.get(INTkDetRecord::KeyDetailID);\nif (found == errors::noError) keep();",
    "int read = 0;\nwhile ((read = INPurch.next()) == 0) visit();\nreturn 0;",
    "if (openFiles({&INItem}) == 0 && fetchStockRow(place) == 0) onHand = INI.QuantityOnHand;",
]
PASSED = [
    "if (status.took(INItem.get(INItemRecord::KeyItemID))) show();",
    "const int found = X.get(XRecord::KeyId);\nif (found == errors::noError) keep();\n"
    "else if (!rowNotThere(found)) return found;",
    "int read = 0;\nwhile ((read = INPurch.next()) == 0) visit();\n"
    "if (read != 0 && read != errors::recordNotAvailable) return read;",
    "if (!GLO.RXQUEUE.get(static_cast<std::size_t>(n))) return;",
    "if (check.read.took(fetchStockRow(place))) check.onHand = INI.QuantityOnHand;",
    "if (int code = INTicket.get(INTicketRecord::KeyTicketID)) return code;",
    "int code = INTicket.get(INTicketRecord::KeyTicketID);\nif (code == 0) code = INTicket.remove();\nreturn code;",
]


def main():
    wrong = [s for s in CAUGHT if not findings(s)] + [s for s in PASSED if findings(s)]
    if wrong:
        print("The check itself misjudges these spellings:\n" + "\n---\n".join(wrong))
        return 2
    top = sys.argv[1]
    found = []
    for area in AREAS:
        for root, _, files in os.walk(os.path.join(top, area)):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding='latin-1') as source:
                    text = source.read()
                found += [(os.path.relpath(path, top), n, ' '.join(what.split())) for n, what in findings(text)]
    if found:
        print("These reads compare their code with \"no error\" alone, taking a failed read for a row not there:")
        for path, n, what in sorted(set(found)):
            print(f"{path}:{n}: {what}")
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
