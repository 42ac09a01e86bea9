#!/usr/bin/env python3
"""Checks one property of a built Wexmor.exe.

Usage: check_exe.py <check> <exe> [--home-page-header <home_page.h>]
                    [--file-version <a.b.c.d>] [--size-budget <bytes>]
                    [--import-list <windows_imports.txt>] [--built-with <part>]...
Checks: manifest, icon, version, imports, hardening, dll_search,
load_config, stripped, time_stamp, size. The version and manifest checks
need the file version the build was given (and the version check the home
page); the size check needs the budget. The imports check reads the
functions Wexmor imports, and the Windows that has each, from
windows_imports.txt beside this script (or the list that --import-list
names), and holds the exe to it both ways: every import is listed, and every
function listed is imported, but for those listed among the calls that may
come; of the 8-bit (A) text functions, only those listed there may be
imported. Some functions only some builds' objects import: the list names
what such a build has ("GCC 14", "MinGW-w64 12", "the stock runtime"), and
--built-with gives, once for each, what the exe was built with. No function
that starts a thread may be imported or looked up, whatever the list says.

Prints "FAIL: <what is wrong>" for each fault found and exits 1; exits 0 when
the exe passes; exits 2 with a message when the file cannot be read as a PE
image or the command line is wrong.
"""

import argparse
import collections
import datetime
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pe_image
import version_info
from pe_image import PeFormatError

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY_V1 = "urn:schemas-microsoft-com:compatibility.v1"
WINDOWS_SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
WINDOWS_SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"

SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}

# (size, bits per pixel) of the images MAINICON must hold.
ICON_IMAGES = {(16, 4), (16, 8), (32, 4), (32, 8)}

VOS__WINDOWS32 = 0x00000004
VFT_APP = 0x00000001
STRING_TABLE = "040604E4"
TRANSLATION = (0x0406, 1252)

# DLLs that come with every Windows the program supports. The MinGW runtime
# DLLs (libstdc++-6.dll, libgcc_s_dw2-1.dll, libwinpthread-1.dll) are not
# among them: the exe must carry that code inside.
WINDOWS_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "uxtheme.dll", "version.dll", "winmm.dll",
}

# The Windows versions that windows_imports.txt names, oldest first, and the
# latest one whose functions the program may import.
WINDOWS_VERSIONS = ("2000", "XP", "Vista", "7", "8", "8.1", "10")
LATEST_IMPORTABLE = "7"
IMPORT_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "windows_imports.txt")

# The PE header's version of Windows 7, the oldest Windows the exe is for.
WINDOWS_7 = (6, 1)

IMAGE_SCN_NAMES_OF_DEBUG_INFO = (".debug", "/")  # "/n" is a long name, used for .debug_*


def expected_strings(home_page, file_version):
    return {
        "Comments": home_page,
        "CompanyName": "Tolvane",
        "FileDescription": "Converts a locator to latitude and longitude to paste into"
                           " Google Earth's search box",
        "FileVersion": file_version,
        "InternalName": "Wexmor",
        "LegalCopyright": "Copyright (C) 2026 Tolvane",
        "LegalTrademarks": "Wexmor",
        "OriginalFilename": "Wexmor.exe",
        "ProductName": "Wexmor",
        "ProductVersion": file_version,
    }


def local_name(tag):
    return tag.rsplit("}", 1)[-1]


