#!/usr/bin/env python3
"""Turns Wexmor's icon pixel maps (a text file) into a Windows .ico file.

Usage: make_icon.py <pixel-map.txt> <output.ico>

The text file holds a palette and one or more images:

    # a comment
    colour N #0B2545        one character per colour, 24-bit RGB
    colour . transparent    the one character that lets the desktop show through
    image 16 4              a 16x16 image stored at 4 bits per pixel
    ....NNNN....            then 16 rows of 16 characters, top row first

Each image is written as a classic icon bitmap (BITMAPINFOHEADER, palette,
colour bitmap, AND mask), which every Windows version draws. Errors name the
file and line and exit with status 1; nothing is written then.
"""

import os
import struct
import sys

SIZES = (16, 32, 48)
DEPTHS = (4, 8)
BLACK = (0, 0, 0)


class IconSourceError(Exception):
    pass


def parse_colour(text):
    if len(text) != 7 or text[0] != "#":
        raise ValueError
    value = int(text[1:], 16)
    return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def parse_source(lines):
    """Returns (palette, images): palette maps a character to an RGB tuple or
    None (transparent); images is a list of (size, depth, rows)."""
    palette = {}
    images = []
    current = None
    for number, raw in enumerate(lines, start=1):
        line = raw.rstrip("\r\n")
        if current is not None and len(current[2]) < current[0]:
            size, _, rows = current
            if len(line) != size:
                raise IconSourceError(f"{number}: row has {len(line)} pixels, expected {size}")
            for ch in line:
                if ch not in palette:
                    raise IconSourceError(f"{number}: colour {ch!r} is not in the palette")
            rows.append(line)
            continue
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "colour" and len(words) >= 3 and len(words[1]) == 1:
            ch = words[1]
            if ch in palette:
                raise IconSourceError(f"{number}: colour {ch!r} is defined twice")
            if words[2] == "transparent":
                if None in palette.values():
                    raise IconSourceError(f"{number}: only one colour can be transparent")
                palette[ch] = None
            else:
                try:
                    palette[ch] = parse_colour(words[2])
                except ValueError:
                    raise IconSourceError(
                        f"{number}: colour must be #RRGGBB or 'transparent'") from None
        elif words[0] == "image" and len(words) == 3:
            try:
                size, depth = int(words[1]), int(words[2])
            except ValueError:
                size = depth = 0
            if size not in SIZES or depth not in DEPTHS:
                sizes, depths = "|".join(map(str, SIZES)), "|".join(map(str, DEPTHS))
                raise IconSourceError(f"{number}: image must be 'image <{sizes}> <{depths}>'")
            if any(s == size and d == depth for s, d, _ in images):
                raise IconSourceError(f"{number}: image {size}x{size} at {depth} bpp appears twice")
            current = (size, depth, [])
            images.append(current)
        else:
            raise IconSourceError(f"{number}: expected 'colour', 'image' or a comment")
    if current is not None and len(current[2]) < current[0]:
        raise IconSourceError(f"end of file: image {current[0]}x{current[0]} at {current[1]} bpp"
                              f" has {len(current[2])} rows, expected {current[0]}")
    if not images:
        raise IconSourceError("end of file: no images")
    return palette, images


def row_bytes(bits_per_row):
    # Bitmap rows are padded to whole 32-bit words.
    return (bits_per_row + 31) // 32 * 4


def pack_row(values, bits):
    packed = bytearray(row_bytes(len(values) * bits))
    per_byte = 8 // bits
    for i, value in enumerate(values):
        shift = 8 - bits * (i % per_byte + 1)  # leftmost pixel in the high bits
        packed[i // per_byte] |= value << shift
    return bytes(packed)


def encode_image(palette, size, depth, rows):
    """One icon image: header, palette, colour bitmap and AND mask, rows
    stored bottom-up. Transparent pixels have their mask bit set and colour
    index 0, which is black: the screen is ANDed with 1 and XORed with 0, so
    it shows through unchanged."""
    colours = [BLACK] + sorted({palette[ch] for row in rows for ch in row
                                if palette[ch] is not None} - {BLACK})
    if len(colours) > 1 << depth:
        raise IconSourceError(f"image {size}x{size} at {depth} bpp uses {len(colours)} colours"
                              f" (black counted), at most {1 << depth} fit")
    index = {colour: i for i, colour in enumerate(colours)}
    colour_rows = []
    mask_rows = []
    for row in reversed(rows):
        colour_rows.append(pack_row([0 if palette[ch] is None else index[palette[ch]]
                                     for ch in row], depth))
        mask_rows.append(pack_row([1 if palette[ch] is None else 0 for ch in row], 1))
    bitmap = b"".join(colour_rows) + b"".join(mask_rows)
    # The height counts the colour bitmap and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, depth, 0, len(bitmap), 0, 0,
                         1 << depth, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    table += bytes(4 * ((1 << depth) - len(colours)))
    return header + table + bitmap


def encode_ico(palette, images):
    encoded = [encode_image(palette, size, depth, rows) for size, depth, rows in images]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, depth, _), data in zip(images, encoded):
        colour_count = 1 << depth if depth < 8 else 0  # 0 means 256 or more
        directory += struct.pack("<BBBBHHII", size, size, colour_count, 0, 1, depth, len(data),
                                 offset)
        offset += len(data)
    return directory + b"".join(encoded)


def main(argv):
    if len(argv) != 3:
        print("usage: make_icon.py <pixel-map.txt> <output.ico>", file=sys.stderr)
        return 2
    source, output = argv[1], argv[2]
    try:
        with open(source, encoding="utf-8") as f:
            palette, images = parse_source(f)
        ico = encode_ico(palette, images)
    except OSError as error:
        print(f"make_icon.py: {error}", file=sys.stderr)
        return 1
    except UnicodeDecodeError:
        print(f"make_icon.py: {source}: not UTF-8 text", file=sys.stderr)
        return 1
    except IconSourceError as error:
        print(f"make_icon.py: {source}:{error}", file=sys.stderr)
        return 1
    # Written beside the target and renamed, so a failed run never leaves a
    # half-written icon for the resource compiler to pick up.
    partial = output + ".partial"
    try:
        with open(partial, "wb") as f:
            f.write(ico)
        os.replace(partial, output)
    except OSError as error:
        print(f"make_icon.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
