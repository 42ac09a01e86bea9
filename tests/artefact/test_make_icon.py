#!/usr/bin/env python3
"""make_icon.py: the icons it writes decode back to the pixel maps, and bad
pixel maps get a message naming the line, exit status 1 and no output file.

Usage: test_make_icon.py <make_icon.py> <wexmor_icon.txt>"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

MAKE_ICON = ICON_SOURCE = None


def make_icon(source_text, directory):
    source = os.path.join(directory, "icon.txt")
    output = os.path.join(directory, "icon.ico")
    with open(source, "w", encoding="utf-8") as f:
        f.write(source_text)
    result = subprocess.run([sys.executable, MAKE_ICON, source, output], capture_output=True,
                            text=True, check=False)
    return result, output


def decode_ico(data):
    """{(size, bpp): rows of (r, g, b) or None for transparent}, read the way
    Windows reads an icon: colour bitmap, then AND mask, both bottom-up."""
    reserved, kind, count = struct.unpack_from("<HHH", data)
    assert (reserved, kind) == (0, 1)
    images = {}
    for i in range(count):
        width, _, _, _, _, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        header_size, _, height = struct.unpack_from("<Iii", data, offset)
        assert height == 2 * width
        palette_at = offset + header_size
        palette = [struct.unpack_from("<BBBB", data, palette_at + 4 * n)[2::-1]
                   for n in range(1 << bpp)]
        colour_at = palette_at + 4 * len(palette)
        colour_stride = (width * bpp + 31) // 32 * 4
        mask_at = colour_at + colour_stride * width
        mask_stride = (width + 31) // 32 * 4
        assert mask_at + mask_stride * width == offset + size
        rows = []
        for y in range(width):
            row = []
            for x in range(width):
                bit = x * bpp
                index = data[colour_at + y * colour_stride + bit // 8] >> (8 - bpp - bit % 8)
                index &= (1 << bpp) - 1
                masked = data[mask_at + y * mask_stride + x // 8] >> (7 - x % 8) & 1
                row.append(None if masked else palette[index])
                if masked:
                    assert palette[index] == (0, 0, 0), "transparent pixel is not black"
            rows.append(row)
        images[(width, bpp)] = rows[::-1]
    return images


def read_maps(text):
    """{(size, bpp): rows of characters} and {character: (r, g, b) or None},
    read independently of make_icon.py for the comparison."""
    palette, maps, current = {}, {}, None
    for line in text.splitlines():
        words = line.split()
        if current is not None and len(current) < size:
            current.append(line)
        elif words[:1] == ["colour"]:
            palette[words[1]] = None if words[2] == "transparent" else tuple(
                bytes.fromhex(words[2][1:]))
        elif words[:1] == ["image"]:
            size = int(words[1])
            current = maps[(size, int(words[2]))] = []
    return maps, palette


class Roundtrip(unittest.TestCase):
    def test_wexmor_icon_decodes_to_its_pixel_maps(self):
        with open(ICON_SOURCE, encoding="utf-8") as f:
            text = f.read()
        with tempfile.TemporaryDirectory() as directory:
            result, output = make_icon(text, directory)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(output, "rb") as f:
                images = decode_ico(f.read())
        maps, palette = read_maps(text)
        self.assertEqual(set(images), {(16, 4), (16, 8), (32, 4), (32, 8)})
        for key, rows in maps.items():
            with self.subTest(image=key):
                self.assertEqual(images[key], [[palette[ch] for ch in row] for row in rows])

    def test_sixteen_colours_fill_a_4bpp_palette(self):
        # Black and fifteen others: the most a 16-colour image can hold, as
        # black doubles as the transparent pixels' colour.
        chars = "0123456789abcdef"
        text = "colour . transparent\ncolour 0 #000000\n" + "".join(
            f"colour {ch} #{i * 17:02X}{255 - i * 17:02X}{i:02X}\n"
            for i, ch in enumerate(chars) if i)
        cycle = chars + "."
        rows = [(cycle[y:] + cycle[:y])[:16] for y in range(16)]
        text += "image 16 4\n" + "\n".join(rows) + "\n"
        with tempfile.TemporaryDirectory() as directory:
            result, output = make_icon(text, directory)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(output, "rb") as f:
                image = decode_ico(f.read())[(16, 4)]
        maps, palette = read_maps(text)
        self.assertEqual(image, [[palette[ch] for ch in row] for row in maps[(16, 4)]])


ROW = "." * 16 + "\n"
GOOD_HEAD = "colour . transparent\ncolour r #FF0000\n"

BAD_SOURCES = {
    "row too short": (GOOD_HEAD + "image 16 4\n" + ROW * 3 + "...\n" + ROW * 12,
                      "icon.txt:7: row has 3 pixels, expected 16"),
    "unknown colour": (GOOD_HEAD + "image 16 4\n" + ROW + "x" * 16 + "\n" + ROW * 14,
                       "icon.txt:5: colour 'x' is not in the palette"),
    "too few rows": (GOOD_HEAD + "image 16 8\n" + ROW * 15,
                     "end of file: image 16x16 at 8 bpp has 15 rows, expected 16"),
    "no images": (GOOD_HEAD, "end of file: no images"),
    "unsupported size": (GOOD_HEAD + "image 20 4\n", "icon.txt:3: image must be"),
    "unsupported depth": (GOOD_HEAD + "image 16 2\n", "icon.txt:3: image must be"),
    "image twice": (GOOD_HEAD + "image 16 4\n" + ROW * 16 + "image 16 4\n" + ROW * 16,
                    "icon.txt:20: image 16x16 at 4 bpp appears twice"),
    "bad colour": ("colour r #FF00\n", "icon.txt:1: colour must be #RRGGBB"),
    "colour twice": ("colour r #FF0000\ncolour r #00FF00\n", "icon.txt:2: colour 'r' is defined"),
    "two transparents": ("colour . transparent\ncolour , transparent\n",
                         "icon.txt:2: only one colour can be transparent"),
    "unknown keyword": ("pixel 1 2\n", "icon.txt:1: expected 'colour', 'image' or a comment"),
    "seventeen colours at 4 bpp": (
        "".join(f"colour {chr(65 + i)} #{i + 1:02X}0000\n" for i in range(17))
        + "image 16 4\n" + "ABCDEFGHIJKLMNOP\n" + "Q" * 16 + "\n" + ("A" * 16 + "\n") * 14,
        "uses 18 colours (black counted), at most 16 fit"),
}


class BadSources(unittest.TestCase):
    def test_bad_sources_are_refused_with_the_line(self):
        for label, (text, message) in BAD_SOURCES.items():
            with self.subTest(label), tempfile.TemporaryDirectory() as directory:
                result, output = make_icon(text, directory)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertNotIn("Traceback", result.stderr)
                self.assertFalse(os.path.exists(output))
                self.assertFalse(os.path.exists(output + ".partial"))

    def test_source_not_utf8(self):
        with tempfile.TemporaryDirectory() as directory:
            source = os.path.join(directory, "icon.txt")
            with open(source, "wb") as f:
                f.write(b"colour \xff #000000\n")
            result = subprocess.run([sys.executable, MAKE_ICON, source,
                                     os.path.join(directory, "icon.ico")],
                                    capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("not UTF-8 text", result.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: test_make_icon.py <make_icon.py> <wexmor_icon.txt>")
    MAKE_ICON, ICON_SOURCE = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
