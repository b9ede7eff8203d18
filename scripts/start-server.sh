#!/usr/bin/env bash
# Starts the server from a build folder on the embedded SQLite default. Its program folder is the
# executable's folder: Sorvaldinet.ini, files/ (the data folder and its database) and temp/ live there.
set -euo pipefail
build=${1:?build folder}
shift || true
exec "$build/server/sorvaldinet" "$@"
