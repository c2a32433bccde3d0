#!/usr/bin/env python3
"""Road expectations (tests/app/roads/*.expect): convert and check.

  road-expectations.py convert FILE...
      rewrites the regular-expression lines of each file into the reader's
      forms (tests/app/RoadExpectations.cmake) where it recognizes them; the
      rest become "pattern" lines, to be rewritten by hand.
  road-expectations.py check --runs DIR [--old-ref REF] [--mutations N] [ROAD...]
      for each road, matches the expectations of REF (git, default main) and
      of the worktree against that road's saved passing run (DIR/host.ROAD/
      road-output.txt), as the road check matches them: every new line must
      hold where the old did. Then it mutates the lines the old expectations
      matched (drops one, or changes a word or a number in it), one at a
      time: where an old expectation fails on a mutated output, a new one
      must fail too, or the new file is looser than the old.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROADS = os.path.join(ROOT, 'tests', 'app', 'roads')
CHECK = os.path.join(ROOT, 'tools', 'road-expectations-check.cmake')

# ---- convert ---------------------------------------------------------------

META = set('[]()*+?|^$')
NL = r'\n'


def unescape(regex):
    """The literal text REGEX stands for, or None where it is no literal."""
    regex = regex.replace('[ ]', ' ')
    out = []
    i = 0
    while i < len(regex):
        c = regex[i]
        if c == '\\':
            if i + 1 >= len(regex):
                return None
            n = regex[i + 1]
            if n == 'n' or n.isalnum():
                return None
            out.append(n)
            i += 2
            continue
        if c in META:
            return None
        out.append(c)
        i += 1
    return ''.join(out)


def line_text(regex, open_end):
    """REGEX as a plain line's text: "[^\\n]*" is "...", "[0-9]+" "*"."""
    if regex.endswith('[ ]'):
        regex = regex[:-3] + r' [^\n]*'
    elif open_end and regex.startswith(r'\[server\] now'):
        regex += r'[^\n]*'
    regex = regex.replace(r'[^\n]*', '\x02').replace('[0-9]+', '\x03')
    text = unescape(regex)
    if text is None or '*' in text or '...' in text:
        return None
    return text.replace('\x02', '...').replace('\x03', '*')


SCENE = r'MyScene#(?:\[0-9\]\+|(\d+))(?: "([A-Za-z0-9_]+)(")?)?'


def scene_token(m, base):
    number, name, closed = m.group(base), m.group(base + 1), m.group(base + 2)
    if name is None:
        token = 'MyScene'
    elif closed:
        token = name
    else:
        token = name + '*'
    if number:
        token += '#' + number
    return token


STACK = r'(?: \\\(stack (\d+)\\\))?'
CHANGES = [
    (re.compile(r'^run ' + SCENE + STACK + '$'), lambda m: 'run ' + scene_token(m, 1), 4),
    (re.compile(r'^with ' + SCENE + STACK + '$'), lambda m: 'replace * with ' + scene_token(m, 1), 4),
    (re.compile(r'^pop MyScene#\[0-9\]\+\( "\[\^"\\n\]\*"\)\?, back to ' + SCENE + STACK + '$'),
     lambda m: 'pop *, back to ' + scene_token(m, 1), 4),
    (re.compile(r'^replace ' + SCENE + ' with ' + SCENE + STACK + '$'),
     lambda m: 'replace %s with %s' % (scene_token(m, 1), scene_token(m, 4)), 7),
    (re.compile(r'^push ' + SCENE + ' over ' + SCENE + STACK + '$'),
     lambda m: 'push %s over %s' % (scene_token(m, 1), scene_token(m, 4)), 7),
    (re.compile(r'^push ' + SCENE + '$'), lambda m: 'push ' + scene_token(m, 1), None),
    (re.compile(r'^pop ' + SCENE + ', back to ' + SCENE + STACK + '$'),
     lambda m: 'pop %s, back to %s' % (scene_token(m, 1), scene_token(m, 4)), 7),
    (re.compile(r'^pop ' + SCENE + r' and (\d+) below it, back to ' + SCENE + STACK + '$'),
     lambda m: 'pop %s and %s below it, back to %s' % (scene_token(m, 1), m.group(4), scene_token(m, 5)), 8),
]

