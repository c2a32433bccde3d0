#!/bin/sh
# Writes one HTML page of a test run's road pictures with the screen check's
# findings drawn on them (tools/picture-sheet.js; --help lists the flags).
exec node "$(dirname "$0")/picture-sheet.js" "$@"
