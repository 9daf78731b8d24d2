#!/usr/bin/env bash
# Runs the stuck-lookup test in a private network and mount namespace: only the loopback device, and a resolver
# configuration that sends every lookup to 127.0.0.1, where the test swallows it. Skipped (77) where namespaces
# cannot be made.
#   tests/engine/stuck-lookup.sh PR_TESTS_BINARY
set -euo pipefail
tests=$1
if ! unshare -rnm true 2>/dev/null && ! unshare -nm true 2>/dev/null; then
  echo "no private namespaces on this machine: skipped"
  exit 77
fi
flags=-nm
[ "$(id -u)" -ne 0 ] && flags=-rnm
conf=$(mktemp -d)
trap 'rm -rf "$conf"' EXIT
# The stock timing (5 s a try, 2 tries), so that before the mend a lookup held everything for about 10 s.
printf 'nameserver 127.0.0.1\noptions timeout:5 attempts:2\n' >"$conf/resolv.conf"
printf 'hosts: files dns\n' >"$conf/nsswitch.conf"
# Inside, nothing reaches beyond the loopback device whatever happens; without its own resolver the test is skipped.
exec unshare $flags sh -c '
  ip link set lo up || { echo "cannot bring up the loopback device: skipped"; exit 77; }
  { mount --bind "$1/resolv.conf" /etc/resolv.conf && mount --bind "$1/nsswitch.conf" /etc/nsswitch.conf; } ||
    { echo "cannot put a resolver configuration in place: skipped"; exit 77; }
  PR_STUCK_RESOLVER=1 exec "$2" --gtest_filter="StuckLookupTest.*" --gtest_brief=1
' sh "$conf" "$tests"
