#!/usr/bin/env bash
# Runs CI as a new machine would: a Debian 12 minbase root made by debootstrap (kept as a tarball
# between runs, unpacked afresh each time), git installed as the README says, the current commit
# cloned into it and `.ci/run` run there as root, each stage timed. Then the .deb made there is
# installed into a second fresh root and started. Needs root; not part of .ci/run.
# Usage: tools/check-fresh.sh [--keep]   (--keep leaves the roots for a look afterwards)
# RETORNO_FRESH_CACHE names the folder of the cached tarball (default /var/cache/retorno-fresh).
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

keep=no
[ "${1:-}" = --keep ] && keep=yes
[ "$(id -u)" -eq 0 ] || { echo "check-fresh.sh: run it as root (it makes chroots)" >&2; exit 1; }
tools/install-deps.sh debootstrap

cache=${RETORNO_FRESH_CACHE:-/var/cache/retorno-fresh}
tarball=$cache/bookworm-minbase.tar
# The host's mirror, so that the root reaches the same registry the host does.
mirror=$(grep -rhoE '^(deb|URIs:) +https?://[^ ]+/debian/?' /etc/apt/sources.list /etc/apt/sources.list.d 2>/dev/null |
  head -1 | awk '{print $2}' || true)
mirror=${mirror:-http://deb.debian.org/debian}

started=$SECONDS
stage_started=$SECONDS
stage() {
  local now=$SECONDS
  [ -z "${stage_name:-}" ] || printf '== %-44s %5d s\n' "$stage_name" $((now - stage_started))
  stage_name=$1 stage_started=$now
  [ -z "$stage_name" ] || echo "== $stage_name"
}

roots=()
mounted=()
cleanup() {
  local point
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    point=${mounted[i]}
    umount -l "$point" 2>/dev/null || true
  done
  if [ "$keep" = no ]; then
    for root in "${roots[@]}"; do rm -rf --one-file-system "$root"; done
  else
    printf 'kept: %s\n' "${roots[@]}"
  fi
}
trap cleanup EXIT

# A root unpacked from the cache, with what a booted machine has mounted, the host's DNS and the
# host's apt settings (its mirror may serve a snapshot whose Release has expired). Sets new_root.
new_root() {
  local root
  root=$(mktemp -d /var/tmp/retorno-fresh.XXXXXX)
  new_root=$root
  # mktemp's 0700 would be the root's own /, shutting out apt's _apt and every other user.
  chmod 755 "$root"
  roots+=("$root")
  tar -xf "$tarball" -C "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp /etc/apt/apt.conf.d/99artifact-registry "$root/etc/apt/apt.conf.d/" 2>/dev/null || true
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount -t sysfs sys "$root/sys" && mounted+=("$root/sys")
  mount --bind /dev "$root/dev" && mounted+=("$root/dev")
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
  mount -t tmpfs shm "$root/dev/shm" && mounted+=("$root/dev/shm")
}
in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

if [ ! -f "$tarball" ]; then
  stage "debootstrap --variant=minbase bookworm"
  mkdir -p "$cache"
  scratch=$(mktemp -d /var/tmp/retorno-debootstrap.XXXXXX)
  roots+=("$scratch")
  debootstrap --variant=minbase bookworm "$scratch" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log" >&2; exit 1; }
  # The root takes the host's sources (security updates included) in place of debootstrap's.
  if [ -n "$(ls /etc/apt/sources.list.d 2>/dev/null)" ] || [ -f /etc/apt/sources.list ]; then
    rm -f "$scratch/etc/apt/sources.list"
    cp /etc/apt/sources.list "$scratch/etc/apt/" 2>/dev/null || true
    cp -r /etc/apt/sources.list.d/. "$scratch/etc/apt/sources.list.d/" 2>/dev/null || true
  fi
  tar -cf "$tarball.part" -C "$scratch" . && mv "$tarball.part" "$tarball"
fi

# Only what is committed is cloned: a bundle of HEAD, as a clone of main would see it.
stage "fresh root, apt-get install git, git clone"
new_root
root=$new_root
git -C "$checkout" bundle create "$root/root/retorno.bundle" HEAD 2>/dev/null
in_root "$root" apt-get update -qq
in_root "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git >/dev/null
in_root "$root" git -c advice.detachedHead=false clone -q /root/retorno.bundle /root/retorno
echo "commit $(in_root "$root" git -C /root/retorno log -1 --format='%h %s')"

stage "CI=true bash .ci/run"
status=0
in_root "$root" bash -c 'cd /root/retorno && CI=true bash .ci/run </dev/null' >"$cache/ci.log" 2>&1 || status=$?
grep -E '^== ' "$cache/ci.log" || true
if [ "$status" -ne 0 ]; then
  tail -40 "$cache/ci.log" >&2
  echo "check-fresh.sh: .ci/run failed with status $status (whole log: $cache/ci.log)" >&2
  exit 1
fi

# The .deb as a user installs it: apt-get update on a fresh system, then the file.
stage "the .deb in a second fresh root"
deb=$(cd "$root/root/retorno/build" && ls retorno_*.deb)
new_root
second=$new_root
cp "$root/root/retorno/build/$deb" "$root/root/retorno/samples/exemplo.ret" "$second/root/"
in_root "$second" apt-get update -qq
in_root "$second" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/root/$deb" >/dev/null
in_root "$second" retlist /root/exemplo.ret | tail -1
# The window starts and keeps running until it is stopped: status 124 from timeout.
window=0
in_root "$second" env QT_QPA_PLATFORM=offscreen timeout 5 retorno || window=$?
[ "$window" -eq 124 ] || { echo "check-fresh.sh: retorno from the .deb ended with status $window" >&2; exit 1; }
echo "retorno from the .deb ran until stopped"
stage ""
printf '== %-44s %5d s\n' "whole check" $((SECONDS - started))