def check_manifest(image, options):
    manifests = [r for r in image.resources() if r.type == pe_image.RT_MANIFEST]
    if len(manifests) != 1:
        return [f"expected exactly one RT_MANIFEST resource, found {len(manifests)}"]
    manifest = manifests[0]
    problems = []
    if manifest.name != 1:
        problems.append(f"the manifest has ID {manifest.name!r}, Windows reads ID 1")
    try:
        root = ElementTree.fromstring(manifest.data)
    except (ElementTree.ParseError, ValueError, LookupError) as error:
        # LookupError: an encoding declaration Python does not know.
        return problems + [f"the manifest is not well-formed XML: {error}"]
    for element in root.iter():
        if local_name(element.tag) in ("trustInfo", "requestedExecutionLevel"):
            problems.append(f"the manifest has <{local_name(element.tag)}>; without it Windows"
                            " keeps file virtualisation for the settings file")
    if root.tag != f"{{{ASM_V1}}}assembly":
        return problems + [f"the manifest's root element is {root.tag}, not an asm.v1 assembly"]

    identity = root.find(f"{{{ASM_V1}}}assemblyIdentity")
    wanted = {"name": "Wexmor", "version": options.file_version, "processorArchitecture": "x86",
              "type": "win32"}
    if identity is None:
        problems.append("the manifest has no assemblyIdentity")
    else:
        for key, value in wanted.items():
            if identity.get(key) != value:
                problems.append(f"assemblyIdentity {key} is {identity.get(key)!r},"
                                f" expected {value!r}")

    controls = [a for a in root.iterfind(f"{{{ASM_V1}}}dependency/{{{ASM_V1}}}dependentAssembly/"
                                         f"{{{ASM_V1}}}assemblyIdentity")
                if a.get("name") == "Microsoft.Windows.Common-Controls"]
    if not any(a.get("version") == "6.0.0.0" for a in controls):
        problems.append("the manifest does not depend on Microsoft.Windows.Common-Controls"
                        " 6.0.0.0 (visual styles)")

    settings = f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings/"
    # Aware of each monitor's DPI: version 2 where Windows 10 has it, else
    # version 1; Windows 8.1 reads "true/pm" as per monitor, Windows 7 and 8
    # read it as system aware. Windows trims the entries of the list.
    dpi_aware = root.findall(f"{settings}{{{WINDOWS_SETTINGS_2005}}}dpiAware")
    if [(e.text or "").strip().lower() for e in dpi_aware] != ["true/pm"]:
        problems.append("the manifest does not say <dpiAware>true/pm</dpiAware> (2005 namespace)"
                        " once")
    awareness = [[entry.strip().lower() for entry in (e.text or "").split(",")]
                 for e in root.findall(f"{settings}{{{WINDOWS_SETTINGS_2016}}}dpiAwareness")]
    if awareness != [["permonitorv2", "permonitor"]]:
        problems.append("the manifest does not say <dpiAwareness>PerMonitorV2, PerMonitor"
                        "</dpiAwareness> (2016 namespace) once")
    long_paths = root.findall(f"{settings}{{{WINDOWS_SETTINGS_2016}}}longPathAware")
    if [(e.text or "").strip() for e in long_paths] != ["true"]:
        problems.append("the manifest does not say <longPathAware>true</longPathAware>")

    declared = {(e.get("Id") or "").lower() for e in root.iterfind(
        f"{{{COMPATIBILITY_V1}}}compatibility/{{{COMPATIBILITY_V1}}}application/"
        f"{{{COMPATIBILITY_V1}}}supportedOS")}
    for guid, windows in SUPPORTED_OS.items():
        if guid not in declared:
            problems.append(f"the manifest does not declare support for {windows}")
    for guid in sorted(declared - SUPPORTED_OS.keys()):
        problems.append(f"the manifest declares an unknown supportedOS {guid}")
    return problems


