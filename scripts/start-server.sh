#!/usr/bin/env bash
# Starts the server from a build folder on the embedded SQLite default.
set -euo pipefail
build=${1:?build folder}
shift || true
server="$build/server/sorvaldinet"
if [ ! -x "$server" ]; then
  echo "The web server is not built yet: this build holds the data layer and the library only." >&2
  exit 0
fi
exec "$server" "$@"
