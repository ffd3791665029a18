#!/usr/bin/env bash
# Installs what is missing, checks that includes between the folders run one way and form no
# circle, builds, and runs the whole test suite through CTest. The exit status is the first
# failure's.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
scripts/install-deps.sh
python3 scripts/check-layers.py
scripts/build.sh "$preset"
exec ctest --preset "$preset"
