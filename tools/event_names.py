#!/usr/bin/env python3
"""Checks that each declared event name is spelled once, in its declaration.

  tools/event_names.py [--repo DIR]

An event is declared as a TypedEvent (`TypedEvent<T> kName { "text" }`) or
as a text constant whose name ends in Event (`constexpr const char*
kSomethingEvent = "text"`), in a header under src/. Every other spelling of
that text as a string literal in the code of src/ or app/ (comments left
out) is a second name for one event that the declaration no longer guards:
the check prints each with its file and line and exits 1. tests/ may spell
the texts, to hold them to what listeners keyed by the text hear.
"""

import argparse
import os
import re
import sys

ROOTS = ('src', 'app')
SOURCE_SUFFIXES = ('.h', '.cpp', '.inc')
DECLARATION = re.compile(
    r'\bTypedEvent\s*<[^;{]*>\s+(\w+)\s*\{\s*"([^"\\]+)"\s*\}'
    r'|\bconst\s+char\s*\*\s*(k\w*Event)\s*=\s*"([^"\\]+)"')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def code_of(text):
    """The text with its comments blanked (line breaks kept), literals kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append('\n' * text.count('\n', i, end))
            i = end
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def sources(repo):
    for top in ROOTS:
        for root, _, names in os.walk(os.path.join(repo, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(root, name), repo)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--repo', default=os.path.join(os.path.dirname(__file__), '..'))
    args = parser.parse_args()

    codes = {}
    for path in sorted(sources(args.repo)):
        with open(os.path.join(args.repo, path), encoding='utf-8', errors='replace') as f:
            codes[path] = code_of(f.read())

    declared = {}  # text -> (file, line, name)
    for path, code in codes.items():
        if not path.startswith('src/') or not path.endswith('.h'):
            continue
        for match in DECLARATION.finditer(code):
            name = match.group(1) or match.group(3)
            text = match.group(2) or match.group(4)
            line = code.count('\n', 0, match.start()) + 1
            declared.setdefault(text, (path, line, name))

    found = []
    for path, code in codes.items():
        for number, line in enumerate(code.split('\n'), 1):
            for match in LITERAL.finditer(line):
                text = match.group(1)
                if text not in declared:
                    continue
                where, at, name = declared[text]
                if (path, number) == (where, at):
                    continue
                found.append(f'{path}:{number}: spells "{text}", declared as {name} at {where}:{at}')
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} event names spelled again')
        return 1
    print(f'{len(declared)} event names, each spelled once')
    return 0


if __name__ == '__main__':
    sys.exit(main())
