"""Reads an RT_VERSION resource: the VS_VERSIONINFO tree of nodes, each
(length, value length, type, UTF-16 key, value, children), 32-bit aligned."""

import struct
from dataclasses import dataclass, field

from pe_image import PeFormatError

FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


@dataclass
class Node:
    key: str
    value: bytes
    is_text: bool
    children: list = field(default_factory=list)

    def text(self):
        return self.value.decode("utf-16-le", errors="replace").rstrip("\0")


@dataclass
class FixedFileInfo:
    file_version: tuple
    product_version: tuple
    file_os: int
    file_type: int


@dataclass
class VersionInfo:
    fixed: FixedFileInfo
    string_tables: dict  # block name such as "040604E4" -> {key: text}
    translations: list  # (language, code page) pairs


def align4(offset):
    return (offset + 3) & ~3


# Real version information nests four deep (root, StringFileInfo, table,
# string); a much deeper tree is corrupt.
MAX_DEPTH = 8


def parse_node(data, start, end, depth=0):
    """The node at data[start:], which must end by `end`; returns it and the
    offset just past it."""
    if depth > MAX_DEPTH:
        raise PeFormatError("version nodes nest too deep")
    if start + 6 > end:
        raise PeFormatError("version node header runs past its parent")
    length, value_length, node_type = struct.unpack_from("<HHH", data, start)
    node_end = start + length
    if length < 6 or node_end > end:
        raise PeFormatError(f"version node at {start} has a bad length {length}")
    key_start = start + 6
    key_end = key_start
    while True:
        if key_end + 2 > node_end:
            raise PeFormatError(f"version node at {start} has an unterminated key")
        if data[key_end:key_end + 2] == b"\0\0":
            break
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le", errors="replace")
    value_start = align4(key_end + 2)
    is_text = node_type == 1
    value_size = value_length * 2 if is_text else value_length
    if value_start + value_size > node_end:
        raise PeFormatError(f"value of version node {key!r} runs past the node")
    node = Node(key, data[value_start:value_start + value_size], is_text)
    child = align4(value_start + value_size)
    while child < node_end:
        sub, child = parse_node(data, child, node_end, depth + 1)
        node.children.append(sub)
        child = align4(child)
    return node, node_end


def parse(data):
    root, _ = parse_node(data, 0, len(data))
    if root.key != "VS_VERSION_INFO":
        raise PeFormatError(f"version resource starts with {root.key!r}")
    if len(root.value) != 52:
        raise PeFormatError("version resource has no VS_FIXEDFILEINFO")
    (signature, _, file_ms, file_ls, product_ms, product_ls, _, _, file_os, file_type, _, _,
     _) = struct.unpack("<13I", root.value)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise PeFormatError("VS_FIXEDFILEINFO has the wrong signature")

    def version(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    fixed = FixedFileInfo(version(file_ms, file_ls), version(product_ms, product_ls), file_os,
                          file_type)
    string_tables = {}
    translations = []
    for child in root.children:
        if child.key == "StringFileInfo":
            for table in child.children:
                if table.key in string_tables:
                    raise PeFormatError(f"string table {table.key} appears twice")
                string_tables[table.key] = {}
                for string in table.children:
                    if string.key in string_tables[table.key]:
                        raise PeFormatError(f"string {string.key!r} appears twice")
                    string_tables[table.key][string.key] = string.text()
        elif child.key == "VarFileInfo":
            for var in child.children:
                if var.key == "Translation":
                    if len(var.value) % 4:
                        raise PeFormatError("Translation is not a list of word pairs")
                    translations += list(struct.iter_unpack("<HH", var.value))
    return VersionInfo(fixed, string_tables, translations)
