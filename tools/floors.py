#!/usr/bin/env python3
"""Reads the includes of src/ and measures them against the build's floors.

  tools/floors.py report [--repo DIR] [--split | --areas FILE]
      the graph of src/'s folders: the circles among them, the pairs that
      include each other both ways, and the includes that a greedy order of
      the folders leaves against it (an upper bound of the fewest). --split
      splits each feature into its records (its data/ folder) and the rest
      (its requests and screens) first; --areas takes the build's libraries
      for the folders.
  tools/floors.py check --areas FILE [--repo DIR]
      every include from one library of the build into another must follow a
      link of the build (directly or through the libraries linked below), and
      the links must form no circle. FILE is written by the build
      (build/<dir>/floors/areas.txt). Prints each include against the links
      with its file and line, and exits 1 if there is any. Above the ground
      a library must link each library it includes itself, and every library
      it links it must include.
  tools/floors.py table --areas FILE [--readme README]
      the feature libraries, their folders and links as a Markdown table;
      with --readme, checks that the README shows that table between its
      markers and exits 1 if not.

Includes are rooted at src/ ("guild/requests/GuildFormConnect.h") or
platform/ ("engine/Node.h"); the check reads both, the report src/ alone. An
include that names no file there (the system's) is not counted; both the
quoted and the angled form are read.
"""

import argparse
import collections
import os
import re
import sys

# Both forms: the build's include roots make "<letter/...>" reach src/ too.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_SUFFIXES = ('.h', '.cpp', '.inc', '.c')
# The folder of a feature that holds its records; the rest are its requests
# and screens.
RECORD_FOLDER = 'data'
GROUND = ('core', 'data', 'ui')