ATTRIBUTE = r'[A-Za-z_]\w*=(?:"[^"]*"|\([^)]*\)|[^ "(][^ ]*)'


def node_text(regex):
    """ "Class [^\\n]*attr=x" as "Class attr=x", or None."""
    m = re.match(r'^([A-Za-z_]\w*)((?:\[ \]| ).*)?$', regex)
    if not m:
        return None
    rest = m.group(2) or ''
    if rest in ('', '[ ]', ' '):
        return m.group(1)
    if rest.startswith(r' [^\n]*'):
        rest = ' ' + rest[len(r' [^\n]*'):]
    rest = rest.replace(r'[^\n]*', ' ')
    if rest.endswith('[ ]'):
        rest = rest[:-3]
    text = unescape(rest)
    if text is None:
        return None
    attributes = text.split()
    if not attributes:
        return m.group(1)
    joined = ' '.join(attributes)
    if not re.fullmatch(r'(%s)( %s)*' % (ATTRIBUTE, ATTRIBUTE), joined):
        return None
    return m.group(1) + ' ' + joined


def segment(regex):
    """One line's regular expression as a form, or None."""
    regex = regex.strip()
    open_end = not regex.endswith(NL)
    if not open_end:
        regex = regex[:-2]
    if regex.startswith(r'[^\n]*'):
        regex = regex[len(r'[^\n]*'):]
    if regex == '':
        return '...'
    m = re.match(r'^(?:input line \[0-9\]\+: )?(\d+(?:\\?\.\d+)? (?:tap|key|text|swipe|shot|drag|wait).*)$', regex)
    if m:
        text = m.group(1)
        text = unescape(text)
        return None if text is None else 'input ' + text
    if re.match(r'^(run|replace|push|pop) ', regex) and regex.endswith(r'[^\n]*'):
        regex = regex[:-len(r'[^\n]*')]
    if regex.startswith('push ') and regex.endswith(' over'):
        regex = regex[:-5]
    if regex.startswith('back to '):
        regex = 'pop MyScene#[0-9]+( "[^"\n]*")?, ' + regex
    for change, form, stack in CHANGES:
        m = change.match(regex)
        if m:
            text = form(m)
            if stack and m.group(stack):
                text += ' (stack %s)' % m.group(stack)
            return text
    m = re.match(r'^text="(.*)"$', regex)
    if m and unescape(m.group(1).replace(r'\\n', 'QQBSN')) is not None:
        return 'text "%s"' % unescape(m.group(1).replace(r'\\n', 'QQBSN')).replace('QQBSN', r'\n')
    m = re.match(r'^\\n  ([A-Za-z].*)$', regex)
    if m:
        text = node_text(m.group(1))
        return None if text is None else 'scene ' + text
    m = re.match(r'^\\n +([A-Za-z].*)$', regex)
    if m:
        text = node_text(m.group(1))
        return None if text is None else 'node ' + text
    if regex.startswith('\\['):
        text = line_text(regex, open_end)
        if text is not None:
            return text
    text = node_text(regex)
    if text is not None and '=' in text:
        return 'node ' + text
    # Text anywhere in a line.
    text = line_text(regex, False)
    if text is not None and text.strip() == text:
        return '... %s%s' % (text, ' ...' if open_end else '')
    return None


JOINS = [
    (r'[^\n]*\n([^\n]*\n)*[^\n]*', 'then'),
    (r'\n([^\n]*\n)*', 'then'),
    (r'\n(\[server\] [^\n]*\n)*', 'then'),
    (r'\n(\[server\] socket [^\n]*\n)*', 'next'),
    (r'\n(\[battle\] [^\n]*\n)*', 'then'),
    (r'([^\n]*\n)*[^\n]*', 'then'),
    (r'(\n[^\n]*)*', 'then'),
    (r'\n[^\n]*', 'next'),
    ('.*', 'then'),
]


