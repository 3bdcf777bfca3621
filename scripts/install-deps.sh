#!/usr/bin/env bash
# Installs the Debian 12 packages listed in scripts/packages.txt (and in any
# further list files given as arguments), skipping the apt round-trip when
# everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
lists=(scripts/packages.txt "$@")
mapfile -t packages < <(grep -hv '^\s*\(#\|$\)' "${lists[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # Another apt (an update running at log-in) holds the lock: wait for it.
  lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
