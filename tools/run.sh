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
cmake --build build --target tarnwick tarnwick-gateway

port=8808
gateway_pid=""
if ! (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then
  mkdir -p build/gateway-data
  build/bin/tarnwick-gateway --demo --port "$port" --db build/gateway-data/gateway.sqlite &
  gateway_pid=$!
  trap '[ -n "$gateway_pid" ] && kill "$gateway_pid" 2>/dev/null' EXIT
  for _ in $(seq 50); do
    (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null && break
    sleep 0.1
  done
else
  echo "A gateway already answers on 127.0.0.1:$port; using it."
fi

echo "Log in with demo@example.com / demo1234 (Setup > Setup and Login)."
build/bin/tarnwick
