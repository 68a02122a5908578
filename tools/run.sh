#!/usr/bin/env bash
# Installs what building and running need (not the test tools), builds the two programs,
# starts the local gateway emulator with a demo account and opens Tarnwick connected to it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarnwick is a desktop program and there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set)."
  echo "Run it on a desktop, or inside a virtual display:  xvfb-run -a bash tools/run.sh"
  echo "(xvfb-run comes with: sudo apt-get install xvfb xauth)"
  exit 1
fi

bash tools/install-deps.sh
# A new build folder leaves the test suite out (it needs the test tools); one that tools/test.sh
# configured keeps it.
tests=()
[ -f build/CMakeCache.txt ] || tests=(-DTARNWICK_TESTS=OFF)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}"
# Everything, so that the same folder can be installed or packaged (cmake --install, cpack).
cmake --build build

# Our emulator answers "/" with its own page; anything else on 8808 is another program.
is_our_gateway() {
  local page
  page=$(timeout 2 bash -c 'exec 3<>"/dev/tcp/127.0.0.1/$1" && printf "GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n" >&3 && cat <&3' \
    _ "$1" 2>/dev/null) || true
  grep -q '<title>Tarnwick gateway' <<< "$page"
}
port_taken() { (exec 3<>/dev/tcp/127.0.0.1/"$1") 2>/dev/null; }

port=8808
gateway_pid=""
if port_taken "$port" && is_our_gateway "$port"; then
  echo "A Tarnwick gateway already answers on 127.0.0.1:$port; using it."
else
  wanted=$port
  if port_taken "$port"; then
    port=0  # the gateway picks a free port and says which
  fi
  mkdir -p build/gateway-data
  log=build/gateway-data/gateway.log
  : > "$log"
  build/bin/tarnwick-gateway --demo --port "$port" --db build/gateway-data/gateway.sqlite > "$log" 2>&1 &
  gateway_pid=$!
  trap '[ -n "$gateway_pid" ] && kill "$gateway_pid" 2>/dev/null' EXIT
  for _ in $(seq 100); do
    started=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$log" | head -n 1)
    [ -n "$started" ] && break
    kill -0 "$gateway_pid" 2>/dev/null || { cat "$log"; echo "The gateway did not start."; exit 1; }
    sleep 0.1
  done
  [ -n "${started:-}" ] || { cat "$log"; echo "The gateway did not start."; exit 1; }
  port=$started
  if [ "$port" != "$wanted" ]; then
    echo "Port $wanted is taken by another program (not a Tarnwick gateway); the gateway listens on port $port instead."
  fi
  echo "The gateway's requests are logged in $log."
fi

# Point the program at that gateway (the build's own tarnwick.ini, beside the program).
ini=build/bin/tarnwick.ini
root="http://127.0.0.1:$port"
if [ -f "$ini" ] && grep -q '^ServiceRoot=' "$ini"; then
  sed -i "s|^ServiceRoot=.*|ServiceRoot=$root|" "$ini"
elif [ "$port" != 8808 ] || [ -f "$ini" ]; then
  printf '[General]\nServiceRoot=%s\n' "$root" >> "$ini"
fi
echo "Tarnwick talks to $root (ServiceRoot in $ini)."

echo "Log in with demo@example.com / demo1234 (Setup > Setup and Login)."
build/bin/tarnwick
