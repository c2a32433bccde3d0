#!/usr/bin/env bash
# Installs the stand-in server's npm packages from its lock file, when it has one
# and they are not installed yet or the lock file changed since.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir="$root/devserver"
[[ -f "$dir/package-lock.json" ]] || exit 0
stamp="$dir/node_modules/.package-lock.json"
if [[ ! -f "$stamp" || "$dir/package-lock.json" -nt "$stamp" ]]; then
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
