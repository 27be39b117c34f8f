#!/bin/sh
# Every DLL a shipped Windows binary imports is one that Windows itself ships: no MinGW
# runtime (libgcc, libstdc++, libwinpthread) and no codec DLL beside the binaries.
# usage: imports-only-system-dlls.sh BINARY...
system_dlls='^(advapi32|comctl32|comdlg32|crypt32|d2d1|d3d11|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|opengl32|rpcrt4|setupapi|shell32|shlwapi|user32|uuid|version|winhttp|wininet|winmm|ws2_32|wsock32|dwmapi|uxtheme|bcrypt|avrt|ksuser|dsound|api-ms-win-[a-z0-9-]+)\.dll$'
status=0
for binary in "$@"; do
    imports="$(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)"
    if [ -z "$imports" ]; then
        echo "$binary: no imports found (not a Windows binary?)"
        status=1
        continue
    fi
    foreign="$(printf '%s\n' "$imports" | grep -Ev "$system_dlls" || true)"
    if [ -n "$foreign" ]; then
        echo "$binary imports DLLs that Windows does not ship:" $foreign
        status=1
    else
        echo "$binary:" $imports
    fi
done
exit $status
