# Sourced by scripts/screenshot and scripts/headless-demo: runs Wexmor.exe
# from the Windows build under Wine on a virtual display (or $WEXMOR_DISPLAY)
# and ends everything it started when the script exits. The scripts run with
# `set -euo pipefail`; the clean-up goes on past whatever it finds ended.
#
# Needs: WEXMOR_ROOT (the repo). Sets: BUILD, TOOL, SESSION.
BUILD=${WEXMOR_BUILD:-$WEXMOR_ROOT/build/windows}
WINE_DIR=$WEXMOR_ROOT/tests/wine
TOOL=$BUILD/tests/wine/wine-tool.exe
SESSION=$BUILD/scripts-session
export WEXMOR_WINE_SESSION=$SESSION
export WEXMOR_WINE_TIMEOUT=120

wexmor_fail() {
  echo "${0##*/}: $*" >&2
  exit 1
}

[[ -f $BUILD/app/Wexmor.exe && -f $TOOL ]] ||
  wexmor_fail "no Windows build in $BUILD: run cmake --preset windows && cmake --build --preset windows"
command -v import >/dev/null || wexmor_fail "ImageMagick's import is not installed (Debian package imagemagick)"

WEXMOR_TMP=$(mktemp -d) || wexmor_fail "cannot make a temporary directory"
WEXMOR_PID=

wexmor_cleanup() {
  if [[ -n $WEXMOR_PID ]]; then
    timeout 10 "$WINE_DIR/wine-run" "$TOOL" close TForm_Main >/dev/null 2>&1 || true
    local i
    for ((i = 0; i < 50; i++)); do
      kill -0 "$WEXMOR_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -- "$WEXMOR_PID" 2>/dev/null || true
    wait "$WEXMOR_PID" 2>/dev/null || true
  fi
  "$WINE_DIR/wine-session" stop "$SESSION" >/dev/null || true
  rm -rf "$WEXMOR_TMP"
}
trap wexmor_cleanup EXIT

# Starts the session and Wexmor.exe in a fresh directory; waits for its form
# and sets FORM_RECT to "LEFT TOP WIDTH HEIGHT".
wexmor_start() {
  "$WINE_DIR/wine-session" start "$SESSION" >/dev/null || wexmor_fail "the Wine session did not start"
  DISPLAY=$(sed -n 's/^WEXMOR_DISPLAY=//p' "$SESSION/env")
  export DISPLAY
  cp "$BUILD/app/Wexmor.exe" "$WEXMOR_TMP/"
  (cd "$WEXMOR_TMP" && exec "$WINE_DIR/wine-run" "$WEXMOR_TMP/Wexmor.exe") &
  WEXMOR_PID=$!
  FORM_RECT=$("$WINE_DIR/wine-run" "$TOOL" wait-window TForm_Main 15000) ||
    wexmor_fail "Wexmor.exe showed no window"
}

# Saves a PNG of just the form (the root window cropped to its rectangle).
wexmor_screenshot() {
  local out=$1 left top width height
  read -r left top width height <<<"$FORM_RECT"
  sleep 0.3 # let the first paint finish
  timeout 20 import -window root -crop "${width}x${height}+${left}+${top}" +repage "$out" ||
    wexmor_fail "import could not take the screenshot"
}
