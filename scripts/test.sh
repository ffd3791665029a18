#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest. The exit status
# is the suite's.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
scripts/install-deps.sh
scripts/build.sh "$preset"
exec ctest --preset "$preset"