def check_icon_image(size, depth, data):
    """Problems with one RT_ICON image that should be size x size at depth bpp,
    with its AND mask."""
    where = f"MAINICON's {size}x{size} {depth}-bit image"
    if data.startswith(b"\x89PNG"):
        return [f"{where} is PNG, not a bitmap with a mask"]
    if len(data) < 40:
        return [f"{where} is too short for a bitmap header"]
    header_size, width, height, planes, bit_count, compression = struct.unpack_from(
        "<IiiHHI", data)
    colours_used = struct.unpack_from("<I", data, 32)[0]
    if header_size != 40 or compression != 0:
        return [f"{where} is not an uncompressed BITMAPINFOHEADER bitmap"]
    if (width, height, planes, bit_count) != (size, 2 * size, 1, depth):
        return [f"{where} has a {width}x{height}, {planes}-plane, {bit_count}-bit header"
                f" (the height counts the mask, so {size}x{2 * size} expected)"]
    palette_size = 4 * (colours_used or 1 << depth)
    if palette_size > 4 << depth:
        return [f"{where} claims {colours_used} palette entries"]
    colour_row = (size * depth + 31) // 32 * 4
    mask_row = (size + 31) // 32 * 4
    mask_start = 40 + palette_size + colour_row * size
    if len(data) < mask_start + mask_row * size:
        return [f"{where} has no AND mask ({len(data)} bytes, a bitmap with mask needs"
                f" {mask_start + mask_row * size})"]
    mask_bits = [(data[mask_start + row * mask_row + x // 8] >> (7 - x % 8)) & 1
                 for row in range(size) for x in range(size)]
    if all(mask_bits) or not any(mask_bits):
        return [f"{where} has a mask that is all {'transparent' if all(mask_bits) else 'opaque'};"
                " the icon needs a transparent background"]
    return []


def check_icon(image, _options):
    resources = image.resources()
    groups = [r for r in resources if r.type == pe_image.RT_GROUP_ICON and r.name == "MAINICON"]
    if len(groups) != 1:
        return [f"expected one RT_GROUP_ICON named MAINICON, found {len(groups)}"]
    group = groups[0].data
    if len(group) < 6 or struct.unpack_from("<HHH", group)[:2] != (0, 1):
        return ["MAINICON's group header is not an icon directory"]
    count = struct.unpack_from("<H", group, 4)[0]
    if len(group) < 6 + 14 * count:
        return ["MAINICON's group lists more images than it holds"]
    icons = {r.name: r.data for r in resources if r.type == pe_image.RT_ICON}
    problems = []
    found = set()
    for i in range(count):
        width, height, _, _, _, depth, size_in_group, icon_id = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * i)
        size = width or 256
        if width != height:
            problems.append(f"MAINICON image {icon_id} is {width}x{height}, not square")
        if (size, depth) in found:
            problems.append(f"MAINICON has two {size}x{size} {depth}-bit images")
        found.add((size, depth))
        if icon_id not in icons:
            problems.append(f"MAINICON lists image {icon_id}, which is not in the exe")
            continue
        if size_in_group != len(icons[icon_id]):
            problems.append(f"MAINICON image {icon_id} is {len(icons[icon_id])} bytes,"
                            f" its group entry says {size_in_group}")
        problems += check_icon_image(size, depth, icons[icon_id])
    for size, depth in sorted(ICON_IMAGES - found):
        problems.append(f"MAINICON has no {size}x{size} image at {depth} bits per pixel")
    for size, depth in sorted(found - ICON_IMAGES):
        problems.append(f"MAINICON has an unexpected {size}x{size} {depth}-bit image")
    return problems


def read_home_page(header):
    with open(header, encoding="utf-8") as f:
        match = re.search(r'^#define\s+WEXMOR_HOME_PAGE\s+"([^"\\]*)"', f.read(), re.MULTILINE)
    if not match:
        raise ValueError(f"{header} does not define WEXMOR_HOME_PAGE as a plain string")
    return match.group(1)


def check_version(image, options):
    versions = [r for r in image.resources() if r.type == pe_image.RT_VERSION]
    if len(versions) != 1:
        return [f"expected exactly one RT_VERSION resource, found {len(versions)}"]
    info = version_info.parse(versions[0].data)
    problems = []
    numbers = tuple(int(part) for part in options.file_version.split("."))
    if info.fixed.file_version != numbers:
        problems.append(f"FILEVERSION is {info.fixed.file_version}, expected {numbers}")
    if info.fixed.product_version != numbers:
        problems.append(f"PRODUCTVERSION is {info.fixed.product_version}, expected {numbers}")
    if info.fixed.file_os != VOS__WINDOWS32:
        problems.append(f"FILEOS is 0x{info.fixed.file_os:X}, expected VOS__WINDOWS32")
    if info.fixed.file_type != VFT_APP:
        problems.append(f"FILETYPE is {info.fixed.file_type}, expected VFT_APP")
    if list(info.string_tables) != [STRING_TABLE]:
        problems.append(f"string tables are {list(info.string_tables)},"
                        f" expected just {STRING_TABLE}")
    strings = info.string_tables.get(STRING_TABLE, {})
    expected = expected_strings(options.home_page, options.file_version)
    for key, value in expected.items():
        if key not in strings:
            problems.append(f"{key} is missing")
        elif strings[key] != value:
            problems.append(f"{key} is {strings[key]!r}, expected {value!r}")
    for key in sorted(strings.keys() - expected.keys()):
        problems.append(f"unexpected string {key} = {strings[key]!r}")
    if info.translations != [TRANSLATION]:
        problems.append(f"VarFileInfo Translation is {info.translations},"
                        f" expected [(0x0406, 1252)]")
    return problems


# One function of windows_imports.txt: the DLL as the list spells it, the
# earliest Windows that has it, whether it stands among the calls that may
# come (not imported today), and the builds whose objects alone import it:
# None for a function that every build imports, else a tuple of
# alternatives, each the frozenset of parts a build must all have ("GCC 12",
# "the stock runtime").
Listed = collections.namedtuple("Listed", "dll version may_come only_with")

HEADING = re.compile(r"\[\s*([^\s,\]]+)\s*(?:,\s*(may come|only with (.+?))\s*)?\]")
# What builds are told apart by: the major versions of GCC and MinGW-w64,
# and whether the exe has the toolchain's own runtime throughout.
BUILD_PART = re.compile(r"GCC [0-9]+|MinGW-w64 [0-9]+|the stock runtime")


def read_import_list(path):
    """{dll in lower case: {function: Listed}} from the list's "[DLL]",
    "[DLL, may come]" and "[DLL, only with <part> and <part>...]" headings
    and "function version" lines. A line among the calls that may come, or
    among those that only some builds import, needs its reason after a "#";
    a function of the second kind may stand under several such headings,
    one for each kind of build that imports it."""
    functions = {}
    dll = section = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            text, _, reason = line.partition("#")
            words = text.split()
            heading = HEADING.fullmatch(text.strip())
            if not words:
                continue
            if heading:
                dll, may_come = heading.group(1), heading.group(2) == "may come"
                parts = heading.group(3).split(" and ") if heading.group(3) else []
                for part in parts:
                    if not BUILD_PART.fullmatch(part):
                        raise ValueError(f"{path}:{number}: {part!r} is not what builds are told"
                                         " apart by: 'GCC <n>', 'MinGW-w64 <n>' or 'the stock"
                                         " runtime'")
                only_with = frozenset(parts) or None
                section = functions.setdefault(dll.lower(), {})
            elif len(words) == 2 and section is not None and words[1] in WINDOWS_VERSIONS:
                if (may_come or only_with) and not reason.strip():
                    kind = "the calls that may come" if may_come else "what only some builds import"
                    raise ValueError(f"{path}:{number}: {dll} {words[0]} stands among {kind}"
                                     " without its reason (after a '#')")
                listed = section.get(words[0])
                if listed and not (listed.only_with and only_with):
                    raise ValueError(f"{path}:{number}: {dll} {words[0]} is listed twice")
                section[words[0]] = Listed(
                    dll, words[1], may_come,
                    (listed.only_with if listed else ()) + (only_with,) if only_with else None)
            else:
                raise ValueError(f"{path}:{number}: expected '[DLL]', '[DLL, may come]',"
                                 " '[DLL, only with ...]' or 'function version' with a version"
                                 f" among {', '.join(WINDOWS_VERSIONS)}")
    return functions


def expected_here(listed, built_with):
    """Whether the exe must import a listed function, built with the set of
    parts `built_with`."""
    if listed.may_come:
        return False
    return listed.only_with is None or any(parts <= built_with for parts in listed.only_with)


def builds_text(listed):
    return " or ".join(" and ".join(sorted(parts)) for parts in listed.only_with)


# The functions that start another thread in the process. The program has
# one thread and relies on it: its code is built without the guards that
# keep a function-local static from being made twice at once
# (-fno-threadsafe-statics), and its state (the application object, the one
# error box, a load or save of the settings file) takes no locks.
THREAD_STARTERS = {
    "kernel32.dll": ("CreateThread", "CreateRemoteThread", "CreateRemoteThreadEx",
                     "QueueUserWorkItem", "RegisterWaitForSingleObject", "CreateTimerQueueTimer",
                     "BindIoCompletionCallback", "TrySubmitThreadpoolCallback",
                     "CreateThreadpoolWork", "CreateThreadpoolTimer", "CreateThreadpoolWait",
                     "CreateThreadpoolIo"),
    "msvcrt.dll": ("_beginthread", "_beginthreadex"),
}
ONE_THREAD = ("the program has one thread and relies on it: statics without guards, state"
              " without locks")


def check_threads(image, imported):
    problems = []
    spelt = {dll.lower(): dll for dll in image.imported_dlls()}
    for dll, functions in THREAD_STARTERS.items():
        for function in functions:
            if function in imported[dll]:
                problems.append(f"imports {spelt[dll]} {function}, which starts a thread:"
                                f" {ONE_THREAD}")
            elif re.search(rb"(?<![A-Za-z0-9_])" + function.encode() + rb"\0", image.data):
                problems.append(f"names {function}, to look it up at run time, which starts a"
                                f" thread: {ONE_THREAD}")
    return problems


def check_imports(image, options):
    list_name = os.path.basename(options.import_list_path)
    built_with = set(options.built_with)
    dlls = image.imported_dlls()
    problems = [f"imports {dll}, which is not one of Windows' own DLLs"
                for dll in dlls if dll.lower() not in WINDOWS_DLLS]
    latest = WINDOWS_VERSIONS.index(LATEST_IMPORTABLE)
    imported = collections.defaultdict(set)
    for dll in dlls:
        if dll.lower() not in WINDOWS_DLLS:
            continue
        known = options.import_list.get(dll.lower(), {})
        for function in image.imported_functions(dll):
            imported[dll.lower()].add(function)
            listed = known.get(function)
            if listed is None and function.endswith("A") and function[:-1] + "W" in known:
                problems.append(f"imports {dll} {function}, an 8-bit (A) function that"
                                f" {list_name} does not allow: call {function[:-1]}W,"
                                " text in UTF-16")
            elif listed is None:
                problems.append(f"imports {dll} {function}, which is not in {list_name} with"
                                " the Windows that has it")
            elif WINDOWS_VERSIONS.index(listed.version) > latest:
                problems.append(f"imports {dll} {function}, which needs Windows"
                                f" {listed.version}: look it up at run time instead")
            elif listed.may_come:
                problems.append(f"imports {dll} {function}, which {list_name} has among the"
                                f" calls that may come: move it up to [{listed.dll}]")
            elif not expected_here(listed, built_with):
                problems.append(f"imports {dll} {function}, which {list_name} has only with"
                                f" {builds_text(listed)}, and this exe is built with"
                                f" {', '.join(sorted(built_with)) or 'none of those'}: list it"
                                " for this build too, with the reason")
    for dll, known in sorted(options.import_list.items()):
        for function, listed in sorted(known.items()):
            if expected_here(listed, built_with) and function not in imported[dll]:
                where = "" if listed.only_with is None else f" (built with {builds_text(listed)})"
                problems.append(f"{list_name} lists {listed.dll} {function}, which the exe{where}"
                                " does not import: take it out, or move it to the calls that may"
                                " come with the reason")
    return problems + check_threads(image, imported)


def check_dll_search(image, _options):
    # The program restricts where Windows looks for DLLs it loads later, with
    # a function that older Windows lacks: it must be looked up at run time,
    # not imported, or the exe would not start there at all.
    problems = []
    if "SetDefaultDllDirectories" in image.imported_functions("kernel32.dll"):
        problems.append("imports SetDefaultDllDirectories, so it won't start on older Windows")
    if b"SetDefaultDllDirectories\0" not in image.data:
        problems.append("never looks up SetDefaultDllDirectories")
    return problems


LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x0800
# The fields of a 32-bit load configuration that the checks read, by offset.
LOAD_CONFIG_DEPENDENT_LOAD_FLAGS = 54
LOAD_CONFIG_SE_HANDLER_TABLE = 64


def check_load_config(image, _options):
    # Windows 10 1607 and later take the DLLs that the exe's imports load
    # (and theirs) from the system folder alone when the load configuration's
    # DependentLoadFlags says so. GNU ld links the structure but leaves the
    # header's entry for it empty; the build's step after the link fills it.
    rva, size = image.directory(pe_image.DIRECTORY_LOAD_CONFIG)
    if rva == 0 or size == 0:
        return ["the PE header has no load configuration, so Windows looks for the DLLs that the"
                " exe's imports load in the exe's own folder first"]
    problems = []
    (own_size,) = image.unpack_at("<I", rva)
    if own_size != size:
        problems.append(f"the load configuration says it is {own_size} bytes, the header {size}")
    if size < LOAD_CONFIG_DEPENDENT_LOAD_FLAGS + 2:
        return problems + [f"the load configuration ({size} bytes) ends before"
                           " DependentLoadFlags"]
    (flags,) = image.unpack_at("<H", rva + LOAD_CONFIG_DEPENDENT_LOAD_FLAGS)
    if flags != LOAD_LIBRARY_SEARCH_SYSTEM32:
        problems.append(f"DependentLoadFlags is 0x{flags:04X}, not 0x0800"
                        " (LOAD_LIBRARY_SEARCH_SYSTEM32)")
    # A configuration that reaches the table of safe exception handlers says
    # which handlers may run; one with no table there lets none of the exe's.
    if size > LOAD_CONFIG_SE_HANDLER_TABLE:
        problems.append(f"the load configuration ({size} bytes) reaches the table of safe"
                        " exception handlers")
    # A delay-loaded import is loaded when it is first called, and searched
    # for as the program's later loads are, not under the flag.
    if image.directory(pe_image.DIRECTORY_DELAY_IMPORT)[1]:
        problems.append("the exe has delay-loaded imports")
    return problems


def check_hardening(image, _options):
    problems = []
    if not image.dll_characteristics & pe_image.IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE:
        problems.append("DllCharacteristics lacks DYNAMIC_BASE (ASLR)")
    if not image.dll_characteristics & pe_image.IMAGE_DLLCHARACTERISTICS_NX_COMPAT:
        problems.append("DllCharacteristics lacks NX_COMPAT (DEP)")
    rva, size = image.directory(pe_image.DIRECTORY_BASERELOC)
    if rva == 0 or size == 0 or image.characteristics & pe_image.IMAGE_FILE_RELOCS_STRIPPED:
        problems.append("the image has no relocation table, so Windows cannot move it (ASLR)")
    return problems


def check_header(image, _options):
    # The versions name Windows 7, the oldest Windows the exe is for. Windows
    # gives an exe for an older one (ld's default is 4.0) the compatibility
    # behaviour of its time, and refuses to start one for a later Windows.
    problems = []
    for name, version in (("subsystem", image.subsystem_version), ("OS", image.os_version)):
        if version != WINDOWS_7:
            problems.append(f"the PE header's {name} version is {version[0]}.{version[1]}, not"
                            f" {WINDOWS_7[0]}.{WINDOWS_7[1]} (Windows 7)")
    # Without the flag, Windows on a terminal server gives the exe a Windows
    # folder and INI files of each user's own.
    if not image.dll_characteristics & pe_image.IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE:
        problems.append("DllCharacteristics lacks TERMINAL_SERVER_AWARE")
    return problems


def check_stripped(image, _options):
    problems = []
    if image.symbol_table_offset or image.symbol_count:
        problems.append(f"the image has a COFF symbol table ({image.symbol_count} symbols)")
    for section in image.sections:
        if section.name.startswith(IMAGE_SCN_NAMES_OF_DEBUG_INFO):
            problems.append(f"the image has a debug section {section.name}")
    return problems


def check_time_stamp(image, _options):
    # A link that writes its own time into the PE header gives different
    # bytes every time the same sources are built.
    if image.time_stamp == 0:
        return []
    when = datetime.datetime.fromtimestamp(image.time_stamp, datetime.timezone.utc)
    return [f"the PE header has a time stamp ({when:%Y-%m-%d %H:%M:%S} UTC),"
            " so a rebuild would give other bytes"]


def check_size(image, options):
    size = len(image.data)
    if size <= options.size_budget:
        return []
    return [f"the exe is {size:,} bytes, {size - options.size_budget:,} over its budget of"
            f" {options.size_budget:,} bytes ({options.size_budget / 1024:.4g} KB)"]


CHECKS = {
    "manifest": check_manifest,
    "icon": check_icon,
    "version": check_version,
    "imports": check_imports,
    "hardening": check_hardening,
    "header": check_header,
    "dll_search": check_dll_search,
    "load_config": check_load_config,
    "stripped": check_stripped,
    "time_stamp": check_time_stamp,
    "size": check_size,
}


def build_part(text):
    if not BUILD_PART.fullmatch(text):
        raise argparse.ArgumentTypeError(f"{text!r} is not 'GCC <n>', 'MinGW-w64 <n>' or 'the"
                                         " stock runtime'")
    return text


def file_version(text):
    parts = text.split(".")
    if len(parts) != 4 or not all(part.isdigit() and int(part) < 65536 for part in parts):
        raise argparse.ArgumentTypeError(f"{text!r} is not four numbers such as 1.0.0.0")
    return text


def main(argv):
    parser = argparse.ArgumentParser(description="Checks one property of a built Wexmor.exe.")
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("exe")
    parser.add_argument("--home-page-header", help="home_page.h, for the version check")
    parser.add_argument("--file-version", type=file_version,
                        help="the version the exe was built with, for the version and manifest"
                             " checks")
    parser.add_argument("--size-budget", type=int, help="the largest size in bytes allowed")
    parser.add_argument("--import-list", dest="import_list_path", default=IMPORT_LIST,
                        help="the functions the exe imports, for the imports check"
                             " (default: windows_imports.txt beside this script)")
    parser.add_argument("--built-with", action="append", default=[], type=build_part,
                        help="what the exe was built with, as the imports check tells builds"
                             " apart ('GCC 12', 'MinGW-w64 10', 'the stock runtime'); once for"
                             " each")
    options = parser.parse_args(argv[1:])
    if options.check == "version" and not options.home_page_header:
        parser.error("the version check needs --home-page-header")
    if options.check in ("version", "manifest") and not options.file_version:
        parser.error(f"the {options.check} check needs --file-version")
    if options.check == "size" and options.size_budget is None:
        parser.error("the size check needs --size-budget")
    try:
        if options.check == "version":
            options.home_page = read_home_page(options.home_page_header)
        if options.check == "imports":
            options.import_list = read_import_list(options.import_list_path)
    except (OSError, UnicodeDecodeError, ValueError) as error:
        print(f"check_exe.py: {error}", file=sys.stderr)
        return 2
    try:
        image = pe_image.load(options.exe)
        problems = CHECKS[options.check](image, options)
    except OSError as error:
        print(f"check_exe.py: {error}", file=sys.stderr)
        return 2
    except PeFormatError as error:
        print(f"check_exe.py: {options.exe}: not a valid PE image: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(f"FAIL: {problem}")
    if problems:
        return 1
    print(f"ok: {options.check}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
