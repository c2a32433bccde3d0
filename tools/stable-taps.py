#!/usr/bin/env python3
"""Rewrites the road scripts' node paths to the stable forms the host logged for them.

  VELMORA_ROAD_LOG_TOUCHES=1 VELMORA_INDEXES_OF_NAMED=1 ctest --test-dir build/test -R '^host\\.'
  tools/stable-taps.py [--build=build/test] [--dry-run]

With --log-touches the host prints, for each touch and wait by path, the node
it found and how a script names that node without a child's place in it
("tap @PATH resolves to NODE : stable FORM", app/NodeFinder.h stableForm); with
VELMORA_INDEXES_OF_NAMED=1 a node named since a script was written still answers
to its old place. This reads those lines from every road's output under
BUILD/tests/, and in tests/app/*_script.txt and tests/app/*.js replaces each
path that names a class ("Sprite[2]", "Layer[*]") by its stable form, where
every time any road played it the form was one and the same. A path some road
found no stable form for, or two, stays as it is, and is listed. The roads'
expectations (tests/app/roads/*.expect) that quote a rewritten line follow it;
--follow-from=REV makes them follow every script line rewritten since REV
(after expectations written meanwhile are merged).
"""

import argparse
import collections
import glob
import os
import re
import runpy
import subprocess
import sys
import types

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOLVED = re.compile(r'\] (?:tap|wait) @(\S+) resolves to (\S+) : stable (.*)$')
SCRIPT = re.compile(r'^\[host\] script (\S+): \d+ input events$')
INPUT_LINE = re.compile(r'^\[host [0-9.]+s frame \d+\] input line (\d+): ')
# A path that names a node by its class (and its place) somewhere.
BY_CLASS = re.compile(r'\[(?:\d+|\*)\]')
PATH = re.compile(r'(?<!\S)@(\S+)')


def node_taps():
    """tools/node-taps.py (its name holds a dash, so it is run, not imported),
    for its regexes of the expectations."""
    return types.SimpleNamespace(**runpy.run_path(os.path.join(ROOT, 'tools', 'node-taps.py'), run_name='node_taps'))


def logged_forms(logs):
    """The stable forms ("" for none) the logs hold: path as written -> set,
    and (script, line, path) -> set for the lines of scripts read whole.
    For a line's path, only the logs of its own script's roads count; a
    path's forms anywhere are the latest log's that played it (a road
    played again since more nodes have names)."""
    anywhere, at_line = {}, collections.defaultdict(set)
    for path in logs:
        its_anywhere, its_at_line = read_forms(path)
        anywhere.update(its_anywhere)
        for key, forms in its_at_line.items():
            at_line[key] |= forms
    return anywhere, at_line


def read_forms(path):
    """The forms of one log, as logged_forms gives them."""
    anywhere = collections.defaultdict(set)
    at_line = collections.defaultdict(set)
    script, line = None, None
    with open(path, encoding='utf-8', errors='replace') as f:
        for text in f:
            text = text.rstrip('\n')
            m = SCRIPT.match(text)
            if m:
                script, line = os.path.realpath(m.group(1)), None
                continue
            m = INPUT_LINE.match(text)
            if m:
                line = int(m.group(1))
                continue
            m = RESOLVED.search(text)
            if not m:
                continue
            form = '' if m.group(3).startswith('none') else m.group(3)
            # A caption of figures changes as the game goes (the host offers none such).
            if form.startswith('"') and re.search(r'[0-9]', form):
                form = ''
            anywhere[m.group(1)].add(form)
            # A live road's lines ("[a] [host ...") come from no script read whole.
            if script and line is not None and text.startswith('[host '):
                at_line[(script, line, m.group(1))].add(form)
    return anywhere, at_line


def one(forms):
    """The one stable form of a set, else None."""
    return next(iter(forms)) if len(forms) == 1 and '' not in forms else None


def rewrite_script(path, lines, anywhere, at_line):
    """The script's lines with each path by class replaced by its form; the
    changed commands (old -> new) and the paths left."""
    changed, left = {}, set()
    out = []
    for number, text in enumerate(lines, 1):
        new = text
        if not text.lstrip().startswith('#'):
            for m in PATH.finditer(text):
                old = m.group(1)
                if not BY_CLASS.search(old):
                    continue
                here = at_line.get((path, number, old))
                form = one(here) if here else one(anywhere.get(old, set()))
                if form:
                    new = new.replace('@' + old, form, 1)
                else:
                    left.add(old)
        if new != text:
            changed[text.strip()] = new.strip()
        out.append(new)
    return out, changed, left


