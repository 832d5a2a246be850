#!/usr/bin/env bash
# Some kernels run no 32-bit x86 programs. There qemu-i386 (qemu-user 10 or later: Debian 12's 7.2 cannot run
# Wine) stands in, registered through binfmt_misc in a private namespace only.
#   qemu-i386.sh needed   exit 0 when this kernel needs the emulator
#   qemu-i386.sh ensure   fetch the emulator into the cache when it is needed
#   qemu-i386.sh path     print the emulator's path
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"

probe=$QUORIX_CACHE/i386-probe
qemu_dir=$QUORIX_CACHE/qemu-user
qemu=$qemu_dir/usr/bin/qemu-i386

make_probe() {
  [ -x "$probe" ] && return 0
  # A static 32-bit ELF of one segment whose code is exit(0).
  python3 - "$probe" <<'PY'
import struct, sys
code = bytes.fromhex("b801000000bb00000000cd80")
base = 0x08048000
ehdr = struct.pack("<16sHHIIIIIHHHHHH", b"\x7fELF\x01\x01\x01" + bytes(9), 2, 3, 1,
                   base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
phdr = struct.pack("<IIIIIIII", 1, 0, base, base, 84 + len(code), 84 + len(code), 5, 0x1000)
with open(sys.argv[1], "wb") as f:
    f.write(ehdr + phdr + code)
PY
  chmod +x "$probe"
}

needed() {
  make_probe
  ! "$probe" 2>/dev/null
}

ensure() {
  needed || return 0
  [ -x "$qemu" ] && return 0
  say "this kernel runs no i386 programs: fetching qemu-user from backports"
  local tmp
  tmp=$(mktemp -d)
  (cd "$tmp" && apt_private download -qq -t bookworm-backports qemu-user >/dev/null 2>&1 ||
     apt_private download -qq qemu-user/bookworm-backports >/dev/null)
  rm -rf "$qemu_dir"
  dpkg -x "$tmp"/qemu-user_*.deb "$qemu_dir"
  rm -rf "$tmp"
  [ -x "$qemu" ] || die "qemu-i386 missing from the qemu-user package"
}

case "${1:-}" in
  needed) needed ;;
  ensure) ensure ;;
  path) echo "$qemu" ;;
  *) die "usage: qemu-i386.sh needed|ensure|path" ;;
esac
