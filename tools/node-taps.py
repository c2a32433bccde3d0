#!/usr/bin/env python3
"""Rewrites road scripts' point taps and drags as taps of the nodes that took them.

  tools/node-taps.py [--build=build/test] [--jobs=3] [--pictures=DIR] SCRIPT|ROAD.js...

For each script (tests/app/NAME_road_script.txt) it plays the first road
that runs it (tests/CMakeLists.txt) with VELMORA_ROAD_LOG_TOUCHES=1, reads
the host's "touch target:" line after each of the script's touches, and
rewrites the line to that caption or path. A touch that pressed no button
keeps its point, with a "# point: WHY" line above it. Then it plays every
road of the script again: the earliest line whose node is not found, whose
centre another node takes, or after which the screens went otherwise, sends
the rewritten touch at or before it back to its point, until the roads
pass. The roads' EXPECT patterns that quote a rewritten line follow it.
With --pictures, each road's pictures before and after are kept in
DIR/ROAD/{before,after} and compared pixel by pixel, less the pixels in
which a second run of the old script (DIR/ROAD/again) differs too.

For a live-script road (tests/app/NAME.js) it rewrites the point constants
(const NAME = 'X Y';) whose taps pressed one button wherever the road
tapped them, and plays the road's tests again; a constant whose node a
failure names goes back to its point."""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CMAKE_LISTS = os.path.join(ROOT, 'tests', 'CMakeLists.txt')
POINT_TAP = re.compile(r'^(\s*)(\S+)\s+tap\s+(-?[0-9.]+)\s+(-?[0-9.]+)(\s+[0-9.]+)?\s*$')
POINT_DRAG = re.compile(r'^(\s*)(\S+)\s+drag\s+(-?[0-9.]+)\s+(-?[0-9.]+)\s+(-?[0-9.]+)\s+(-?[0-9.]+)\s+([0-9.]+)(\s+[0-9.]+)?\s*$')
INPUT_LINE = re.compile(r'\[host [0-9.]+s frame \d+\] input line (\d+): (.*)$')
TAKEN = re.compile(r'\[host [0-9.]+s frame \d+\] touch taken by (.*)$')
TARGET = re.compile(r'\[host [0-9.]+s frame \d+\] touch target: (.*)$')
SCENE = re.compile(r'\[host [0-9.]+s frame \d+\] ((?:run|replace|push|pop|popup) .*)$')
FAILED = re.compile(r'velmora_host: (\S+):(\d+): (.*)$')
POINT_NOTE = '# point: '
EXPECTATIONS = '-DROAD_EXPECTATIONS='


def roads_by_script(build):
    """Script -> the road entries (ctest's JSON of each test) that play it."""
    shown = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'], capture_output=True, text=True,
                           check=True).stdout
    roads = {}
    for test in json.loads(shown)['tests']:
        for arg in test.get('command', []):
            if arg.startswith('-DSCRIPT='):
                roads.setdefault(os.path.realpath(arg[len('-DSCRIPT='):]), []).append(test)
            elif arg.endswith('.js') and os.path.isfile(arg):
                roads.setdefault(os.path.realpath(arg), []).append(test)
    return roads


def expect_with(command, changed):
    """The road's command with its EXPECT patterns following the rewritten lines."""
    out = []
    for arg in command:
        if arg.startswith('-DEXPECT='):
            for old, new in changed.items():
                for written in (old, old.replace('.', '\\.')):
                    for end in ('\n', ';', ''):
                        if end == '' and not arg.endswith(written):
                            continue
                        arg = arg.replace(': ' + written + end, ': ' + plain_regex(new) + end)
        out.append(arg)
    return out


def expectations_of(command):
    """The road's expectations file (tests/app/roads/ROAD.expect), if it has one."""
    return next((a[len('-DROAD_EXPECTATIONS='):] for a in command if a.startswith('-DROAD_EXPECTATIONS=')), None)


def expectations_with(text, changed):
    """An expectations file's text with its patterns following the rewritten
    lines: a pattern a line, its newlines written as \\n."""
    for old, new in changed.items():
        for written in (old, old.replace('.', '\\.')):
            for tail in ('\\n', '\n'):
                text = text.replace(': ' + written + tail, ': ' + plain_regex(new) + tail)
    return text


