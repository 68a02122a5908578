#!/usr/bin/env bash
# Builds the Debian packages with cpack and checks them: names, dependencies found by
# dpkg-shlibdeps, stripped programs, separate debug symbols, the files of each package.
#   test-deb.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
ls "$work/out"/*deb

deb() { ls "$work/out"/"$1"_*.deb "$work/out"/"$1"_*.ddeb 2> /dev/null | head -n 1 || true; }
client=$(deb tarnwick)
gateway=$(deb tarnwick-gateway)
[ -n "$client" ] || fail "no tarnwick package"
[ -n "$gateway" ] || fail "no tarnwick-gateway package"
[ -n "$(deb tarnwick-dbgsym)" ] || fail "no tarnwick-dbgsym package"
[ -n "$(deb tarnwick-gateway-dbgsym)" ] || fail "no tarnwick-gateway-dbgsym package"

field() { dpkg-deb -f "$1" "$2"; }
if [ -n "$client" ]; then
  depends=$(field "$client" Depends)
  for lib in libqt6widgets6 libcurl4 libqt6sql6 libzip4 qt6-qpa-plugins; do
    echo "$depends" | grep -q "$lib" || fail "tarnwick does not depend on $lib: $depends"
  done
  dpkg-deb -c "$client" > "$work/client.list"
  for f in ./usr/bin/tarnwick ./usr/bin/tarnwick-cli ./usr/share/man/man1/tarnwick-cli.1.gz \
           ./usr/share/applications/org.tarnwick.Tarnwick.desktop \
           ./usr/share/metainfo/org.tarnwick.Tarnwick.metainfo.xml ./usr/share/tarnwick/sample.xls \
           ./usr/share/man/man1/tarnwick.1.gz ./usr/share/doc/tarnwick/copyright \
           ./usr/share/icons/hicolor/scalable/apps/org.tarnwick.Tarnwick.svg; do
    grep -q " $f$" "$work/client.list" || fail "tarnwick lacks $f"
  done
  grep -q "tarnwick-gateway" "$work/client.list" && fail "the gateway is in the client package"
  dpkg-deb -x "$client" "$work/client"
  file "$work/client/usr/bin/tarnwick" | grep -q ", stripped" || fail "tarnwick is not stripped"
  dbgsym=$(deb tarnwick-dbgsym)
  if [ -n "$dbgsym" ]; then
    build_id=$(readelf -n "$work/client/usr/bin/tarnwick" | sed -n 's/.*Build ID: //p')
    dpkg-deb -c "$dbgsym" > "$work/dbgsym.list"
    grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" "$work/dbgsym.list" ||
      fail "tarnwick-dbgsym lacks the symbols of this tarnwick (build id $build_id)"
  fi
fi
if [ -n "$gateway" ]; then
  depends=$(field "$gateway" Depends)
  for lib in libqt6network6 libqt6sql6-sqlite; do
    echo "$depends" | grep -q "$lib" || fail "tarnwick-gateway does not depend on $lib: $depends"
  done
  dpkg-deb -x "$gateway" "$work/gateway"
  file "$work/gateway/usr/bin/tarnwick-gateway" | grep -q ", stripped" || fail "tarnwick-gateway is not stripped"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
