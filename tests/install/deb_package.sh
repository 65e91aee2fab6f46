#!/usr/bin/env bash
# The .deb: built by CPack, its control fields and contents, unpacked into a
# throw-away root with dpkg -x and run from there with nothing in the
# environment. With LEXIPROBE_TEST_APT_INSTALL=1, as root, it is also
# installed with apt, run from the PATH, and purged again.
# The clients then run against the installed files: a C program built with
# -llexiprobe, pyenchant and enchant-2 through the provider, Emacs with the
# start-up file.
# Usage: deb_package.sh BUILD_DIR WORK_DIR VERSION LIBDIR ENCHANT
#   LIBDIR: the C library's folder under /usr (lib/x86_64-linux-gnu);
#   ENCHANT: 1 when the enchant provider was built.
set -euo pipefail
# shellcheck source=tests/install/checks.sh
. "$(dirname "$0")/checks.sh"
build=$1 work=$2 version=$3 libdir=$4 enchant=$5
clients=$(cd "$(dirname "$0")/../clients" && pwd)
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
                ./usr/share/doc/lexiprobe/README.md ./usr/share/doc/lexiprobe/copyright ./usr/share/lexiprobe/en_US.case \
                ./usr/share/lexiprobe/en_US.lpd \
                ./usr/share/lexiprobe/en_US.lps ./usr/share/man/man1/lexiprobe.1.gz \
                ./usr/include/lexiprobe.h "./usr/$libdir/liblexiprobe.so" "./usr/$libdir/liblexiprobe.so.0" \
                "./usr/$libdir/liblexiprobe.so.$version" "./usr/$libdir/pkgconfig/lexiprobe.pc" \
                ./usr/share/emacs/site-lisp/lexiprobe-ispell.el ./etc/emacs/site-start.d/50lexiprobe.el
              [ "$enchant" = 1 ] && echo "./usr/$libdir/enchant-2/enchant_lexiprobe.so"
              printf './usr/share/doc/lexiprobe/doc/%s\n' "${doc_pages[@]}"; } | sort)
expect_same "the package's files" "$expected" "$contents"
awk '$2 != "root/root" { bad = 1 } END { exit bad }' <<<"$listing" || fail "files not owned by root: $listing"
grep -q '^-rwxr-xr-x .* ./usr/bin/lexiprobe$' <<<"$listing" || fail "lexiprobe is not executable: $listing"
expect_same "conffiles" /etc/emacs/site-start.d/50lexiprobe.el "$(dpkg-deb -I "$deb" conffiles)"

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
  # A program of the user's, built with the one flag the README gives.
  printf '%s\n' '#include <lexiprobe.h>' '#include <stdio.h>' '#include <string.h>' \
    'int main(void) {' '  lexiprobe_checker *c; int ok = 0, bad = 1;' \
    '  if (lexiprobe_open(NULL, 0, NULL, &c)) { puts(lexiprobe_last_error()); return 1; }' \
    '  lexiprobe_check(c, "necessary", 9, &ok); lexiprobe_check(c, "neccessary", 10, &bad);' \
    '  printf("necessary %d neccessary %d\n", ok, bad); lexiprobe_close(c); return 0; }' >"$work/user.c"
  cc -o "$work/user" "$work/user.c" -llexiprobe 2>"$work/cc.log" || fail "cc -llexiprobe: $(cat "$work/cc.log")"
  expect_same "a program linked with -llexiprobe" "necessary 1 neccessary 0" "$(env -i "$work/user")"
  # And with pkg-config's flags, which lead to the same files.
  cc -o "$work/user-pc" "$work/user.c" $(pkg-config --cflags --libs lexiprobe) 2>"$work/cc.log" ||
    fail "cc \$(pkg-config --cflags --libs lexiprobe): $(cat "$work/cc.log")"
  expect_same "a program built with pkg-config's flags" "necessary 1 neccessary 0" "$(env -i "$work/user-pc")"
  # The clients, against the installed files.
  "$clients/emacs_client_test.sh" /usr/bin/lexiprobe installed || fail "Emacs with the installed start-up file"
  if [ "$enchant" = 1 ]; then
    "$clients/enchant_client_test.sh" /usr/bin/lexiprobe installed || fail "enchant's clients through the installed provider"
  fi
  echo "apt installed $deb and purged it"
fi
echo "deb package: $deb"
