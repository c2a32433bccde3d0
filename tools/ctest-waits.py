#!/usr/bin/env python3
"""Where the test step waits: runs the ctest entries that match a pattern, a
few at once, each under /usr/bin/time, and prints each entry's wall time, its
CPU time (user + system, its children's too) and their difference, the
waiting, most first; then, inside the entries that wait most, the single
tests that took longest by gtest's own report.

  tools/ctest-waits.py [--build build/test] [-j 4] [--tests 5] [--entries 8] REGEX
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def entries(build, regex):
    shown = subprocess.run(['ctest', '--show-only=json-v1', '-R', regex], cwd=build,
                           check=True, capture_output=True, text=True).stdout
    for test in json.loads(shown)['tests']:
        props = {p['name']: p['value'] for p in test.get('properties', [])}
        env = dict(os.environ)
        for pair in props.get('ENVIRONMENT', []):
            name, _, value = pair.partition('=')
            env[name] = value
        yield test['name'], test['command'], env, props.get('WORKING_DIRECTORY', build)


def run(entry):
    name, command, env, cwd = entry
    with tempfile.NamedTemporaryFile('r', suffix='.time') as times:
        status = subprocess.run(['/usr/bin/time', '-f', '%e %U %S', '-o', times.name] + command, cwd=cwd, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        wall, user, system = (float(x) for x in times.read().split()[-3:])
    report = None
    for pair in env.get('GTEST_OUTPUT', '').split(',')[:1]:
        if pair.startswith('xml:'):
            report = pair[4:]
    return name, status, wall, user + system, report


def slowest_tests(report, count):
    try:
        root = ET.parse(report).getroot()
    except (OSError, ET.ParseError):
        return []
    cases = [(float(c.get('time', 0)), f"{c.get('classname')}.{c.get('name')}") for c in root.iter('testcase')]
    return sorted(cases, reverse=True)[:count]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('regex')
    parser.add_argument('--build', default='build/test')
    parser.add_argument('-j', type=int, default=4)
    parser.add_argument('--tests', type=int, default=5, help='single tests shown per entry')
    parser.add_argument('--entries', type=int, default=8, help='entries whose single tests are shown')
    args = parser.parse_args()
    todo = list(entries(os.path.abspath(args.build), args.regex))
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        results = list(pool.map(run, todo))
    results.sort(key=lambda r: r[2] - r[3], reverse=True)
    print(f"{'wall':>7} {'cpu':>7} {'wait':>7}  entry")
    for name, status, wall, cpu, _ in results:
        print(f"{wall:7.2f} {cpu:7.2f} {wall - cpu:7.2f}  {name}{'' if status == 0 else f'  (status {status})'}")
    total_wall = sum(r[2] for r in results)
    total_cpu = sum(r[3] for r in results)
    print(f"{total_wall:7.2f} {total_cpu:7.2f} {total_wall - total_cpu:7.2f}  all {len(results)}")
    for name, _, _, _, report in results[:args.entries]:
        tests = slowest_tests(report, args.tests) if report else []
        if tests:
            print(f"\n{name}:")
            for seconds, test in tests:
                print(f"  {seconds:7.2f}  {test}")
    return 0 if all(r[1] == 0 for r in results) else 1


if __name__ == '__main__':
    sys.exit(main())
