#!/usr/bin/env bash
# Configures and builds one preset (default: "default") and lays out its program folder.
# A second argument builds only that target, e.g. "program" for the program folder alone.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
cmake --preset "$preset" >/dev/null
if [[ -n "${2:-}" ]]; then
  cmake --build --preset "$preset" --target "$2"
else
  cmake --build --preset "$preset"
fi
