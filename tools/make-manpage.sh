#!/usr/bin/env bash
# Writes resources/man/tarnwick-cli.1 from the manual pages tarnwick-cli prints
# with --help (tests/cli checks that the two agree). Run after changing a help text:
#   tools/make-manpage.sh [path of tarnwick-cli, default build/bin/tarnwick-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build/bin/tarnwick-cli}"
# In English, whatever the language of the one who runs it.
LC_ALL=C.UTF-8 LANGUAGE= "$cli" --manpage > resources/man/tarnwick-cli.1
echo "wrote resources/man/tarnwick-cli.1"
