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
# Debug packages come with a build that has debug information, and only then.
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
case "$build_type" in
  Release | MinSizeRel)
    [ -z "$(deb tarnwick-dbgsym)$(deb tarnwick-gateway-dbgsym)" ] ||
      fail "a $build_type build, without debug information, made -dbgsym packages"
    ;;
  *)
    [ -n "$(deb tarnwick-dbgsym)" ] || fail "no tarnwick-dbgsym package"
    [ -n "$(deb tarnwick-gateway-dbgsym)" ] || fail "no tarnwick-gateway-dbgsym package"
    ;;
esac

field() { dpkg-deb -f "$1" "$2"; }
# The package names of a Depends field, one a line, without versions or alternatives' bars.
depends_names() { field "$1" Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | sed '/^$/d'; }
depends_on() { depends_names "$1" | grep -qx -- "$2"; }
if [ -n "$client" ]; then
  depends=$(field "$client" Depends)
  # The journal needs the SQLite plug-in: the client must pull it itself, not through the gateway.
  for lib in libqt6widgets6 libcurl4 libqt6sql6 libqt6sql6-sqlite libzip4 qt6-qpa-plugins; do
    depends_on "$client" "$lib" || fail "tarnwick does not depend on $lib: $depends"
  done
  # Nothing recommended: apt would install it, and what it recommends, by default.
  [ -z "$(field "$client" Recommends)" ] || fail "tarnwick recommends $(field "$client" Recommends)"
  # And on the package whose file the journal loads: the SQLite driver this machine has.
  plugin=$(qtpaths6 --query QT_INSTALL_PLUGINS 2> /dev/null || true)/sqldrivers/libqsqlite.so
  if [ -f "$plugin" ]; then
    owner=$(dpkg -S "$plugin" 2> /dev/null | cut -d: -f1 | head -n 1)
    [ -n "$owner" ] && { depends_on "$client" "$owner" || fail "tarnwick does not depend on $owner, which holds $plugin"; }
  fi
  dpkg-deb -c "$client" > "$work/client.list"
  for f in ./usr/bin/tarnwick ./usr/bin/tarnwick-cli ./usr/share/man/man1/tarnwick-cli.1.gz \
           ./usr/share/applications/org.tarnwick.Tarnwick.desktop \
           ./usr/share/metainfo/org.tarnwick.Tarnwick.metainfo.xml ./usr/share/tarnwick/sample.xls \
           ./usr/share/man/man1/tarnwick.1.gz ./usr/share/doc/tarnwick/copyright \
           ./usr/share/icons/hicolor/scalable/apps/org.tarnwick.Tarnwick.svg; do
    grep -q " $f$" "$work/client.list" || fail "tarnwick lacks $f"
  done
  # The plugins the programs open when a feature first needs them, in the package's library folder.
  for module in tarnwick-phoneplans.so tarnwick-transfers.so; do
    grep -Eq " \./usr/lib/([^/]+/)?tarnwick/$module$" "$work/client.list" || fail "tarnwick lacks $module"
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
    depends_on "$gateway" "$lib" || fail "tarnwick-gateway does not depend on $lib: $depends"
  done
  dpkg-deb -x "$gateway" "$work/gateway"
  file "$work/gateway/usr/bin/tarnwick-gateway" | grep -q ", stripped" || fail "tarnwick-gateway is not stripped"
fi

