#!/usr/bin/env bash
# The .deb: built by CPack, its control fields and contents, unpacked into a
# throw-away root with dpkg -x and run from there with nothing in the
# environment. With LEXIPROBE_TEST_APT_INSTALL=1, as root, it is also
# installed with apt, run from the PATH, and purged again.
# Usage: deb_package.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
# shellcheck source=tests/install/checks.sh
. "$(dirname "$0")/checks.sh"
build=$1 work=$2 version=$3
rm -rf "$work" && mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
architecture=$(dpkg --print-architecture)
deb=$work/lexiprobe_${version}_$architecture.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"

expect_same "Package" lexiprobe "$(dpkg-deb -f "$deb" Package)"
expect_same "Version" "$version" "$(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libgcc-s1; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends ($depends) lacks $library"
done
listing=$(dpkg-deb -c "$deb")
contents=$(awk '{ print $6 }' <<<"$listing" | grep -v '/$' | sort)
expected=$( { printf '%s\n' ./usr/bin/lexiprobe ./usr/lib/lexiprobe/lexiprobe.so ./usr/share/doc/lexiprobe/LICENSE \
                ./usr/share/doc/lexiprobe/README.md ./usr/share/doc/lexiprobe/copyright ./usr/share/lexiprobe/en_US.lpd \
                ./usr/share/lexiprobe/en_US.lps ./usr/share/man/man1/lexiprobe.1.gz
              printf './usr/share/doc/lexiprobe/doc/%s\n' "${doc_pages[@]}"; } | sort)
expect_same "the package's files" "$expected" "$contents"
awk '$2 != "root/root" { bad = 1 } END { exit bad }' <<<"$listing" || fail "files not owned by root: $listing"
grep -q '^-rwxr-xr-x .* ./usr/bin/lexiprobe$' <<<"$listing" || fail "lexiprobe is not executable: $listing"

root=$work/root
dpkg-deb -x "$deb" "$root"
mkdir "$work/elsewhere" && cd "$work/elsewhere"
printf '%s\n' "$sample_text" >text
expect_same "-l from the unpacked package" "$sample_list" "$(env -i "$root/usr/bin/lexiprobe" -l text)"
expect_same "-D module of the unpacked package" "$root/usr/lib/lexiprobe/lexiprobe.so" \
  "$(env -i "$root/usr/bin/lexiprobe" -D | d_section MODULE)"
check_man_page "$root/usr/share/man/man1/lexiprobe.1.gz" "$root/usr/bin/lexiprobe"

# apt can resolve what it depends on (a simulation: nothing is installed).
apt-get install -s -q "$deb" >"$work/apt-simulated.log" 2>&1 || fail "apt would not install it: $(cat "$work/apt-simulated.log")"
grep -q '^Inst lexiprobe ' "$work/apt-simulated.log" || fail "apt would not install it: $(cat "$work/apt-simulated.log")"

if [ "${LEXIPROBE_TEST_APT_INSTALL:-0}" = 1 ]; then
  [ "$(id -u)" = 0 ] || fail "LEXIPROBE_TEST_APT_INSTALL=1 needs root"
  ! dpkg-query -W -f='${Status}' lexiprobe 2>/dev/null | grep -q 'ok installed' ||
    fail "lexiprobe is already installed: not replacing it"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 || fail "apt install: $(cat "$work/apt.log")"
  trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -q lexiprobe >/dev/null 2>&1' EXIT
  expect_same "-l of the installed package" "$sample_list" "$(env -i PATH=/usr/bin:/bin lexiprobe -l text)"
  expect_same "-D module of the installed package" /usr/lib/lexiprobe/lexiprobe.so \
    "$(env -i /usr/bin/lexiprobe -D | d_section MODULE)"
  man -w lexiprobe >/dev/null 2>&1 || ! command -v man >/dev/null || fail "man does not find lexiprobe(1)"
  echo "apt installed $deb and purged it"
fi
echo "deb package: $deb"
