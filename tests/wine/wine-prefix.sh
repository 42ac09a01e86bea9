# shellcheck shell=bash
# Sourced by scripts/run and tests/wine/wine-session: makes a Wine prefix that
# Wexmor can run in and gives it the fonts the form is designed with. Where a
# prefix lives, and whether an unfinished one is made anew, is the caller's
# choice; this file only does the making.
#
# Each function returns 0, or 1 with a message on stderr. Sourcing it exports
# WINEDEBUG and WINEDLLOVERRIDES for every Wine command that follows.

export WINEDEBUG=-all
# No Mono or Gecko install prompts while a prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

wine_prefix_error() {
  echo "${0##*/}: $*" >&2
}

# Waits until the prefix's wineserver has ended, which is when it writes the
# registry to disk. With no server running it returns at once. A server that
# is still there after a minute is kept alive by something else, and may
# never write what we gave it: carrying on would mark a prefix as finished,
# or a registry change as applied, that is not on disk.
wine_prefix_flush() {
  local prefix=$1
  WINEPREFIX=$prefix timeout 60 wineserver -w && return 0
  wine_prefix_error "the wineserver of $prefix did not end within 60 s (a Wine program still" \
    "runs there, or the server was started to persist), so its registry may not be on disk;" \
    "WINEPREFIX=$prefix wineserver -k ends it"
  return 1
}

# Makes a new prefix at PREFIX with wineboot (about 15 s), waits until it is
# on disk and leaves the marker .wexmor-ready in it. WINEARCH, if the caller
# sets it, chooses the prefix's kind.
wine_prefix_make() {
  local prefix=$1
  mkdir -p "$prefix" || {
    wine_prefix_error "cannot create $prefix"
    return 1
  }
  WINEPREFIX=$prefix timeout 300 wineboot -i </dev/null >/dev/null 2>&1 || {
    wine_prefix_error "wineboot -i failed or took over 300 s for $prefix"
    return 1
  }
  wine_prefix_flush "$prefix" && touch "$prefix/.wexmor-ready"
}

# Wine resolves "MS Sans Serif" through the registry to sserife.fon in
# C:\windows\Fonts, but wineboot leaves that folder empty: without a copy of
# Debian's fonts-wine there, the face falls back to a wider font and labels
# are clipped.
wine_prefix_install_fonts() {
  local prefix=$1
  local fonts=$prefix/drive_c/windows/Fonts source=/usr/share/wine/fonts
  [[ -f $fonts/sserife.fon ]] && return 0
  if [[ ! -f $source/sserife.fon ]]; then
    wine_prefix_error "warning: fonts-wine is missing, MS Sans Serif falls back to another face"
    return 0
  fi
  mkdir -p "$fonts" && cp "$source"/* "$fonts/" || {
    wine_prefix_error "could not copy the fonts of $source into $fonts"
    return 1
  }
}
