#!/usr/bin/env bash
# Makes the README's screenshot of the main window (docs/main-window.png) in a virtual
# X display, so it looks the same on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test  # Xvfb
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tarnwick-screenshot
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb build/bin/tarnwick-screenshot docs/main-window.png
echo "docs/main-window.png"