def convert_expectation(regex):
    """An old line's expression as new lines, or None."""
    parts = [(None, regex)]
    for glue, join in JOINS:
        split = []
        for old_join, text in parts:
            pieces = text.split(glue)
            split.append((old_join, pieces[0]))
            split.extend((join, piece) for piece in pieces[1:])
        parts = split
    # A node right below another's line, or a line right after: the next line.
    split = []
    for old_join, text in parts:
        pieces = re.split(r'(?<=.)(?=\\n +[A-Za-z])', text)
        if '(' not in text:
            pieces = [p for piece in pieces for p in re.split(r'(?<=.)(?<!\[\^)\\n(?=.)', piece)]
        split.append((old_join, pieces[0]))
        split.extend(('next', piece) for piece in pieces[1:])
    parts = split
    lines = []
    for join, text in parts:
        form = segment(text)
        if form is None:
            return None
        lines.append(form if join is None else join + ' ' + form)
    return lines


def convert(path):
    with open(path, encoding='utf-8') as f:
        old = f.read().split('\n')
    out = []
    # An old "then" line continues the one above: the chain converts whole.
    chains = []
    for line in old:
        stripped = line.strip()
        if stripped.startswith('then ') and chains and chains[-1][0] != 'text':
            chains[-1][1].append(stripped[5:])
        elif stripped == '' or stripped.startswith('#'):
            chains.append(('text', [line]))
        else:
            chains.append(('chain', [stripped]))
    for kind, lines in chains:
        if kind == 'text':
            out.extend(lines)
            continue
        first = lines[0]
        never = first.startswith('never ')
        if never:
            first = first[6:]
        converted = []
        for index, regex in enumerate([first] + lines[1:]):
            new = convert_expectation(regex)
            if new is None:
                converted = None
                break
            if index > 0:
                new[0] = 'then ' + new[0]
            converted.extend(new)
        if converted is None:
            converted = ['pattern ' + first] + ['then pattern ' + l for l in lines[1:]]
        if never:
            converted[0] = 'never ' + converted[0]
        out.extend(converted)
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))

# ---- check -----------------------------------------------------------------


def prepared_lines(text):
    """The output's lines as the road check keeps them for the patterns."""
    keep = []
    for line in text.split('\n'):
        if re.match(r'\[host\] (no )?picture ', line):
            continue
        if re.match(r'\[host [0-9.]+s frame [0-9]+\] touch (taken by|target:) ', line):
            continue
        if re.match(r'\[host\] (frames:|slow frame |drawn frames:|drawn in )', line):
            continue
        keep.append(line)
    return keep


def run_check(old_reader, old_file, new_file, outputs, battle):
    command = ['cmake', '-DOLD_READER=' + old_reader, '-DOLD_FILE=' + old_file, '-DNEW_FILE=' + new_file,
               '-DOUTPUTS=' + ';'.join(outputs)]
    if battle:
        command.append('-DBATTLE_LOG=' + battle)
    command += ['-P', CHECK]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(done.stderr.strip())
    results = {}
    for line in done.stderr.split('\n'):
        m = re.match(r'RESULT (\d+) (old|new) (expect|forbid) (\d+) (held|failed) (.*)', line)
        if m:
            results.setdefault(int(m.group(1)), []).append((m.group(2), m.group(3), m.group(5), m.group(6)))
    return results


def mutations(text, count, rng, expected):
    """Outputs with one line changed each (dropped, a word or a number altered),
    among the lines that share a word with the expectations EXPECTED."""
    words = set(re.findall(r'[A-Za-z_][A-Za-z0-9_]{4,}', expected))
    lines = text.split('\n')
    chosen = [i for i, line in enumerate(lines)
              if re.match(r'(\[host [0-9.]+s frame|\[server\]|\[tutorial\]|\[faults\]|\[battle\]| +[A-Z])', line)
              and words & set(re.findall(r'[A-Za-z_][A-Za-z0-9_]{4,}', line))]
    rng.shuffle(chosen)
    made = []
    for i in chosen[:count]:
        line = lines[i]
        kind = rng.choice(['drop', 'word', 'number'])
        if kind == 'number' and re.search(r'\d', line):
            numbers = list(re.finditer(r'\d+', line))
            m = rng.choice(numbers)
            new = line[:m.start()] + str(int(m.group()) + 1) + line[m.end():]
        elif kind == 'word' and re.search(r'[A-Za-z]{3,}', line):
            words = list(re.finditer(r'[A-Za-z]{3,}', line))
            m = rng.choice(words)
            new = line[:m.start()] + m.group() + 'Q' + line[m.end():]
        else:
            kind, new = 'drop', None
        mutated = lines[:i] + ([] if new is None else [new]) + lines[i + 1:]
        made.append(('%s line %d: %s' % (kind, i + 1, line[:100]), '\n'.join(mutated)))
    return made


