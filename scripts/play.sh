#!/usr/bin/env bash
# Sets everything up and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/stickbox "$@"
