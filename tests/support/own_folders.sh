#!/usr/bin/env bash
# Runs one test (COMMAND...) with a home, XDG folders and TMPDIR of its own, made here and removed
# when it ends: what the test and the programs it starts write there (a browser's profile and
# temporaries, sound settings, window manager and shader caches, lintian's scratch files) never
# reaches the user's home or the shared /tmp.
# Usage: own_folders.sh COMMAND...
set -u
# The folder is TMPDIR itself, its name short: a socket's path within it must fit in 108 bytes.
own=$(mktemp -d "${TMPDIR:-/tmp}/lw.XXXXXX") || exit 1
trap 'chmod -R u+rwx "$own" 2>/dev/null; rm -rf "$own"' EXIT
# Open to all, as /tmp is: a test may hand its files to another user.
chmod 1777 "$own" || exit 1
for folder in home config cache data state runtime; do mkdir -m 700 "$own/.$folder" || exit 1; done
export HOME=$own/.home XDG_CONFIG_HOME=$own/.config XDG_CACHE_HOME=$own/.cache XDG_DATA_HOME=$own/.data \
  XDG_STATE_HOME=$own/.state XDG_RUNTIME_DIR=$own/.runtime TMPDIR=$own
"$@"
