#!/usr/bin/env bash
# An installed tree moved elsewhere as a whole still finds its module and
# dictionaries, run from another folder with nothing in the environment; the
# search path goes from the program's own tree through the standard data
# folders to $LEXIPROBE_MODULE and $LEXIPROBE_DICT_PATH.
# The C library of the moved tree finds them too, from its own folder.
# Usage: relocated_install.sh BUILD_DIR WORK_DIR VERSION LIBDIR ENCHANT
#   LIBDIR: the C library's folder under the prefix; ENCHANT: 1 when the
#   enchant provider was built.
set -euo pipefail
# shellcheck source=tests/install/checks.sh
. "$(dirname "$0")/checks.sh"
build=$1 work=$2 version=$3 libdir=$4 enchant=$5
rm -rf "$work" && mkdir -p "$work"
cmake --install "$build" --prefix "$work/staged" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
# The enchant provider's note: where it went, and that the system's enchant
# does not look there.
if [ "$enchant" = 1 ]; then
  grep -q "enchant_lexiprobe.so is in $work/staged/$libdir/enchant-2, where an enchant installed in this prefix" \
    "$work/install.log" || fail "cmake --install does not say where the enchant provider went: $(cat "$work/install.log")"
  [ -f "$work/staged/$libdir/enchant-2/enchant_lexiprobe.so" ] || fail "no $libdir/enchant-2/enchant_lexiprobe.so"
fi
grep -q "(require 'lexiprobe-ispell)" "$work/install.log" || fail "cmake --install does not say how Emacs loads lexiprobe-ispell"
[ ! -e "$work/staged/etc" ] && [ ! -e "$work/etc" ] || fail "a prefix that is no /usr got an etc/"
mkdir "$work/moved"
mv "$work/staged" "$work/moved/tree"
tree=$work/moved/tree
for file in bin/lexiprobe lib/lexiprobe/lexiprobe.so share/lexiprobe/en_US.lpd share/man/man1/lexiprobe.1.gz \
            include/lexiprobe.h "$libdir/liblexiprobe.so.$version" share/emacs/site-lisp/lexiprobe-ispell.el \
            share/doc/lexiprobe/README.md share/doc/lexiprobe/LICENSE share/doc/lexiprobe/copyright \
            "${doc_pages[@]/#/share/doc/lexiprobe/doc/}"; do
  [ -f "$tree/$file" ] || fail "the installed tree has no $file"
done
grep -q 'MIT License' "$tree/share/doc/lexiprobe/copyright" || fail "copyright lacks lexiprobe's licence"
check_man_page "$tree/share/man/man1/lexiprobe.1.gz" "$tree/bin/lexiprobe"

mkdir "$work/elsewhere" && cd "$work/elsewhere"
printf '%s\n' "$sample_text" >text
program=$tree/bin/lexiprobe
expect_same "-l from another folder" "$sample_list" "$(env -i "$program" -l text)"
expect_same "-a from another folder" "${sample_pipe/VERSION/$version}" "$(printf '%s\n' "$sample_text" | env -i "$program" -a --dont-suggest)"
printf '%s\n' "$sample_text" | env -i "$program" -a | grep -Eq "^$sample_suggestion" ||
  fail "-a from another folder: no suggestion 'world' for wrld"
# A program built against the moved tree's library: the module and en_US
# are the tree's, found from the library's own folder.
printf '%s\n' '#include <lexiprobe.h>' '#include <stdio.h>' 'int main(void) {' \
  '  lexiprobe_checker *c; int ok = 0, bad = 1;' \
  '  if (lexiprobe_open(NULL, 0, NULL, &c)) { puts(lexiprobe_last_error()); return 1; }' \
  '  lexiprobe_check(c, "necessary", 9, &ok); lexiprobe_check(c, "neccessary", 10, &bad);' \
  '  printf("necessary %d neccessary %d\n", ok, bad); lexiprobe_close(c); return 0; }' >"$work/user.c"
${LEXIPROBE_TEST_CC:-cc} -o "$work/user" "$work/user.c" -I"$tree/include" -L"$tree/$libdir" -llexiprobe 2>"$work/cc.log" ||
  fail "cc -llexiprobe against the moved tree: $(cat "$work/cc.log")"
expect_same "the moved tree's C library" "necessary 1 neccessary 0" \
  "$(env -i LD_LIBRARY_PATH="$tree/$libdir" "$work/user")"

