#!/usr/bin/env bash
# The texts a user reads are marked for translation in every room: lupdate, run over
# the sources, finds a sample of each room's texts (the windows, the import, the send
# engine, the service, the command line).
#   test-translatable.sh <lupdate> <source folder>
set -euo pipefail
lupdate=$1
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h "$source/src" -ts "$work/all.ts" > "$work/lupdate.log" 2>&1 ||
  { cat "$work/lupdate.log"; exit 1; }
failures=0
while IFS= read -r text; do
  [ -n "$text" ] || continue
  grep -qF "<source>$text</source>" "$work/all.ts" || { echo "FAIL: not translatable: $text"; failures=$((failures + 1)); }
done < "$(dirname "$0")/translatable-samples.txt"
[ "$failures" -eq 0 ] && echo "translatable: every sample text is in the catalogue lupdate makes"
exit "$failures"
