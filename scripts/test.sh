#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -LE bench "$@"
fi
exec ctest --output-on-failure -LE bench "$@"
