#!/usr/bin/env python3
"""Lists the hooks of src/: the static setters one folder fills for another.

  tools/hooks.py [--repo DIR] [--readme README]
      a Markdown table of every static "set..." or "install(...)" of a class
      of src/ that code outside the class's own top folder calls: the hook,
      the folder of the header that declares it (its owner calls it) and the files that
      fill it. With --readme, checks that the README shows that table between
      its markers and exits 1 if not.

A hook is how a lower floor reaches a screen or a record above it: the owner
keeps the callable and calls it; the higher feature's installer (or one of
the installs it calls) fills it in, and startup/GameStartup runs the
installers. The table is read from the code, so it cannot go stale unseen.
"""

import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import floors  # noqa: E402  (the README check both tables share)

README_BEGIN = '<!-- the hooks, printed by tools/hooks.py -->'
README_END = '<!-- end of the hooks -->'
CLASS = re.compile(r'^(?:class|struct)\s+(\w+)\b(?!;)', re.M)
STATIC_SETTER = re.compile(r'\bstatic\s+void\s+(set\w+|install)\s*\(([^;{]*)\)')
# What a hook takes: a callable, or a set of them.
CALLABLE = re.compile(r'std::function|\w*(?:Source|Sources|Hooks|Openers|Opener|Builder|Maker|Makers|Reader|'
                      r'Player|Screens|Callback|Handler|Hook)\b|\(\s*\*|'
                      r'\b(?:builder|source|opener|openers|hooks|maker|reader|check|hook|sources)\b')
# A callable run once when the call's own work ends is not a hook.
COMPLETION = re.compile(r'\bdone\s*$')
CALL = re.compile(r'\b(\w+)::(set\w+|install)\s*\(\s*([^)\s])')


def sources(repo):
    for root, _, names in os.walk(os.path.join(repo, 'src')):
        for name in sorted(names):
            if name.endswith(('.h', '.cpp')):
                yield os.path.relpath(os.path.join(root, name), os.path.join(repo, 'src'))


def top(path):
    return path.split('/', 1)[0]


def hooks(repo):
    """{(class, setter): header} for static setters that take a callable."""
    declared = {}
    for path in sources(repo):
        if not path.endswith('.h'):
            continue
        with open(os.path.join(repo, 'src', path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        # The setter belongs to the last class opened above it.
        classes = [(m.start(), m.group(1)) for m in CLASS.finditer(text)]
        for m in STATIC_SETTER.finditer(text):
            if not CALLABLE.search(m.group(2)) or COMPLETION.search(m.group(2)):
                continue
            owner = [name for start, name in classes if start < m.start()]
            if owner:
                declared.setdefault((owner[-1], m.group(1)), path)
    return declared


def fillers(repo, declared):
    filled = collections.defaultdict(set)
    for path in sources(repo):
        if not path.endswith('.cpp'):
            continue
        with open(os.path.join(repo, 'src', path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for m in CALL.finditer(text):
            key = (m.group(1), m.group(2))
            if key in declared and top(path) != top(declared[key]):
                filled[key].add(path[:-len('.cpp')])
    return filled


def hooks_table(repo):
    declared = hooks(repo)
    filled = fillers(repo, declared)
    rows = ['| Hook (its owner calls it) | In | Filled in by |', '|---|---|---|']
    for key in sorted(filled, key=lambda k: (declared[k], k)):
        where = os.path.dirname(declared[key]) + '/'
        rows.append(f'| `{key[0]}::{key[1]}` | `{where}` | {", ".join(f"`{p}`" for p in sorted(filled[key]))} |')
    return '\n'.join(rows) + '\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--repo', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--readme')
    args = parser.parse_args()
    text = hooks_table(args.repo)
    if not args.readme:
        print(text, end='')
        return 0
    return floors.check_readme_table(args.readme, README_BEGIN, README_END, text, 'hooks', 'tools/hooks.py')

if __name__ == '__main__':
    sys.exit(main())
