#!/usr/bin/env bash
# Installs what is missing, builds, and starts the card editor.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh >/dev/null
if [ ! -x build/bin/brevanto ]; then
  echo "The card editor is not built yet: so far there are the foundation library and the card document model." >&2
  exit 1
fi
exec build/bin/brevanto "$@"
