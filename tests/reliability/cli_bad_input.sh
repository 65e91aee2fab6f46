#!/usr/bin/env bash
# The command line on input it cannot use: every case must give a message on
# standard error and the documented exit code, never a crash, and a build
# that fails must leave nothing behind in the output's folder.
# Usage: cli_bad_input.sh PROGRAM [closed-stdout]
#   closed-stdout: run every command with standard output closed instead.
set -uo pipefail
program=$1
mode=${2:-inputs}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
cases=0

# expect NAME CODE MESSAGE-PART -- COMMAND... : exit CODE and MESSAGE-PART in
# what it printed (reports such as verify's go to standard output). With
# close_stdout=1 the command runs with standard output closed.
close_stdout=0
expect() {
  local name=$1 code=$2 part=$3
  shift 4
  cases=$((cases + 1))
  local rc=0
  if [ "$close_stdout" = 1 ]; then
    : >"$scratch/out"
    "$@" >&- 2>"$scratch/err" || rc=$?
  else
    "$@" >"$scratch/out" 2>"$scratch/err" || rc=$?
  fi
  if [ "$rc" -ne "$code" ] || { [ -n "$part" ] && ! cat "$scratch/out" "$scratch/err" | grep -qF -- "$part"; }; then
    echo "FAIL $name: exit $rc (want $code), stderr: $(head -c 300 "$scratch/err")"
    failures=$((failures + 1))
  fi
}

