#!/usr/bin/env python3
"""pe-version.py FILE.dll: prints the version resource of a Windows PE file, one 'name: value' a line.

Reads the fixed file version and the English strings of the RT_VERSION resource. Exits 1 when the file has
none, so that a build without its version resource is caught."""
import struct
import sys

RT_VERSION = 16
FIXED_SIGNATURE = 0xFEEF04BD


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    table = pe + 24 + optional_size
    for i in range(count):
        name, vsize, vaddr, rsize, raddr = struct.unpack_from("<8sIIII", data, table + 40 * i)
        yield name.rstrip(b"\0"), vaddr, max(vsize, rsize), raddr


def version_block(data):
    for name, vaddr, _size, raddr in sections(data):
        if name != b".rsrc":
            continue

        def entries(offset):
            named, ids = struct.unpack_from("<12xHH", data, raddr + offset)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", data, raddr + offset + 16 + 8 * i)
                yield key, target

        for key, target in entries(0):
            if key != RT_VERSION or not target & 0x80000000:
                continue
            node = target & 0x7FFFFFFF
            while True:  # down through the name and language levels to the first data entry
                _key, node = next(entries(node))
                if not node & 0x80000000:
                    break
                node &= 0x7FFFFFFF
            rva, size = struct.unpack_from("<II", data, raddr + node)
            start = raddr + rva - vaddr
            return data[start:start + size]
    return None


def strings(block):
    """The VALUE strings of the block: UTF-16 name, then its UTF-16 value, 32-bit aligned."""
    found = {}
    for marker in ("FileDescription", "FileVersion", "ProductName", "ProductVersion", "OriginalFilename"):
        key = marker.encode("utf-16-le") + b"\0\0"
        at = block.find(key)
        if at < 0:
            continue
        at += len(key)
        at += (-at) % 4
        end = at
        while end + 1 < len(block) and block[end:end + 2] != b"\0\0":
            end += 2
        found[marker] = block[at:end].decode("utf-16-le")
    return found


def main():
    data = open(sys.argv[1], "rb").read()
    block = version_block(data)
    at = block.find(struct.pack("<I", FIXED_SIGNATURE)) if block else -1
    if at < 0:
        print(f"{sys.argv[1]}: no version resource", file=sys.stderr)
        return 1
    ms, ls = struct.unpack_from("<8xII", block, at)
    print(f"FixedFileVersion: {ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    for name, value in strings(block).items():
        print(f"{name}: {value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
