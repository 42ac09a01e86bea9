#!/usr/bin/env python3
"""Points a PE image's Load Configuration directory at its _load_config_used.

GNU ld links the structure but leaves the directory (entry 10 of the optional
header's data directories) empty, and Windows then never reads it. After the
link, the address the link map gives the symbol (_load_config_used)
becomes the directory's RVA, and the structure's own Size field its size; the
header's checksum is made anew. Running it again changes nothing.

Usage: set_load_config.py IMAGE MAP
"""

import re
import struct
import sys

LOAD_CONFIG_ENTRY = 10
# The map gives i686's C names as the source spells them.
SYMBOL = "_load_config_used"


def fail(message):
    sys.exit(f"set_load_config.py: {message}")


def symbol_address(map_text):
    """The symbol's address in the link map: a line of the address and the
    name alone."""
    found = re.findall(rf"^\s+0x([0-9a-fA-F]+)\s+{SYMBOL}\s*$", map_text, re.MULTILINE)
    if len(found) != 1:
        fail(f"the map names {SYMBOL} {len(found)} times, not once")
    return int(found[0], 16)


def pe_checksum(image, checksum_offset):
    """The PE checksum: the image's 16-bit words summed with their carries
    folded back in, the checksum field itself counting as zero, plus the
    image's length."""
    data = image[:checksum_offset] + b"\0\0\0\0" + image[checksum_offset + 4:]
    if len(data) % 2:
        data += b"\0"
    total = sum(struct.unpack(f"<{len(data) // 2}H", data))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return total + len(image)


def main():
    if len(sys.argv) != 3:
        fail("usage: set_load_config.py IMAGE MAP")
    image_path, map_path = sys.argv[1:]
    with open(map_path, encoding="utf-8", errors="replace") as f:
        address = symbol_address(f.read())
    with open(image_path, "rb") as f:
        image = bytearray(f.read())

    (pe_offset,) = struct.unpack_from("<I", image, 0x3C)
    if image[pe_offset:pe_offset + 4] != b"PE\0\0":
        fail(f"{image_path} is no PE image")
    optional = pe_offset + 24
    (magic,) = struct.unpack_from("<H", image, optional)
    if magic != 0x10B:
        fail(f"{image_path} is not a 32-bit image")
    (image_base,) = struct.unpack_from("<I", image, optional + 28)
    (directories,) = struct.unpack_from("<I", image, optional + 92)
    if directories <= LOAD_CONFIG_ENTRY:
        fail(f"{image_path} has no Load Configuration directory entry")
    rva = address - image_base

    # The section that holds the structure, and the structure there.
    (sections,) = struct.unpack_from("<H", image, pe_offset + 6)
    (optional_size,) = struct.unpack_from("<H", image, pe_offset + 20)
    table = optional + optional_size
    size = None
    for i in range(sections):
        (virtual_size, virtual_address, _, raw_pointer) = struct.unpack_from(
            "<IIII", image, table + 40 * i + 8)
        if virtual_address <= rva and rva + 4 <= virtual_address + virtual_size:
            (size,) = struct.unpack_from("<I", image, raw_pointer + rva - virtual_address)
            if rva + size > virtual_address + virtual_size:
                fail(f"{SYMBOL} runs past the end of its section")
            break
    if size is None:
        fail(f"{SYMBOL} at RVA {rva:#x} lies in no section of {image_path}")

    struct.pack_into("<II", image, optional + 96 + 8 * LOAD_CONFIG_ENTRY, rva, size)
    checksum_offset = optional + 64
    struct.pack_into("<I", image, checksum_offset, pe_checksum(image, checksum_offset))
    with open(image_path, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main()