# With only the program's own tree and the default data folders.
listed=$(env -i "$program" -D)
expect_same "-D search path, empty environment" "$tree/share/lexiprobe
/usr/local/share/lexiprobe
/usr/share/lexiprobe" "$(d_section 'SEARCH PATH' <<<"$listed")"
d_section 'AVAILABLE DICTIONARIES (path is not mandatory for -d option)' <<<"$listed" | head -1 |
  grep -qxF "en_US	$tree/share/lexiprobe/en_US.lpd" || fail "-D does not list the tree's en_US first: $listed"
expect_same "-D module search path, empty environment" "$tree/lib/lexiprobe/lexiprobe.so
/usr/local/share/lexiprobe/lexiprobe.so
/usr/share/lexiprobe/lexiprobe.so" "$(d_section 'MODULE SEARCH PATH' <<<"$listed")"
expect_same "-D module" "$tree/lib/lexiprobe/lexiprobe.so" "$(d_section 'MODULE' <<<"$listed")"

# Every kind of folder, in order; a name held by several comes from the first.
make_dictionary() {  # FOLDER WORD: probe.lpd in FOLDER holding WORD
  mkdir -p "$1"
  printf '%s\n' "$2" | "$program" build -o "$1/probe.lpd" 2>/dev/null
}
make_dictionary "$work/home/.local/share/lexiprobe" homeword
make_dictionary "$work/data-home/lexiprobe" datahomeword
make_dictionary "$work/data-b/lexiprobe" databword
make_dictionary "$work/path" pathword
environment=(HOME="$work/home" XDG_DATA_HOME="$work/data-home" XDG_DATA_DIRS="$work/data-a:relative:$work/data-b"
             LEXIPROBE_DICT_PATH="$work/path" LEXIPROBE_MODULE="$work/nowhere.so")
listed=$(env -i "${environment[@]}" "$program" -D)
expect_same "-D search path, every folder set" "$tree/share/lexiprobe
$work/data-home/lexiprobe
$work/data-a/lexiprobe
$work/data-b/lexiprobe
$work/path" "$(d_section 'SEARCH PATH' <<<"$listed")"
expect_same "-D module search path, every folder set" "$tree/lib/lexiprobe/lexiprobe.so
$work/data-home/lexiprobe/lexiprobe.so
$work/data-a/lexiprobe/lexiprobe.so
$work/data-b/lexiprobe/lexiprobe.so
$work/nowhere.so" "$(d_section 'MODULE SEARCH PATH' <<<"$listed")"
expect_same "-d probe takes the first folder's" "datahomeword: correct
databword: misspelled" "$(env -i "${environment[@]}" "$program" check -d probe datahomeword databword || true)"
expect_same "without XDG_DATA_HOME, the data home is under HOME" "homeword: correct" \
  "$(env -i HOME="$work/home" "$program" check -d probe homeword)"
expect_same "-d probe from \$LEXIPROBE_DICT_PATH last" "pathword: correct" \
  "$(env -i LEXIPROBE_DICT_PATH="$work/path" "$program" check -d probe pathword)"

# The program alone, without its tree: the module from a data folder, then
# from $LEXIPROBE_MODULE.
mkdir "$work/alone" && cp "$program" "$work/alone/"
alone=$work/alone/lexiprobe
if env -i "$alone" -l text >/dev/null 2>"$work/alone.err"; then fail "the program alone found a module"; fi
grep -q 'cannot load the plug-in' "$work/alone.err" || fail "the program alone: $(cat "$work/alone.err")"
mkdir -p "$work/module-home/lexiprobe" && cp "$tree/lib/lexiprobe/lexiprobe.so" "$work/module-home/lexiprobe/"
expect_same "the module from \$XDG_DATA_HOME" "$sample_list" \
  "$(env -i XDG_DATA_HOME="$work/module-home" LEXIPROBE_DICT_PATH="$tree/share/lexiprobe" "$alone" -l text)"
expect_same "the module from \$LEXIPROBE_MODULE" "$sample_list" \
  "$(env -i LEXIPROBE_MODULE="$tree/lib/lexiprobe/lexiprobe.so" LEXIPROBE_DICT_PATH="$tree/share/lexiprobe" "$alone" -l text)"
echo "relocated install: $tree works from $work/elsewhere"