def play(road, changed):
    """The road's output with the touch log, and whether it passed."""
    env = dict(os.environ, VELMORA_ROAD_LOG_TOUCHES='1')
    cwd = next((p['value'] for p in road.get('properties', []) if p['name'] == 'WORKING_DIRECTORY'), None)
    command = expect_with(road['command'], changed)
    expectations = expectations_of(command)
    if expectations and changed:
        # The road reads a copy that follows the rewritten lines; the file itself once all pass.
        with open(expectations, encoding='utf-8') as f:
            text = expectations_with(f.read(), changed)
        followed = os.path.join(next(a[len('-DWORK_DIR='):] for a in command if a.startswith('-DWORK_DIR='))
                                + '.expect')
        with open(followed, 'w', encoding='utf-8') as f:
            f.write(text)
        command = [f'-DROAD_EXPECTATIONS={followed}' if a.startswith('-DROAD_EXPECTATIONS=') else a
                   for a in command]
    try:
        done = subprocess.run(command, env=env, cwd=cwd, capture_output=True,
                              text=True, timeout=600)
    except subprocess.TimeoutExpired as e:
        return str(e.stdout or '') + str(e.stderr or ''), False
    return done.stdout + done.stderr, done.returncode == 0


def touches(output, script):
    """Line number -> (taker, form) of each of the script's touches that began."""
    found = {}
    line = None
    taker = None
    for text in output.splitlines():
        m = INPUT_LINE.search(text)
        if m:
            line = int(m.group(1))
            taker = None
            continue
        m = TAKEN.search(text)
        if m and line is not None:
            taker = m.group(1)
            continue
        m = TARGET.search(text)
        if m and line is not None and line not in found:
            found[line] = (taker, m.group(1))
            line = None
    return found


def scene_changes(output):
    """Line number -> the changes of scene and popup that followed the
    script's line until its next one, without their run's numbers."""
    found = {}
    line = None
    for text in output.splitlines():
        m = INPUT_LINE.search(text)
        if m:
            line = int(m.group(1))
            found.setdefault(line, [])
            continue
        m = SCENE.search(text)
        if m and line is not None:
            found[line].append(re.sub(r'#\d+', '#', m.group(1)))
    return found


def failures(output, script):
    """Line number -> the host's report of a line of the script that failed."""
    found = {}
    for text in output.splitlines():
        m = FAILED.search(text)
        if m and os.path.realpath(m.group(1)) == script:
            found[int(m.group(2))] = m.group(3)
    # The road's own message quotes the host's report wrapped over lines.
    for m in re.finditer(r'velmora_host: (\S+):(\d+): (.{0,300})', ' '.join(output.split())):
        if os.path.realpath(m.group(1)) == script:
            found.setdefault(int(m.group(2)), m.group(3))
    return found


def failure_of(output):
    """The road's own words of why it failed, on one line."""
    at = output.find('CMake Error')
    text = output[at:] if at >= 0 else output[-600:]
    return ' '.join(text.split())[:600]


def strip_notes(lines):
    return [line for line in lines if not line.startswith(POINT_NOTE)]


def rewrite(lines, forms, keep):
    """The script with each point touch of `forms` written by its node, except
    those in `keep` (line -> reason); returns the lines and a map of the new
    commands (old command -> new) for the EXPECT patterns."""
    out = []
    changed = {}
    for number, line in enumerate(lines, start=1):
        tap = POINT_TAP.match(line)
        drag = POINT_DRAG.match(line)
        if not tap and not drag:
            out.append(line)
            continue
        form = forms.get(number)
        reason = keep.get(number)
        if reason is None and form is None:
            reason = 'never played'
        if reason is None and not (form[1].startswith('@') or form[1].startswith('"')):
            reason = form[1].removeprefix('none ').strip('()')
        if reason is not None:
            out.append(POINT_NOTE + reason)
            out.append(line)
            continue
        if tap:
            indent, time, _, _, hold = tap.groups()
            new = f'{indent}{time} tap {form[1]}{hold or ""}'
        else:
            indent, time, x1, y1, x2, y2, seconds, hold = drag.groups()
            dx = round(float(x2) - float(x1), 3)
            dy = round(float(y2) - float(y1), 3)
            new = f'{indent}{time} drag {form[1]} {dx:g} {dy:g} {seconds}{hold or ""}'
        changed[' '.join(line.split())] = ' '.join(new.split())
        out.append(new)
    return out, changed


