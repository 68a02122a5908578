#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result as a desktop would use it.
#   test-install.sh <build folder> <source folder>
# Needs no display and no network; runs as any user.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
id=org.tarnwick.Tarnwick
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { [ -e "$prefix/$1" ] || fail "not installed: $1"; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# What goes where.
need bin/tarnwick
need bin/tarnwick-gateway
need share/tarnwick/sample.xls
need share/tarnwick/Hand-m.cur
need share/applications/$id.desktop
need share/metainfo/$id.metainfo.xml
need share/icons/hicolor/scalable/apps/$id.svg
need share/man/man1/tarnwick.1.gz
need share/man/man1/tarnwick-gateway.1.gz
need share/man/man1/tarnwick-cli.1.gz
need share/bash-completion/completions/tarnwick-cli
need share/zsh/vendor-completions/_tarnwick-cli
need share/fish/vendor_completions.d/tarnwick-cli.fish
need share/doc/tarnwick/copyright
need share/doc/tarnwick-gateway/copyright
for size in 16 22 24 32 48 64 128 256; do
  png=share/icons/hicolor/${size}x${size}/apps/$id.png
  need "$png"
  if [ -e "$prefix/$png" ] && ! file "$prefix/$png" | grep -q "PNG image data, $size x $size"; then
    fail "$png is not a $size x $size PNG: $(file -b "$prefix/$png")"
  fi
done
extra=$(find "$prefix/bin" -mindepth 1 ! -name tarnwick ! -name tarnwick-gateway ! -name tarnwick-cli)
[ -z "$extra" ] || fail "unexpected files in bin/: $extra"

# The launcher entry and the metainfo, by the validators the distributions use.
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Exec=tarnwick" "$prefix/share/applications/$id.desktop" || fail "the launcher entry does not start tarnwick"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the launcher entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not launch the installed entry"
grep -q "<screenshot type=\"default\">" "$prefix/share/metainfo/$id.metainfo.xml" || fail "no screenshot in the metainfo"

# Man pages render without warnings.
if command -v man > /dev/null; then
  for page in tarnwick tarnwick-gateway tarnwick-cli; do
    MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" > "$work/$page.txt" 2> "$work/$page.err" ||
      fail "man $page"
    [ ! -s "$work/$page.err" ] || fail "man $page warns: $(cat "$work/$page.err")"
    grep -q "NAME" "$work/$page.txt" || fail "man $page has no NAME section"
  done
  for section in OPTIONS FILES; do
    grep -q "^$section" "$work/tarnwick-cli.txt" || fail "man tarnwick-cli has no $section section"
  done
fi

# The command line, without any display.
unset DISPLAY WAYLAND_DISPLAY
unset QT_QPA_PLATFORM
[ "$("$prefix/bin/tarnwick" --version)" = "tarnwick 1.0" ] || fail "tarnwick --version"
"$prefix/bin/tarnwick" --help | grep -q -- "--version" || fail "tarnwick --help does not list --version"
set +e
"$prefix/bin/tarnwick" --no-such-option > /dev/null 2> "$work/unknown.err"
code=$?
set -e
[ "$code" -eq 2 ] || fail "an unknown option ends with $code, not 2"
grep -q "no-such-option" "$work/unknown.err" || fail "an unknown option is not named"
"$prefix/bin/tarnwick-gateway" --version | grep -q "1.0" || fail "tarnwick-gateway --version"

# The installed program starts offscreen and keeps the user's files in the per-user data folder (not
# beside the executable, even where that folder is writable). It still runs when it is stopped.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
set +e
QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/tarnwick" > "$work/run.log" 2>&1
code=$?
set -e
[ "$code" -eq 124 ] || { fail "the installed program ended by itself with $code"; cat "$work/run.log"; }
[ -d "$XDG_DATA_HOME/tarnwick" ] || fail "no per-user data folder $XDG_DATA_HOME/tarnwick"
extra=$(find "$prefix/bin" -mindepth 1 ! -name tarnwick ! -name tarnwick-gateway ! -name tarnwick-cli)
[ -z "$extra" ] || fail "the program wrote beside its executable: $extra"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install checks passed"
