#!/usr/bin/env bash
# Runs a test program with CHRONALIS_FULL_DISK naming a 32 KiB tmpfs of its
# own, mounted in a private mount namespace: the program can fill that disk
# without touching the machine's. Exits 77 (skipped) where a mount namespace
# or the mount is not allowed (not root, a container without the right).
set -u
program=$1
dir=$(mktemp -d)
trap 'rmdir "$dir" 2>/dev/null' EXIT
if ! unshare -m true 2>/dev/null; then
  echo "SKIP: no private mount namespace here"
  exit 77
fi
unshare -m bash -c 'mount -t tmpfs -o size=32k tmpfs "$1" || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
                    CHRONALIS_FULL_DISK="$1" "$2"' _ "$dir" "$program"