def read_includes(repo, roots):
    """Yields (file, line number, included file), paths relative to repo."""
    files = []
    for top in roots:
        for root, _, names in os.walk(os.path.join(repo, top)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    files.append(os.path.relpath(os.path.join(root, name), repo))
    known = set(files)
    for path in sorted(files):
        with open(os.path.join(repo, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, angled = match.groups()
                name = quoted or angled
                candidates = [os.path.normpath(os.path.join(top, name)) for top in roots]
                # Only the quoted form also looks beside the including file.
                if quoted:
                    candidates.append(os.path.normpath(os.path.join(os.path.dirname(path), name)))
                for target in candidates:
                    if target in known:
                        yield path, number, target
                        break


def folder_of(path, split):
    parts = path.split('/')
    top = parts[0]
    if not split or top in GROUND or top == 'startup' or len(parts) < 3:
        return top
    kind = 'records' if parts[1] == RECORD_FOLDER else 'screens'
    return top + '/' + kind


def strongly_connected(nodes, edges):
    """Tarjan's components, each a sorted list, in no particular order."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    result = []
    counter = [0]

    def visit(node):
        # Iterative, so deep graphs need no recursion limit.
        work = [(node, iter(sorted(edges.get(node, ()))))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        while work:
            current, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[current] = min(low[current], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[current])
            if low[current] == index[current]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == current:
                        break
                result.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return result


def fewest_against(nodes, weight):
    """A greedy order of the nodes (users before what they use) and the
    includes it leaves pointing the wrong way: an upper bound of the least."""
    remaining = set(nodes)
    order = []
    while remaining:
        # The node whose includes into the rest cost least to break when it
        # is put at the bottom: fewest includes out, most includes in.
        def cost(node):
            out = sum(weight.get((node, other), 0) for other in remaining if other != node)
            into = sum(weight.get((other, node), 0) for other in remaining if other != node)
            return (out - into, node)
        bottom = min(remaining, key=cost)
        order.append(bottom)
        remaining.remove(bottom)
    position = {node: i for i, node in enumerate(order)}
    against = sum(count for (a, b), count in weight.items()
                  if a in position and b in position and position[a] < position[b])
    return order, against


def report(args):
    weight = collections.Counter()
    files = collections.defaultdict(set)
    nodes = set()
    if args.areas:
        area_of = owner_of(read_areas(args.areas)[0])
        def part(path):
            return area_of(path) or path
    else:
        def part(path):
            return folder_of(path[4:], args.split)
    for path, _, target in read_includes(args.repo, ('src',)):
        a, b = part(path), part(target)
        nodes.update((a, b))
        if a != b:
            weight[(a, b)] += 1
            files[(a, b)].add(path)
    edges = collections.defaultdict(set)
    for a, b in weight:
        edges[a].add(b)
    circles = [c for c in strongly_connected(nodes, edges) if len(c) > 1]
    print(f'{len(nodes)} folders, {len(weight)} links, {sum(weight.values())} includes between folders')
    print(f'circles: {len(circles)}')
    for circle in circles:
        print(f'  {len(circle)}: ' + ' '.join(circle))
    both = sorted(((a, b) for a, b in weight if a < b and (b, a) in weight),
                  key=lambda p: -(weight[p] + weight[(p[1], p[0])]))
    print(f'pairs that include each other both ways: {len(both)}')
    for a, b in both:
        print(f'  {a} -> {b} {weight[(a, b)]} ({len(files[(a, b)])} files), '
              f'{b} -> {a} {weight[(b, a)]} ({len(files[(b, a)])} files)')
    for circle in circles:
        inner = {k: v for k, v in weight.items() if k[0] in circle and k[1] in circle}
        order, against = fewest_against(circle, inner)
        print(f'a greedy order of the circle of {len(circle)} (top first) leaves {against} includes against it:')
        print('  ' + ' > '.join(reversed(order)))
    return 0


def read_areas(path):
    """The build's libraries: name -> (folders, linked libraries), the
    interface libraries: name -> what they link, and each library's layer
    (platform, ground or feature)."""
    areas = {}
    groups = {}
    layers = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            kind, name, first, *rest = line.split('|') + ['', '']
            if kind == 'area':
                deps = rest[0].split(',') if rest[0] else []
                areas[name] = (first.split(',') if first else [], deps)
                layers[name] = rest[1] or 'feature'
            elif kind == 'group':
                groups[name] = first.split(',') if first else []
    return areas, groups, layers


def owner_of(areas):
    """The library that holds a file: "<folder>/." owns the folder's own
    files, not its subfolders'; else the longest folder that holds the file."""
    own_files = {}
    owner = []
    for name, (folders, _) in areas.items():
        for folder in folders:
            if folder.endswith('/.'):
                own_files[folder[:-2]] = name
            else:
                owner.append((folder.rstrip('/') + '/', name))
    owner.sort(key=lambda item: -len(item[0]))

    def area_of(path):
        if os.path.dirname(path) in own_files:
            return own_files[os.path.dirname(path)]
        for prefix, name in owner:
            if path.startswith(prefix):
                return name
        return None
    return area_of


def check(args):
    areas, groups, layers = read_areas(args.areas)
    # A name that is no area (an interface library) stands for what it links.
    def expand(names, seen=()):
        out = set()
        for name in names:
            if name in areas:
                out.add(name)
            elif name in groups and name not in seen:
                out |= expand(groups[name], seen + (name,))
        return out
    links = {name: expand(deps) for name, (_, deps) in areas.items()}

    below = {}
    def closure(name, path=()):
        if name in below:
            return below[name]
        if name in path:
            return set()
        result = set()
        for dep in links[name]:
            result.add(dep)
            result |= closure(dep, path + (name,))
        below[name] = result
        return result
    for name in areas:
        closure(name)

    problems = []
    circles = [c for c in strongly_connected(set(areas), links) if len(c) > 1]
    for circle in circles:
        problems.append('libraries that link each other in a circle: ' + ' '.join(circle))

    area_of = owner_of(areas)

    # Above the ground a library links each library it includes itself, and
    # only those: its links are what it uses, not a line it happens to stand
    # in. The ground and the platform come through the ground's own links.
    def is_feature(name):
        return layers[name] == 'feature'

    unowned = set()
    used = collections.defaultdict(set)
    for path, number, target in read_includes(args.repo, ('src', 'platform')):
        a, b = area_of(path), area_of(target)
        if a is None:
            unowned.add(path)
            continue
        if b is None:
            unowned.add(target)
            continue
        if a == b:
            continue
        used[a].add(b)
        if b not in below[a]:
            problems.append(f'{path}:{number}: includes {target} of {b}, which {a} does not link')
        elif is_feature(a) and is_feature(b) and b not in links[a]:
            problems.append(f'{path}:{number}: includes {target} of {b}, which {a} links only through others')
    for path in sorted(unowned):
        problems.append(f'{path}: in no library of the build')
    for name in sorted(areas):
        if not is_feature(name) or not areas[name][0]:
            continue
        for link in sorted(links[name]):
            if is_feature(link) and link not in used[name]:
                problems.append(f'{name} links {link} but includes nothing of it')
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} against the floors')
        return 1
    print(f'{len(areas)} libraries, every include follows their links')
    return 0


README_BEGIN = '<!-- the links, printed by tools/floors.py table -->'
README_END = '<!-- end of the links -->'


def links_table(areas, groups, layers):
    """The feature libraries by floor: a library's floor is one above the
    highest feature library it links (0 links none), so the table reads the
    chain as it stands, bottom first."""
    def short(name):
        return name[len('velmora_'):] if name.startswith('velmora_') else name
    def expand(names, seen=()):
        out = []
        for name in names:
            if name in areas:
                out.append(name)
            elif name in groups and name not in seen:
                out += expand(groups[name], seen + (name,))
        return out
    features = [name for name in areas if layers[name] == 'feature']
    uses = {name: [dep for dep in dict.fromkeys(expand(areas[name][1])) if dep in features]
            for name in features}
    floor = {}
    def floor_of(name, path=()):
        if name not in floor:
            # A circle is the check's to report; here it only must not recurse.
            below = [floor_of(dep, path + (name,)) for dep in uses[name] if dep not in path]
            floor[name] = 1 + max(below) if below else 0
        return floor[name]
    order = sorted(features, key=lambda name: (floor_of(name), features.index(name)))
    rows = ['| Floor | Library | Folders | Links (above the ground) |', '|---|---|---|---|']
    for name in order:
        folders = ', '.join(f'`{folder[len("src/"):]}`' for folder in areas[name][0]) or '(none of its own)'
        rows.append(f'| {floor[name]} | `{short(name)}` | {folders} | {" ".join(short(d) for d in uses[name]) or "-"} |')
    return '\n'.join(rows) + '\n'


def check_readme_table(readme_path, begin_marker, end_marker, text, what, rewrite):
    """Exits 1 unless the README shows text between its markers."""
    with open(readme_path, encoding='utf-8') as f:
        readme = f.read()
    begin, end = readme.find(begin_marker), readme.find(end_marker)
    if begin < 0 or end < begin:
        print(f'{readme_path}: no table between "{begin_marker}" and "{end_marker}"')
        return 1
    if readme[begin + len(begin_marker):end].strip('\n') + '\n' != text:
        print(f'{readme_path}: the table of {what} is not the code\'s; write it again with')
        print(f'  {rewrite}')
        print('the code\'s:')
        print(text, end='')
        return 1
    print(f'{readme_path}: the table of {what} is the code\'s')
    return 0


def table(args):
    text = links_table(*read_areas(args.areas))
    if not args.readme:
        print(text, end='')
        return 0
    return check_readme_table(args.readme, README_BEGIN, README_END, text, 'links',
                              f'tools/floors.py table --areas {args.areas}')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('mode', choices=('report', 'check', 'table'))
    parser.add_argument('--repo', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--split', action='store_true')
    parser.add_argument('--areas')
    parser.add_argument('--readme')
    args = parser.parse_args()
    if args.mode == 'check':
        if not args.areas:
            parser.error('check needs --areas')
        return check(args)
    if args.mode == 'table':
        if not args.areas:
            parser.error('table needs --areas')
        return table(args)
    return report(args)


if __name__ == '__main__':
    sys.exit(main())
