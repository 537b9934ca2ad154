#!/usr/bin/env bash
# Lists the DLLs that Windows programs and plugins need from outside Windows itself, found by following
# their import tables (objdump -p) recursively through the given folders, one full path a line.
# A DLL that is neither in those folders nor a part of Windows stops it with an error naming who needs it.
# Usage: scripts/windows_dlls.sh SEARCH_DIR... -- FILE.exe|FILE.dll...
set -euo pipefail
dirs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do dirs+=("$1"); shift; done
[ $# -gt 0 ] || { echo "usage: $0 SEARCH_DIR... -- FILE..." >&2; exit 2; }
shift
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}

# Windows' own DLLs (lower case): present on every 64-bit Windows, never shipped beside the program.
system_dlls=" advapi32.dll authz.dll avrt.dll bcrypt.dll cfgmgr32.dll comctl32.dll comdlg32.dll crypt32.dll
 d2d1.dll d3d11.dll d3d12.dll d3d9.dll d3dcompiler_47.dll dbghelp.dll dcomp.dll dnsapi.dll dwmapi.dll dwrite.dll
 dxgi.dll gdi32.dll hid.dll imm32.dll iphlpapi.dll kernel32.dll ksuser.dll mf.dll mfplat.dll mfreadwrite.dll
 mpr.dll msimg32.dll msvcrt.dll netapi32.dll normaliz.dll ntdll.dll ole32.dll oleacc.dll oleaut32.dll
 opengl32.dll powrprof.dll propsys.dll psapi.dll rpcrt4.dll secur32.dll setupapi.dll shcore.dll shell32.dll
 shlwapi.dll ucrtbase.dll user32.dll userenv.dll usp10.dll uxtheme.dll version.dll winhttp.dll wininet.dll
 winmm.dll winspool.drv ws2_32.dll wtsapi32.dll "
system_dlls=" $(echo $system_dlls) "   # one space between names, none at the line ends

# Prints the DLL names FILE imports.
imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'; }

# Prints the file that provides DLL NAME (case-blind, as Windows looks it up), or nothing.
locate() {
  local d f
  for d in "${dirs[@]}"; do
    f=$(find "$d" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    if [ -n "$f" ]; then echo "$f"; return; fi
  done
}

declare -A seen=()
queue=("$@")
found=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  [ -f "$file" ] || { echo "windows_dlls: no such file: $file" >&2; exit 1; }
  while read -r name; do
    [ -n "$name" ] || continue
    lower=${name,,}
    [ -z "${seen[$lower]:-}" ] || continue
    seen[$lower]=1
    path=$(locate "$name")
    if [ -n "$path" ]; then
      found+=("$path")
      queue+=("$path")
    elif [[ $system_dlls != *" $lower "* && $lower != api-ms-win-* && $lower != ext-ms-win-* ]]; then
      echo "windows_dlls: $(basename "$file") needs $name, which is neither in ${dirs[*]} nor a part of Windows" >&2
      exit 1
    fi
  done < <(imports "$file")
done
if [ ${#found[@]} -gt 0 ]; then printf '%s\n' "${found[@]}" | sort -u; fi
