"""A small reader for Windows PE images: headers, sections, resources and
imports, as much as the artefact checks need. Every read is bounds-checked;
anything malformed raises PeFormatError with a readable reason."""

import struct
from dataclasses import dataclass

IMAGE_FILE_RELOCS_STRIPPED = 0x0001
IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE = 0x0040
IMAGE_DLLCHARACTERISTICS_NX_COMPAT = 0x0100
IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE = 0x8000

DIRECTORY_IMPORT = 1
DIRECTORY_RESOURCE = 2
DIRECTORY_BASERELOC = 5
DIRECTORY_LOAD_CONFIG = 10
DIRECTORY_DELAY_IMPORT = 13

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24

MAX_RESOURCES = 10000

PE32_MAGIC = 0x10B
PE32_PLUS_MAGIC = 0x20B


class PeFormatError(Exception):
    pass


@dataclass
class Section:
    name: str
    virtual_address: int
    virtual_size: int
    raw_offset: int
    raw_size: int


@dataclass
class Resource:
    type: object  # int ID or str name
    name: object
    language: int
    data: bytes


class PeImage:
    def __init__(self, data):
        self.data = data
        if self._unpack("<H", 0)[0] != 0x5A4D:  # "MZ"
            raise PeFormatError("no MZ header")
        pe = self._unpack("<I", 0x3C)[0]
        if self._bytes(pe, 4) != b"PE\0\0":
            raise PeFormatError("no PE signature")
        (self.machine, section_count, self.time_stamp, self.symbol_table_offset,
         self.symbol_count, optional_size, self.characteristics) = self._unpack("<HHIIIHH", pe + 4)
        optional = pe + 24
        self.magic = self._unpack("<H", optional)[0]
        if self.magic == PE32_MAGIC:
            self.dll_characteristics = self._unpack("<H", optional + 70)[0]
            directory_count_at = optional + 92
        elif self.magic == PE32_PLUS_MAGIC:
            self.dll_characteristics = self._unpack("<H", optional + 70)[0]
            directory_count_at = optional + 108
        else:
            raise PeFormatError(f"unknown optional header magic 0x{self.magic:04X}")
        # (major, minor), at the same places in both forms of the header.
        self.os_version = self._unpack("<HH", optional + 40)
        self.subsystem_version = self._unpack("<HH", optional + 48)
        directory_count = min(self._unpack("<I", directory_count_at)[0], 16)
        if directory_count_at + 4 + 8 * directory_count > optional + optional_size:
            raise PeFormatError("data directories run past the optional header")
        self.directories = [self._unpack("<II", directory_count_at + 4 + 8 * i)
                            for i in range(directory_count)]
        self.sections = []
        for i in range(section_count):
            at = optional + optional_size + 40 * i
            name, virtual_size, virtual_address, raw_size, raw_offset = self._unpack(
                "<8sIIII", at)
            self.sections.append(Section(name.rstrip(b"\0").decode("latin-1"), virtual_address,
                                         virtual_size, raw_offset, raw_size))

    def _bytes(self, offset, size):
        if offset < 0 or size < 0 or offset + size > len(self.data):
            raise PeFormatError(f"read of {size} bytes at file offset {offset} is past the end")
        return self.data[offset:offset + size]

    def _unpack(self, fmt, offset):
        return struct.unpack_from(fmt, self._bytes(offset, struct.calcsize(fmt)))

    def directory(self, index):
        """(rva, size) of a data directory, (0, 0) when the image has none."""
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def offset_of(self, rva):
        for s in self.sections:
            if s.virtual_address <= rva < s.virtual_address + max(s.virtual_size, s.raw_size):
                if rva - s.virtual_address >= s.raw_size:
                    raise PeFormatError(f"RVA 0x{rva:X} lies in uninitialised data")
                return s.raw_offset + rva - s.virtual_address
        raise PeFormatError(f"RVA 0x{rva:X} is in no section")

    def read(self, rva, size):
        return self._bytes(self.offset_of(rva), size)

    def unpack_at(self, fmt, rva):
        return struct.unpack_from(fmt, self.read(rva, struct.calcsize(fmt)))

    def c_string_at(self, rva, limit=512):
        offset = self.offset_of(rva)
        end = self.data.find(b"\0", offset, offset + limit)
        if end < 0:
            raise PeFormatError(f"unterminated string at RVA 0x{rva:X}")
        return self.data[offset:end].decode("latin-1")

    def resources(self):
        """Every resource as (type, name, language, data). The resource tree
        has exactly three levels: type, name, language."""
        root, size = self.directory(DIRECTORY_RESOURCE)
        if root == 0 or size == 0:
            return []

        def entries(directory):
            named, numbered = self.unpack_at("<HH", root + directory + 12)
            for i in range(named + numbered):
                key, target = self.unpack_at("<II", root + directory + 16 + 8 * i)
                if key & 0x80000000:
                    name_at = root + (key & 0x7FFFFFFF)
                    length = self.unpack_at("<H", name_at)[0]
                    key = self.read(name_at + 2, 2 * length).decode("utf-16-le",
                                                                    errors="replace")
                yield key, target

        def subdirectory(target):
            if not target & 0x80000000:
                raise PeFormatError("resource tree is shallower than type/name/language")
            return target & 0x7FFFFFFF

        found = []
        visited = 0
        for type_key, type_target in entries(0):
            for name_key, name_target in entries(subdirectory(type_target)):
                for language, leaf in entries(subdirectory(name_target)):
                    # Directories may point at each other; a real exe has a
                    # handful of resources, so a huge count means a bad tree.
                    visited += 1
                    if visited > MAX_RESOURCES:
                        raise PeFormatError(f"more than {MAX_RESOURCES} resources")
                    if leaf & 0x80000000:
                        raise PeFormatError("resource tree is deeper than type/name/language")
                    data_rva, data_size = self.unpack_at("<II", root + leaf)
                    found.append(Resource(type_key, name_key, language,
                                          self.read(data_rva, data_size)))
        return found

    def imported_dlls(self):
        rva, size = self.directory(DIRECTORY_IMPORT)
        if rva == 0 or size == 0:
            return []
        names = []
        descriptor = rva
        while True:
            lookup, _, _, name_rva, thunks = self.unpack_at("<IIIII", descriptor)
            if lookup == 0 and name_rva == 0 and thunks == 0:
                return names
            names.append(self.c_string_at(name_rva))
            descriptor += 20
            if descriptor - rva > size + 20:
                raise PeFormatError("import directory has no terminating entry")


    def imported_functions(self, dll):
        """The functions imported from `dll` (32-bit image): their names, or
        "#<ordinal>" for those imported by number."""
        rva, size = self.directory(DIRECTORY_IMPORT)
        if rva == 0 or size == 0:
            return []
        descriptor = rva
        while True:
            lookup, _, _, name_rva, thunks = self.unpack_at("<IIIII", descriptor)
            if lookup == 0 and name_rva == 0 and thunks == 0:
                return []
            if self.c_string_at(name_rva).lower() == dll.lower():
                break
            descriptor += 20
            if descriptor - rva > size + 20:
                raise PeFormatError("import directory has no terminating entry")
        names = []
        entry = lookup or thunks
        while True:
            (thunk,) = self.unpack_at("<I", entry)
            if thunk == 0:
                return names
            if thunk & 0x80000000:
                names.append(f"#{thunk & 0xFFFF}")
            else:  # by name: a hint, then the name
                names.append(self.c_string_at(thunk + 2))
            entry += 4
            if len(names) > MAX_RESOURCES * 100:
                raise PeFormatError("import lookup table has no end")


def load(path):
    with open(path, "rb") as f:
        return PeImage(f.read())