def plain_regex(text):
    """The text as a regex of CMake's."""
    return re.sub(r'([\[\]\\*+?().^$|{}])', r'\\\1', text)


def cmake_regex(text):
    """The text as a regex of CMake's, as it is written inside a quoted argument."""
    return plain_regex(text).replace('\\', '\\\\').replace('"', '\\"')


def follow_patterns(patterns, expectations):
    """Rewrites the EXPECT patterns of the road entries (name -> old command ->
    new) that quote a rewritten line, and their expectations files (name ->
    path)."""
    for road, changed in patterns.items():
        path = expectations.get(road)
        if path and changed and os.path.isfile(path):
            with open(path, encoding='utf-8') as f:
                text = f.read()
            with open(path, 'w', encoding='utf-8') as f:
                f.write(expectations_with(text, changed))
    with open(CMAKE_LISTS, encoding='utf-8') as f:
        text = f.read()
    for road, changed in patterns.items():
        start = text.find(f'add_test(NAME {road}\n')
        if start < 0 or not changed:
            continue
        end = text.find('set_tests_properties(', start)
        block = text[start:end]
        for old, new in changed.items():
            for written in (old, old.replace('.', '\\\\.')):
                for tail in ('\\n', ';', '"'):
                    block = block.replace(': ' + written + tail, ': ' + cmake_regex(new) + tail)
        text = text[:start] + block + text[end:]
    with open(CMAKE_LISTS, 'w', encoding='utf-8') as f:
        f.write(text)