# The installed client alone sends: its programs see only the Qt plug-ins of the packages it
# depends on (a qt.conf beside them points Qt at a folder holding just those, as a machine
# without the gateway package would have), log in and send through a gateway on 127.0.0.1.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2> /dev/null || true)
if [ -n "$client" ] && [ -x "$build/bin/tarnwick-gateway" ] && [ -d "$plugins" ]; then
  alone="$work/alone"
  mkdir -p "$alone/plugins" "$alone/folder"
  for package in $(depends_names "$client"); do
    { dpkg -L "$package" 2> /dev/null || true; } | { grep "^$plugins/" || true; } | while read -r path; do
      [ -f "$path" ] || continue
      mkdir -p "$alone/plugins/$(dirname "${path#"$plugins"/}")"
      ln -s "$path" "$alone/plugins/${path#"$plugins"/}"
    done
  done
  printf '[Paths]\nPlugins=%s\n' "$alone/plugins" > "$work/client/usr/bin/qt.conf"
  "$build/bin/tarnwick-gateway" --db "$alone/gateway.sqlite" --add-account alone@example.com "alone pass" 100 Kenya \
    > /dev/null
  "$build/bin/tarnwick-gateway" --db "$alone/gateway.sqlite" --port 0 > "$alone/gateway.out" 2>&1 &
  gateway_pid=$!
  root=
  for _ in $(seq 100); do
    root=$(sed -n 's|.*listening on \(http://[^ ]*\).*|\1|p' "$alone/gateway.out")
    [ -n "$root" ] && break
    sleep 0.1
  done
  printf '[General]\nServiceRoot=%s\n' "$root" > "$alone/folder/tarnwick.ini"
  cli=(env -u QT_PLUGIN_PATH QT_QPA_PLATFORM=offscreen "$work/client/usr/bin/tarnwick-cli")
  if [ -z "$root" ]; then
    fail "the gateway for the client-alone check did not start"
  elif ! printf 'alone pass\n' | "${cli[@]}" login --email alone@example.com --password-stdin \
      --folder "$alone/folder" > "$alone/login.out" 2>&1; then
    fail "the installed client alone cannot log in: $(cat "$alone/login.out")"
  elif ! "${cli[@]}" send --to 0712345678,0722345678 --text "Sent alone" --country Kenya --yes \
      --folder "$alone/folder" < /dev/null > "$alone/send.out" 2>&1; then
    fail "the installed client alone cannot send: $(cat "$alone/send.out")"
  fi
  kill "$gateway_pid" 2> /dev/null || true
  wait "$gateway_pid" 2> /dev/null || true
  rm -f "$work/client/usr/bin/qt.conf"
fi

# Every package: copyright and changelog in its documentation folder, md5sums that name
# the package's own files by their paths in it, a description in Debian's form.
for package in "$work/out"/*.deb "$work/out"/*.ddeb; do
  [ -e "$package" ] || continue
  name=$(field "$package" Package)
  dir="$work/unpacked/$name"
  mkdir -p "$dir/DEBIAN"
  dpkg-deb -x "$package" "$dir"
  dpkg-deb -e "$package" "$dir/DEBIAN"
  doc="$dir/usr/share/doc/$name"
  case "$name" in
    *-dbgsym)
      # As Debian's own: the documentation folder is a link to the one of the package
      # it belongs to, which it depends on in the same version.
      parent=${name%-dbgsym}
      [ "$(readlink "$doc")" = "$parent" ] || fail "$name: usr/share/doc/$name is not a link to $parent"
      depends_on "$package" "$parent" || fail "$name does not depend on $parent"
      ;;
    *)
      [ -f "$doc/copyright" ] || fail "$name has no copyright file"
      [ -f "$doc/changelog.gz" ] || fail "$name has no changelog.gz"
      ;;
  esac
  if [ -f "$dir/DEBIAN/md5sums" ]; then
    while read -r sum path; do
      case "$path" in
        /*) fail "$name: md5sums names an absolute path: $path" ;;
        *) [ -f "$dir/$path" ] || fail "$name: md5sums names a file the package lacks: $path" ;;
      esac
      [ "$(md5sum < "$dir/$path" 2>/dev/null | cut -d' ' -f1)" = "$sum" ] || fail "$name: wrong md5sum for $path"
    done < "$dir/DEBIAN/md5sums"
  else
    fail "$name has no md5sums"
  fi
  description=$(field "$package" Description)
  synopsis=$(printf '%s\n' "$description" | head -n 1)
  [ "${#synopsis}" -le 80 ] || fail "$name: the synopsis is longer than 80 characters"
  printf '%s\n' "$description" | tail -n +2 | awk 'length($0) > 80 { bad = 1 } END { exit bad }' ||
    fail "$name: a description line is longer than 80 characters"
done

# Hardening from dpkg-buildflags (unless the build was configured without it): read-only
# relocations bound at start.
# The sanitizer and fuzz builds leave the hardening flags out too.
hardened=$(sed -n 's/^TARNWICK_HARDENING:BOOL=//p' "$build/CMakeCache.txt")
for other in SANITIZE FUZZ; do
  [ "$(sed -n "s/^TARNWICK_$other:BOOL=//p" "$build/CMakeCache.txt")" = ON ] && hardened=OFF
done
[ "$hardened" = OFF ] && echo "built without the hardening flags: the hardening checks are skipped"
[ "$hardened" = OFF ] || for program in "$work/client/usr/bin/tarnwick" "$work/client/usr/bin/tarnwick-cli" \
               "$work/gateway/usr/bin/tarnwick-gateway" "$work/client/usr/lib/"*/tarnwick/*.so; do
  [ -e "$program" ] || continue
  readelf -lW "$program" | grep -q GNU_RELRO || fail "$(basename "$program") lacks RELRO"
  readelf -dW "$program" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "$(basename "$program") is not bound now"
done

# lintian, where it is installed (tools/install-deps.sh installs it): no error and no warning.
if command -v lintian > /dev/null; then
  for package in "$work/out"/*.deb "$work/out"/*.ddeb; do
    [ -e "$package" ] || continue
    copy="$work/lintian/$(basename "${package%.ddeb}").deb"
    mkdir -p "$work/lintian"
    cp "$package" "$copy"
    if ! lintian --fail-on error,warning --tag-display-limit 0 "$copy" > "$work/lintian.log" 2>&1; then
      cat "$work/lintian.log"
      fail "lintian: errors or warnings on $(basename "$package")"
    fi
    grep -E '^(E|W):' "$work/lintian.log" && fail "lintian: $(basename "$package")"
  done
else
  echo "lintian is not installed: skipped (tools/install-deps.sh installs it)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