# The folder holds exactly these names (no partial or temporary dictionary).
only() {
  local name=$1
  shift
  cases=$((cases + 1))
  local have want
  have=$(ls -A "$scratch/in" | sort | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  if [ "$have" != "$want" ]; then
    echo "FAIL $name: folder holds [$have], want [$want]"
    failures=$((failures + 1))
  fi
}

in=$scratch/in
mkdir -p "$in"
printf 'apple\nzebra\ncaf\xc3\xa9\n' >"$in/words.txt"
"$program" build -o "$in/good.lpd" "$in/words.txt" 2>/dev/null || { echo "cannot build a dictionary"; exit 1; }
long=$(head -c 300 /dev/zero | tr '\0' a)
head -c 1000 "$in/good.lpd" >"$in/cut.lpd"
: >"$in/empty"
head -c 5000 /dev/urandom >"$in/garbage"
printf 'ok\n\xff\xfe\n' >"$in/latin1.txt"
{ echo ok; head -c 1048576 /dev/zero | tr '\0' b; echo; } >"$in/huge.txt"
printf 'apple\n%s\nzebra\n' "$long" >"$in/long.txt"
base="good.lpd good.lps good.case words.txt cut.lpd empty garbage latin1.txt huge.txt long.txt"

if [ "$mode" = closed-stdout ]; then
  # Whatever a command had to write is lost: it must say so and fail.
  close_stdout=1
  expect dump 2 "write" -- "$program" dump "$in/good.lpd"
  expect info 2 "write" -- "$program" info "$in/good.lpd"
  expect verify 2 "write" -- "$program" verify "$in/good.lpd"
  expect check 2 "write" -- "$program" check -d "$in/good.lpd" apple
  expect list 2 "write" -- "$program" list -d "$in/good.lpd" "$in/long.txt"
  expect help 2 "write" -- "$program" --help
  expect pipe 2 "write" -- "$program" pipe -d "$in/good.lpd"
  expect dictionaries 2 "write" -- "$program" -D
  # Words in slots no lookup reads (seven at a/1, as a damaged file may
  # claim): a dump whose output is lost says that alone, no note after it.
  cp "$in/good.lpd" "$in/unread.lpd"
  printf '\0\0\0\0\0\7' | dd of="$in/unread.lpd" bs=1 seek=$((136 + 6 * 97 * 41)) conv=notrunc 2>/dev/null
  expect dump_unread_slots 2 "stdout: write failed" -- "$program" dump "$in/unread.lpd"
  lines=$(wc -l <"$scratch/err")
  [ "$lines" = 1 ] || { echo "FAIL dump_unread_slots: $lines lines on stderr, want 1"; failures=$((failures + 1)); }
else
  expect build_missing 2 "$in/none" -- "$program" build -o "$in/o.lpd" "$in/none"
  expect build_directory 2 "$in" -- "$program" build -o "$in/o.lpd" "$in"
  expect build_garbage 2 "garbage" -- "$program" build -o "$in/o.lpd" "$in/garbage"
  expect build_invalid_utf8 2 "latin1.txt:2" -- "$program" build -o "$in/o.lpd" "$in/latin1.txt"
  expect build_megabyte_line 2 "huge.txt:2" -- "$program" build -o "$in/o.lpd" "$in/huge.txt"
  expect build_long_word_strict 2 "long.txt:2" -- "$program" build --strict -o "$in/o.lpd" "$in/long.txt"
  # A disk that fills up: the file size limit makes the write fail (EFBIG)
  # as a full disk would (ENOSPC); the message gives the system's reason.
  expect build_disk_full 2 "o.lpd: write failed: File too large" -- \
    bash -c 'ulimit -f 16; trap "" XFSZ; exec "$0" build -o "$1" "$2"' "$program" "$in/o.lpd" "$in/words.txt"
  # The output on standard input is a list the build would replace.
  expect build_output_is_stdin 2 "is also the word list on stdin" -- \
    bash -c 'exec "$0" build -o "$1" < "$1"' "$program" "$in/words.txt"
  only "failed builds leave nothing" $base
  expect build_long_word 0 "longer than 40 bytes" -- "$program" build -o "$in/o.lpd" "$in/long.txt"
  rm -f "$in/o.lpd" "$in/o.lps" "$in/o.case"
  # A device where a list, .dic or .aff belongs (/dev/zero: no line end, no
  # end at all) is refused at once, not read into all memory or for ever.
  ln -s /dev/zero "$in/zero.aff"
  cp "$in/words.txt" "$in/zero.dic"
  ln -s /dev/zero "$in/device.dic"
  printf 'SET UTF-8\n' >"$in/device.aff"
  expect build_list_dev_zero 2 "/dev/zero:1: a binary file" -- timeout 60 "$program" build -o "$in/o.lpd" /dev/zero
  expect build_aff_dev_zero 2 "/dev/zero:1: a NUL byte: a binary file, not an .aff file" -- \
    timeout 60 "$program" build --aff /dev/zero -o "$in/o.lpd" "$in/words.txt"
  expect build_aff_beside_dev_zero 2 "zero.aff:1: a NUL byte" -- timeout 60 "$program" build -o "$in/o.lpd" "$in/zero.dic"
  expect build_dic_dev_zero 2 "device.dic:1: a NUL byte: a binary file, not a .dic file" -- \
    timeout 60 "$program" build -o "$in/o.lpd" "$in/device.dic"
  expect build_dic_given_aff_dev_zero 2 "/dev/zero:1: a NUL byte: a binary file, not a .dic file" -- \
    timeout 60 "$program" build --aff "$in/device.aff" -o "$in/o.lpd" /dev/zero
  rm -f "$in/zero.aff" "$in/zero.dic" "$in/device.dic" "$in/device.aff"
  only "builds from a device leave nothing" $base
  for command in verify info dump; do
    expect "${command}_missing" 2 "$in/none.lpd" -- "$program" $command "$in/none.lpd"
    expect "${command}_directory" 2 "$in" -- "$program" $command "$in"
  done
  # A file that is not a dictionary is said to be none, in one line, exit 2;
  # a dictionary that is damaged (its header says it is one) exits 1.
  for command in verify info dump; do
    for file in "$in/empty" "$in/garbage" "$program"; do
      expect "${command}_not_a_dictionary_$(basename "$file")" 2 "not a dictionary" -- "$program" $command "$file"
      lines=$(cat "$scratch/out" "$scratch/err" | wc -l)
      [ "$lines" = 1 ] || { echo "FAIL ${command} $(basename "$file"): $lines lines, want 1"; failures=$((failures + 1)); }
    done
  done
  expect verify_truncated 1 "cut.lpd" -- "$program" verify "$in/cut.lpd"
  expect info_truncated 1 "cut.lpd: damaged" -- "$program" info "$in/cut.lpd"
  expect dump_truncated 1 "cut.lpd: damaged" -- "$program" dump "$in/cut.lpd"
  expect check_truncated 2 "" -- "$program" check -d "$in/cut.lpd" apple
  expect check_garbage 2 "" -- "$program" check -d "$in/garbage" apple
  expect check_directory 2 "" -- "$program" check -d "$in/" apple
  expect check_long_word 1 "" -- "$program" check -d "$in/good.lpd" "$long"
  expect list_megabyte_line 0 "" -- "$program" list -d "$in/good.lpd" "$in/huge.txt"
  # A line that is not UTF-8 is Windows-1252 text: checked, listed as it came.
  expect list_invalid_utf8 0 $'\xff\xfe' -- "$program" list -d "$in/good.lpd" "$in/latin1.txt"
  # Unreadable files: root reads everything, so run as nobody where we can.
  chmod 000 "$in/words.txt"
  if [ "$(id -u)" != 0 ]; then
    expect build_unreadable 2 "words.txt" -- "$program" build -o "$scratch/o.lpd" "$in/words.txt"
  elif command -v setpriv >/dev/null; then
    chmod 777 "$scratch" "$in"
    expect build_unreadable 2 "words.txt" -- setpriv --reuid=65534 --regid=65534 --clear-groups \
      "$program" build -o "$scratch/o.lpd" "$in/words.txt"
  fi
  chmod 644 "$in/words.txt"
  [ -e "$scratch/o.lpd" ] && { echo "FAIL build_unreadable left $scratch/o.lpd"; failures=$((failures + 1)); }
fi
echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
