# shellcheck shell=bash
# Shared by the install tests: failing with a message, comparing output,
# the text every run checks with its answers, and reading -D's sections.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_same WHAT EXPECTED ACTUAL
expect_same() {
  [ "$2" = "$3" ] || fail "$1: expected
---
$2
---
got
---
$3
---"
}

# shellcheck disable=SC2034  # used by the scripts that source this one
sample_text='The necessary wrld'
# The reference pages the README links to, installed beside it in doc/.
doc_pages=("$(dirname "${BASH_SOURCE[0]}")"/../../doc/*.md)
# shellcheck disable=SC2034
doc_pages=("${doc_pages[@]##*/}")
# shellcheck disable=SC2034
sample_list='wrld'
# shellcheck disable=SC2034
sample_pipe=$'@(#) International Ispell Version 3.2.06 (but really lexiprobe VERSION)\n*\n*\n# wrld 14'

# The misspelling's answer when suggestions are on: the installed index was
# found (or made) and the word of the dictionary comes first.
# shellcheck disable=SC2034
sample_suggestion='& wrld [0-9]+ 14: world(,|$)'

# d_section TITLE < -D output: the lines under "TITLE:" up to the next title.
d_section() {
  awk -v title="$1:" '$0 == title { on = 1; next } /^[A-Z][A-Z ]*( \(.*\))?:$/ { on = 0 } on'
}

# check_man_page PAGE.gz PROGRAM: a man page groff reads without a warning,
# with a section for every command PROGRAM --help lists.
check_man_page() {
  local page=$1 program=$2 roff warnings command
  roff=$(zcat "$page") || fail "$page is not gzip"
  grep -q '^\.TH LEXIPROBE 1 ' <<<"$roff" || fail "$page is no lexiprobe(1)"
  if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z <<<"$roff" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
  fi
  for command in $(env -i "$program" --help | awk '/^commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } /^$/ { on = 0 }'); do
    # roff writes a command's hyphen as \-.
    local heading=${command%,}
    heading=${heading//-/\\\\-}
    grep -q "^\.SS \"${heading}[\",]" <<<"$roff" || fail "$page has no section for $command"
  done
}
