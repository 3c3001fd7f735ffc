#!/usr/bin/env bash
# Installs what is missing, builds, and starts the card editor.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh >/dev/null
if [ ! -x build/bin/brevanto ]; then
  echo "The card editor is not built yet: only the foundation library exists so far." >&2
  exit 1
fi
exec build/bin/brevanto "$@"
