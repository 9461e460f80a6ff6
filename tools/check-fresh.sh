#!/usr/bin/env bash
# Runs CI as a new machine would: a Debian 12 minbase root made by debootstrap (kept as a tarball
# between runs, unpacked afresh each time), git installed as the README says, the current commit
# cloned into it. In one such root the newcomer's way: `tools/run.sh`, then the README's retlist
# example and cpack line; in another `.ci/run` as CI runs it; in a third the .deb CI made,
# installed with apt-get and started. Each stage timed. Needs root; not part of .ci/run.
# Usage: tools/check-fresh.sh [--keep]   (--keep leaves the roots for a look afterwards)
# RETORNO_FRESH_CACHE names the folder of the cached tarball (default /var/cache/retorno-fresh).
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

keep=no
[ "${1:-}" = --keep ] && keep=yes
[ "$(id -u)" -eq 0 ] || { echo "check-fresh.sh: run it as root (it makes chroots)" >&2; exit 1; }
tools/install-deps.sh debootstrap file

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

# A fresh root with git, as the README has a newcomer install it, and the current commit cloned
# into /root/retorno: only what is committed, as a clone of main would see it. Sets root.
cloned_root() {
  new_root
  root=$new_root
  git -C "$checkout" bundle create "$root/root/retorno.bundle" HEAD 2>/dev/null
  in_root "$root" apt-get update -qq
  in_root "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git >/dev/null
  in_root "$root" git -c advice.detachedHead=false clone -q /root/retorno.bundle /root/retorno
}
# Runs a command in the clone and fails the check, with the end of its log, when it fails.
in_clone() {
  local log=$1 status=0
  shift
  in_root "$root" bash -c "cd /root/retorno || exit 1
$*" </dev/null >"$cache/$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -40 "$cache/$log" >&2
    echo "check-fresh.sh: '$*' failed with status $status (whole log: $cache/$log)" >&2
    exit 1
  fi
}
expect() {
  local what=$1 wanted=$2 got=$3
  [ "$got" = "$wanted" ] || { echo "check-fresh.sh: $what gave '$got', the README shows '$wanted'" >&2; exit 1; }
  echo "$what: $got"
}

# The newcomer's first command, the window offscreen: timed until run.sh has become the window
# (it ends in `exec build/retorno`), which must then keep running until it is stopped.
stage "fresh root, git, clone"
cloned_root
echo "commit $(in_root "$root" git -C /root/retorno log -1 --format='%h %s')"
stage "bash tools/run.sh, until the window runs"
in_clone run.log 'QT_QPA_PLATFORM=offscreen bash tools/run.sh & run=$!
  while kill -0 $run 2>/dev/null && [ "$(readlink /proc/$run/exe)" != "$PWD/build/retorno" ]; do sleep 0.2; done
  echo "the window ran after $SECONDS s"; sleep 5
  kill $run && wait $run; [ $? -eq 143 ]'
grep "the window ran after" "$cache/run.log"
# What the README shows after it: the retlist example under a generated pt_BR locale and under
# C.UTF-8, and the .deb from the cpack line.
stage "the README's retlist example and cpack line"
in_clone locale.log "sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen && locale-gen"
expect "retlist under pt_BR.UTF-8" "Total: 964,86" \
  "$(in_root "$root" bash -c 'cd /root/retorno && LANG=pt_BR.UTF-8 build/src/retlist/retlist samples/exemplo.ret | tail -1 | tr -d "\r"')"
expect "retlist under C.UTF-8" "Total: 964.86" \
  "$(in_root "$root" bash -c 'cd /root/retorno && LANG=C.UTF-8 build/src/retlist/retlist samples/exemplo.ret | tail -1 | tr -d "\r"')"
in_clone cpack.log 'tools/install-deps.sh package && (cd build && cpack)'
ls "$root/root/retorno/build/"retorno_*.deb

stage "fresh root, git, clone"
cloned_root
stage "CI=true bash .ci/run"
status=0
in_root "$root" bash -c 'cd /root/retorno && CI=true bash .ci/run </dev/null' >"$cache/ci.log" 2>&1 || status=$?
grep -E '^== ' "$cache/ci.log" || true
if [ "$status" -ne 0 ]; then
  tail -40 "$cache/ci.log" >&2
  echo "check-fresh.sh: .ci/run failed with status $status (whole log: $cache/ci.log)" >&2
  exit 1
fi

# The .deb CI made, as a user installs it: apt-get update on a fresh system, then the file.
stage "the .deb in a third fresh root"
deb=$(cd "$root/root/retorno/build" && ls retorno_*.deb)
new_root
third=$new_root
cp "$root/root/retorno/build/$deb" "$root/root/retorno/samples/exemplo.ret" "$third/root/"
in_root "$third" apt-get update -qq
in_root "$third" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/root/$deb" >/dev/null
for program in /usr/bin/retorno /usr/bin/retlist; do
  file -b "$third$program" | grep -q "not stripped" && { echo "check-fresh.sh: $program is not stripped" >&2; exit 1; }
done
expect "installed retlist" "Total: 964.86" "$(in_root "$third" retlist /root/exemplo.ret | tail -1 | tr -d '\r')"
window=0
in_root "$third" env QT_QPA_PLATFORM=offscreen timeout 5 retorno || window=$?
[ "$window" -eq 124 ] || { echo "check-fresh.sh: retorno from the .deb ended with status $window" >&2; exit 1; }
echo "installed retorno ran until stopped; the programs are stripped"
stage ""
printf '== %-44s %5d s\n' "whole check" $((SECONDS - started))