def read_png(path):
    """(width, height, RGBA rows) of an 8-bit RGB or RGBA PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, width, height, kind = 8, b'', 0, 0, 6
    while pos < len(data):
        length, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b'IHDR':
            width, height, _, kind = struct.unpack('>IIBB', body[:10])
        elif tag == b'IDAT':
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prior = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = prior[i]
            c = prior[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                row[i] = (row[i] + a) & 255
            elif kind_of_filter == 2:
                row[i] = (row[i] + b) & 255
            elif kind_of_filter == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prior = row
    return width, height, rows


def differing(a, b):
    """The pixels (x, y) in which two pictures differ; None when their sizes do."""
    wa, ha, ra = read_png(a)
    wb, hb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        return None
    step = len(ra[0]) // wa if ha else 4
    pixels = set()
    for y, (x1, x2) in enumerate(zip(ra, rb)):
        if x1 != x2:
            pixels.update((x, y) for x in range(wa) if x1[x * step:(x + 1) * step] != x2[x * step:(x + 1) * step])
    return pixels


def compare_pictures(before, after, again=None):
    """Lines naming each picture that differs, is missing or is new; with
    `again` (the old script's pictures of a second run), the pixels in which
    two runs of the old script differ too (an animation, a clock) are not
    counted."""
    names = sorted(set(os.listdir(before)) | set(os.listdir(after))) if os.path.isdir(after) else []
    lines = []
    for name in names:
        if not name.endswith('.png'):
            continue
        a, b = os.path.join(before, name), os.path.join(after, name)
        if not os.path.exists(a) or not os.path.exists(b):
            lines.append(f'{name}: only {"after" if os.path.exists(b) else "before"}')
            continue
        if open(a, 'rb').read() == open(b, 'rb').read():
            continue
        pixels = differing(a, b)
        if pixels is None:
            lines.append(f'{name}: its size differs')
            continue
        c = os.path.join(again, name) if again else None
        noise = differing(a, c) if c and os.path.exists(c) else None
        left = pixels - noise if noise is not None else pixels
        if left:
            ys = sorted(y for _, y in left)
            lines.append(f'{name}: {len(left)} pixels differ (rows {ys[0]}..{ys[-1]})'
                         + (f', {len(pixels) - len(left)} more as between two runs before' if noise else ''))
    return lines


def keep_pictures(work, where):
    source = os.path.join(work, 'pictures')
    shutil.rmtree(where, ignore_errors=True)
    if os.path.isdir(source):
        shutil.copytree(source, where)


def convert(script, roads, pictures, say):
    """Rewrites the script; returns what it did and the rewritten commands."""
    with open(script, encoding='utf-8') as f:
        original = f.read().split('\n')
    lines = strip_notes(original)
    # The touch log numbers the lines of the script as played: without the
    # notes of an earlier run, as `lines` numbers them.
    with open(script, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))
    first = roads[0]
    output, passed = play(first, {})
    if not passed:
        with open(script, 'w', encoding='utf-8') as f:
            f.write('\n'.join(original))
        return f'{first["name"]} fails before the rewrite; left as it is ({failure_of(output)})', {}
    work = next(a[len('-DWORK_DIR='):] for a in first['command'] if a.startswith('-DWORK_DIR='))
    if pictures:
        keep_pictures(work, os.path.join(pictures, first['name'], 'before'))
    forms = touches(output, script)
    changes = scene_changes(output)
    keep = {}
    for _ in range(12):
        new, changed = rewrite(lines, forms, keep)
        with open(script, 'w', encoding='utf-8') as f:
            f.write('\n'.join(new))
        # The rewritten script's line numbers, back to those of `lines`.
        back = {}
        number = 0
        for index, line in enumerate(new, start=1):
            if not line.startswith(POINT_NOTE):
                number += 1
                back[index] = number
        reverted = False
        all_passed = True
        why = ''
        for road in roads:
            output, passed = play(road, changed)
            all_passed = all_passed and passed
            if not passed and not why:
                why = f'{road["name"]}: {failure_of(output)}'
            rewritten = sorted(number for number in forms if number not in keep and
                               ' '.join(lines[number - 1].split()) in changed)
            # The earliest line that went otherwise than before: the rewritten
            # touch at or before it sent the road elsewhere.
            wrong = {}
            for index, report in failures(output, script).items():
                wrong[back.get(index, index)] = 'its node was not found as the line played: ' + report.split(': ', 1)[-1][:160]
            if road is first:
                for index, (taker, _) in touches(output, script).items():
                    old = back.get(index, index)
                    if old in forms and old not in keep and forms[old][0] != taker:
                        wrong.setdefault(old, f'its node\'s centre goes to {taker}, its point to {forms[old][0]}')
                for index, seen in scene_changes(output).items():
                    old = back.get(index, index)
                    if not passed and changes.get(old) != seen:
                        wrong.setdefault(old, 'the screens that followed it were not as before: '
                                         + '; '.join(seen)[:160])
            if wrong:
                earliest = min(wrong)
                culprit = max((number for number in rewritten if number <= earliest), default=earliest)
                keep[culprit] = wrong.get(culprit, 'the road went otherwise after it: ' + wrong[earliest])
                reverted = True
        if all_passed and not reverted:
            if pictures:
                where = os.path.join(pictures, first['name'])
                keep_pictures(work, os.path.join(where, 'after'))
                if compare_pictures(os.path.join(where, 'before'), os.path.join(where, 'after')):
                    # What two runs of the old script differ in is no change of the new one.
                    with open(script, 'w', encoding='utf-8') as f:
                        f.write('\n'.join(original))
                    play(first, {})
                    keep_pictures(work, os.path.join(where, 'again'))
                    with open(script, 'w', encoding='utf-8') as f:
                        f.write('\n'.join(new))
                    differ = compare_pictures(os.path.join(where, 'before'), os.path.join(where, 'after'),
                                              os.path.join(where, 'again'))
                    for line in differ:
                        say(f'{first["name"]}: picture {line}')
                    if not differ:
                        say(f'{first["name"]}: pictures as before, but for what two runs before differ in')
            kept = sum(1 for line in new if line.startswith(POINT_NOTE))
            names = ', '.join(r['name'] for r in roads)
            return f'{len(changed)} lines by node, {kept} kept at their points; {names} pass', changed
        if not reverted:
            break
    with open(script, 'w', encoding='utf-8') as f:
        f.write('\n'.join(original))
    return f'{", ".join(r["name"] for r in roads)} did not pass after the rewrite; the script is as it was ({why})', {}


LIVE_TAP = re.compile(r'^\[([\w-]+)\] \[host [0-9.]+s frame \d+\] live line \d+: \S+ tap (-?[0-9.]+) (-?[0-9.]+)(?: [0-9.]+)?$')
LIVE_TARGET = re.compile(r'^\[([\w-]+)\] \[host [0-9.]+s frame \d+\] touch target: (.*)$')
POINT_CONSTANT = re.compile(r"^const ([A-Z][A-Z0-9_]*) = '(-?[0-9.]+) (-?[0-9.]+)';")


def live_forms(output):
    """Point ("X Y") -> the forms of the buttons the live scripts' taps at it pressed."""
    forms = {}
    pending = {}
    for text in output.splitlines():
        m = LIVE_TAP.match(text)
        if m:
            pending[m.group(1)] = f'{float(m.group(2)):g} {float(m.group(3)):g}'
            continue
        m = LIVE_TARGET.match(text)
        if m and m.group(1) in pending:
            forms.setdefault(pending.pop(m.group(1)), set()).add(m.group(2))
    return forms


def convert_live(road_file, roads, say):
    """Rewrites the live-script road's point constants that press one button
    wherever the road taps them; the rest keep their points."""
    with open(road_file, encoding='utf-8') as f:
        original = f.read()
    forms = {}
    for road in roads:
        output, passed = play(road, {})
        if not passed:
            return f'{road["name"]} fails before the rewrite; left as it is'
        for point, seen in live_forms(output).items():
            forms.setdefault(point, set()).update(seen)
    keep = {}
    for _ in range(12):
        out, rewritten = [], []
        for line in original.split('\n'):
            m = POINT_CONSTANT.match(line)
            point = f'{float(m.group(2)):g} {float(m.group(3)):g}' if m else None
            seen = forms.get(point, set()) if m else set()
            if m and m.group(1) not in keep and len(seen) == 1 and next(iter(seen))[0] in '@"':
                form = next(iter(seen)).replace('\\', '\\\\').replace("'", "\\'")
                line = f"const {m.group(1)} = '{form}';" + line[m.end():]
                rewritten.append(m.group(1))
            out.append(line)
        with open(road_file, 'w', encoding='utf-8') as f:
            f.write('\n'.join(out))
        failed = None
        for road in roads:
            output, passed = play(road, {})
            if not passed:
                failed = failure_of(output)
                break
        if failed is None:
            return f'{len(rewritten)} taps by node ({", ".join(rewritten)}); {", ".join(r["name"] for r in roads)} pass'
        # The constant whose node a report names; a road that fails otherwise is left as it was.
        culprit = next((name for name in rewritten
                        if any(form in failed for form in forms.get(point_of(original, name), set()))), None)
        if culprit is None:
            break
        say(f'{culprit} back to its point: {failed[:200]}')
        keep[culprit] = True
    with open(road_file, 'w', encoding='utf-8') as f:
        f.write(original)
    return f'{", ".join(r["name"] for r in roads)} did not pass after the rewrite; the road is as it was'


def point_of(text, name):
    for line in text.split('\n'):
        m = POINT_CONSTANT.match(line)
        if m and m.group(1) == name:
            return f'{float(m.group(2)):g} {float(m.group(3)):g}'
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'test'))
    parser.add_argument('--jobs', type=int, default=3)
    parser.add_argument('--pictures')
    parser.add_argument('scripts', nargs='+')
    args = parser.parse_args()
    # The entries as tests/CMakeLists.txt now holds them (an earlier run may have changed their patterns).
    subprocess.run(['cmake', args.build], capture_output=True, check=True)
    roads = roads_by_script(args.build)
    work = []
    for script in args.scripts:
        real = os.path.realpath(script)
        if real not in roads:
            print(f'{script}: no road runs it', flush=True)
            continue
        work.append((real, sorted(roads[real], key=lambda road: road['name'])))

    def one(item):
        script, its_roads = item
        notes = []
        if script.endswith('.js'):
            return script, its_roads, convert_live(script, its_roads, notes.append), notes, {}
        result, changed = convert(script, its_roads, args.pictures, notes.append)
        return script, its_roads, result, notes, changed

    patterns = {}
    expectations = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for script, its_roads, result, notes, changed in pool.map(one, work):
            print(f'{os.path.relpath(script, ROOT)}: {result}', flush=True)
            for note in notes:
                print(f'  {note}', flush=True)
            for road in its_roads:
                if changed:
                    patterns[road['name']] = changed
                    expectations[road['name']] = expectations_of(road['command'])
    # The entries' patterns once all are done: ctest reads them at the next configure.
    follow_patterns(patterns, expectations)


if __name__ == '__main__':
    sys.exit(main())
