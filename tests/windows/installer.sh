#!/usr/bin/env bash
# The installer in a Wine prefix of its own: /S puts the VST3, the app, the renderer, the
# Start-menu entry and the Add/Remove Programs entry where Windows expects them; the host
# suite's JUCE host finds the VST3 in the system's VST3 folder; /S on the uninstaller removes
# all of it and leaves the user's own presets alone.
# usage: installer.sh INSTALLER HOST_TESTS_EXE VERSION
set -euo pipefail

installer="$1" host_tests="$2" version="$3"
work="$(mktemp -d /tmp/lumivox-installer-XXXXXX)"
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all WINESERVER=/usr/lib/wine/wineserver64
export WINEDLLOVERRIDES="mscoree,mshtml="
wine="$(dirname "$0")/../../tools/windows/wine-run.sh"
mkdir -p "$HOME"
cleanup() {
    "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "installer: $*" >&2
    exit 1
}

"$wine" wineboot -i >/dev/null 2>&1
"$WINESERVER" -w

drive_c="$WINEPREFIX/drive_c"
user_presets="$drive_c/users/$(whoami)/AppData/Roaming/Application Support/LUMIVOX/Presets"
mkdir -p "$user_presets/My Bank"
echo '<?xml version="1.0"?><LUMIVOXPreset/>' >"$user_presets/My Bank/Mine.lumivoxpreset"

program_files="$drive_c/Program Files/LUMIVOX"
vst3="$drive_c/Program Files/Common Files/VST3/LUMIVOX.vst3"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/LUMIVOX"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LUMIVOX'
installed=("$program_files/LUMIVOX.exe" "$program_files/lumivox-render.exe" "$program_files/Uninstall.exe"
           "$vst3/Contents/x86_64-win/LUMIVOX.vst3" "$start_menu/LUMIVOX.lnk")

"$wine" "$installer" /S
"$WINESERVER" -w
for file in "${installed[@]}"; do
    [ -f "$file" ] || fail "not installed: ${file#"$drive_c"/}"
done
"$wine" reg query "$uninstall_key" /v DisplayVersion | grep -q "$version" \
    || fail "Add/Remove Programs does not list version $version"
"$wine" "$program_files/lumivox-render.exe" --version | grep -q "lumivox-render $version" \
    || fail "the installed renderer does not run"

# The host suite scans the system's VST3 folder the way hosts do.
LUMIVOX_INSTALLED_VST3=1 "$wine" "$host_tests" --gtest_filter='InstalledPlugin.*' \
    || fail "the host suite's JUCE host does not find the installed VST3"

"$wine" "$program_files/Uninstall.exe" /S
"$WINESERVER" -w
for file in "${installed[@]}"; do
    [ ! -e "$file" ] || fail "left behind by the uninstaller: ${file#"$drive_c"/}"
done
[ ! -e "$program_files" ] || fail "the uninstaller left its folder"
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "Add/Remove Programs still lists LUMIVOX"
fi
[ -f "$user_presets/My Bank/Mine.lumivoxpreset" ] || fail "the uninstaller removed the user's preset"
echo "installer: installed, found by the host, uninstalled; the user's preset is still there"