def check(args):
    old_reader = tempfile.NamedTemporaryFile('w', suffix='.cmake', delete=False)
    old_reader.write(subprocess.run(['git', '-C', ROOT, 'show', args.old_ref + ':tests/app/RoadExpectations.cmake'],
                                    capture_output=True, text=True, check=True).stdout)
    old_reader.close()
    roads = args.roads or sorted(f[:-7] for f in os.listdir(ROADS) if f.endswith('.expect'))
    rng = random.Random(args.seed)
    bad = 0
    looser = 0
    tried = 0
    caught = 0
    for road in roads:
        run = os.path.join(args.runs, 'host.' + road)
        output = os.path.join(run, 'road-output.txt')
        if not os.path.exists(output):
            print('%s: no saved run' % road)
            continue
        old = subprocess.run(['git', '-C', ROOT, 'show', '%s:tests/app/roads/%s.expect' % (args.old_ref, road)],
                             capture_output=True, text=True)
        if old.returncode != 0:
            print('%s: new road' % road)
            continue
        with tempfile.TemporaryDirectory() as work:
            old_file = os.path.join(work, 'old.expect')
            with open(old_file, 'w', encoding='utf-8') as f:
                f.write(old.stdout)
            with open(output, encoding='utf-8', errors='surrogateescape') as f:
                text = f.read()
            made = mutations(text, args.mutations, rng, old.stdout)
            outputs = [output]
            for index, (_, mutated) in enumerate(made):
                path = os.path.join(work, 'mutated-%d.txt' % index)
                with open(path, 'w', encoding='utf-8', errors='surrogateescape') as f:
                    f.write(mutated)
                outputs.append(path)
            battle = os.path.join(run, 'battle.log')
            try:
                results = run_check(old_reader.name, old_file, os.path.join(ROADS, road + '.expect'), outputs,
                                    battle if os.path.exists(battle) else None)
            except RuntimeError as error:
                print('%s: %s' % (road, error))
                bad += 1
                continue
        for version, kind, held, where in results.get(0, []):
            if held != 'held':
                print('%s: the saved run fails the %s %s line %s' % (road, version, kind, where))
                bad += version == 'new'
        for index, (what, _) in enumerate(made, 1):
            tried += 1
            got = results.get(index, [])
            old_failed = any(v == 'old' and h == 'failed' for v, _, h, _ in got)
            new_failed = any(v == 'new' and h == 'failed' for v, _, h, _ in got)
            caught += old_failed and new_failed
            if old_failed and not new_failed:
                looser += 1
                print('%s: LOOSER on %s (the old %s fails)' % (
                    road, what, [w for v, _, h, w in got if v == 'old' and h == 'failed']))
            elif args.show and new_failed:
                print('%s: %s fails %s' % (road, what, [w for v, _, h, w in got if v == 'new' and h == 'failed']))
    os.unlink(old_reader.name)
    print('%d roads, %d new lines failing the saved runs, %d mutations: %d caught by both, %d where the new file is looser'
          % (len(roads), bad, tried, caught, looser))
    return 1 if bad or looser else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest='command', required=True)
    c = sub.add_parser('convert')
    c.add_argument('files', nargs='+')
    k = sub.add_parser('check')
    k.add_argument('--runs', required=True, help='the folder of the saved runs (host.ROAD/)')
    k.add_argument('--old-ref', default='main')
    k.add_argument('--mutations', type=int, default=20)
    k.add_argument('--seed', type=int, default=1)
    k.add_argument('--show', action='store_true', help='name every mutation the new lines catch')
    k.add_argument('roads', nargs='*')
    args = parser.parse_args()
    if args.command == 'convert':
        for path in args.files:
            convert(path)
        return 0
    return check(args)


if __name__ == '__main__':
    sys.exit(main())
