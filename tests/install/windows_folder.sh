#!/usr/bin/env bash
# The Windows .zip: CPack makes it from the installed folder; unpacked and
# moved as a whole into "Program Files/Programmé" (a space, and a letter
# that UTF-8 and the ANSI code page spell differently), lexiprobe.exe runs under wine
# from another folder with nothing in the environment but what wine needs
# (its prefix, and a UTF-8 locale to open folders named in UTF-8).
# Usage: windows_folder.sh BUILD_DIR WORK_DIR VERSION WINE
set -euo pipefail
# shellcheck source=tests/install/checks.sh
. "$(dirname "$0")/checks.sh"
build=$1 work=$2 version=$3 wine=$4
rm -rf "$work" && mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
zip=$work/lexiprobe-$version-win32.zip
[ -f "$zip" ] || fail "no $zip: $(ls "$work")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
top=$work/unpacked/lexiprobe-$version-win32
expected=$( { printf '%s\n' COPYRIGHT.txt LICENSE.txt README.md en_US.case en_US.lpd en_US.lps lexiprobe.X32 lexiprobe.exe
              printf 'doc/%s\n' "${doc_pages[@]}"; } | LC_ALL=C sort)
expect_same "the folder's files" "$expected" "$(cd "$top" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
grep -q 'winpthreads' "$top/COPYRIGHT.txt" || fail "COPYRIGHT.txt lacks the MinGW-w64 runtime"

prefix=${WINEPREFIX:-$HOME/.wine}
mkdir "$work/elsewhere" && cd "$work/elsewhere"
printf '%s\n' "$sample_text" >text
wine_environment=(WINEPREFIX="$prefix" WINEDEBUG=-all LANG=C.UTF-8)
run() {  # FOLDER ARGS...: lexiprobe.exe of FOLDER, output without CRs
  local folder=$1
  shift
  env -i "${wine_environment[@]}" "$wine" "$folder/lexiprobe.exe" "$@" | tr -d '\r'
}
folder="$work/Program Files/Programmé"
mkdir -p "$work/Program Files"
mv "$top" "$folder"
expect_same "-l" "$sample_list" "$(run "$folder" -l text)"
expect_same "-a" "${sample_pipe/VERSION/$version}" "$(printf '%s\n' "$sample_text" | run "$folder" -a --dont-suggest)"
printf '%s\n' "$sample_text" | run "$folder" -a | grep -Eq "^$sample_suggestion" ||
  fail "-a: no suggestion 'world' for wrld"
listed=$(run "$folder" -D)
windows_folder=$(env -i "${wine_environment[@]}" "${wine%wine}winepath" -w "$folder" | tr -d '\r')
expect_same "-D first folder" "$windows_folder" "$(d_section 'SEARCH PATH' <<<"$listed" | head -1)"
expect_same "-D module" "$windows_folder\\lexiprobe.X32" "$(d_section MODULE <<<"$listed")"
d_section 'AVAILABLE DICTIONARIES (path is not mandatory for -d option)' <<<"$listed" | head -1 |
  grep -qxF "en_US	$windows_folder\\en_US.lpd" || fail "-D does not list the folder's en_US first: $listed"
echo "windows folder: $zip runs from $folder"