def rewrite_live(text, anywhere):
    """A live road's text with each '@OLD' of one stable form replaced, where
    it ends as a path ends; a form with quotes stays out of its strings."""
    left = set()
    for old in sorted({m.group(1) for m in re.finditer(r'@([^\s\'`,;)]+)', text)}, key=len, reverse=True):
        if not BY_CLASS.search(old):
            continue
        form = one(anywhere.get(old, set()))
        if not form or not form.startswith('@') or '"' in form:
            left.add(old)
            continue
        text = re.sub(re.escape('@' + old) + r'(?=$|[\s\'`,;)])', lambda _: form, text, flags=re.M)
    return text, left


def follow(text, changed, taps):
    """An expectations file's text with the patterns that quote a changed
    command following it: as a regex after "input line N: " or at a
    pattern's start, in the file's own escaping of dots, or as plain text
    after "input "."""
    for old, new in changed.items():
        escaped, pattern = taps.plain_regex(old), taps.plain_regex(new)
        for written, form in ((escaped, pattern), (escaped.replace('\\.', '.'), pattern.replace('\\.', '.'))):
            text = re.sub(r'(?:(?<=: )|^)' + re.escape(written) + r'(?=\\n|\n|$)', lambda _: form, text, flags=re.M)
        text = re.sub(r'(?<=input )' + re.escape(old) + r'(?=\s|$)', lambda _: new, text, flags=re.M)
    return text


def changed_since(rev):
    """The script lines rewritten since REV: old command -> new."""
    changed = {}
    for path in glob.glob(os.path.join(ROOT, 'tests', 'app', '*_script.txt')):
        shown = subprocess.run(['git', '-C', ROOT, 'show', f'{rev}:{os.path.relpath(path, ROOT)}'],
                               capture_output=True, text=True)
        if shown.returncode != 0:
            continue
        with open(path, encoding='utf-8') as f:
            now = f.read().split('\n')
        before = shown.stdout.split('\n')
        if len(before) == len(now):
            changed.update((a.strip(), b.strip()) for a, b in zip(before, now) if a != b)
    return changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'test'))
    parser.add_argument('--dry-run', action='store_true', help='list what would change, change nothing')
    parser.add_argument('logs', nargs='*', help='saved host outputs to read first, oldest first (a LastTest.log)')
    parser.add_argument('--follow-from', metavar='REV',
                        help='only make the expectations follow the script lines rewritten since REV')
    args = parser.parse_args()
    taps = node_taps()
    if args.follow_from:
        changed = changed_since(args.follow_from)
        for path in sorted(glob.glob(os.path.join(ROOT, 'tests', 'app', 'roads', '*.expect'))):
            with open(path, encoding='utf-8') as f:
                text = f.read()
            new = follow(text, changed, taps)
            if new != text:
                print(('would rewrite ' if args.dry_run else 'rewrote ') + os.path.relpath(path, ROOT))
                if not args.dry_run:
                    with open(path, 'w', encoding='utf-8') as f:
                        f.write(new)
        return 0

    # The saved logs first, the roads' own outputs (their last runs) after them.
    logs = args.logs + glob.glob(os.path.join(args.build, 'Testing', 'Temporary', 'LastTest*.log'))
    logs += sorted(glob.glob(os.path.join(args.build, 'tests', 'host.*', '**', '*.txt'), recursive=True),
                   key=os.path.getmtime)
    anywhere, at_line = logged_forms(logs)
    if not anywhere:
        print(f'no "resolves to" lines under {args.build}: run the roads with VELMORA_ROAD_LOG_TOUCHES=1',
              file=sys.stderr)
        return 1

    written, changed, left = {}, {}, set()
    for path in sorted(glob.glob(os.path.join(ROOT, 'tests', 'app', '*_script.txt'))):
        with open(path, encoding='utf-8') as f:
            lines = f.read().split('\n')
        out, its_changes, its_left = rewrite_script(os.path.realpath(path), lines, anywhere, at_line)
        left |= its_left
        if its_changes:
            written[path] = '\n'.join(out)
            changed.update(its_changes)
    for path in sorted(glob.glob(os.path.join(ROOT, 'tests', 'app', '*.js'))):
        with open(path, encoding='utf-8') as f:
            text = f.read()
        new, its_left = rewrite_live(text, anywhere)
        left |= its_left
        if new != text:
            written[path] = new
    for path in sorted(glob.glob(os.path.join(ROOT, 'tests', 'app', 'roads', '*.expect'))):
        with open(path, encoding='utf-8') as f:
            text = f.read()
        new = follow(text, changed, taps)
        if new != text:
            written[path] = new

    for path, text in written.items():
        print(('would rewrite ' if args.dry_run else 'rewrote ') + os.path.relpath(path, ROOT))
        if not args.dry_run:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
    for old in sorted(left):
        forms = anywhere.get(old)
        print(f'kept @{old}: ' + (', '.join(sorted(f or 'none' for f in forms)) if forms else 'never played'))
    print(f'{len(changed)} script lines rewritten, {len(written)} files, {len(left)} paths kept')
    return 0


if __name__ == '__main__':
    sys.exit(main())
