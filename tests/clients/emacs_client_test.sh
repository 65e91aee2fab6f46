#!/bin/sh
# Drives the program with Emacs's own ispell.el and flyspell in batch mode,
# configured with nothing but ispell-program-name.
# Usage: emacs_client_test.sh PROGRAM [STARTUP]    exit 77 (skipped) without emacs
#   STARTUP: lexiprobe-ispell.el, loaded as Emacs starts, after the system's
#   own start-up files; `installed`: the system's start-up (the .deb's file)
#   loads it. Without it, Emacs starts with -Q: ispell.el alone.
program=$1 startup=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
command -v emacs >/dev/null 2>&1 || { echo "emacs is not installed (Debian emacs-nox): skipped"; exit 77; }
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
# The words the checks count on (café, Zürich) are wamerican's, which the
# default en_US holds only when it is not built from hunspell's: Emacs runs
# a copy of the program beside its module and an en_US built from wamerican.
bin=$home/bin
module=$(dirname "$program")/lexiprobe.so
[ -f "$module" ] || module=$(dirname "$program")/../lib/lexiprobe/lexiprobe.so  # an installed tree
mkdir "$bin" && cp "$program" "$module" "$bin/" || exit 1
"$bin/lexiprobe" build -o "$bin/en_US.lpd" /usr/share/dict/american-english 2>/dev/null ||
  { echo "emacs_client_test: cannot build en_US from /usr/share/dict/american-english (wamerican)"; exit 1; }
program=$bin/lexiprobe
# A fresh home: no init file, no personal list of the user's. The outer
# timeout ends Emacs should a hang get past the test's own timers.
# The user's own dictionary, for ispell-change-dictionary.
mkdir -p "$home/.local/share/lexiprobe" && printf 'zorgle\n' >"$home/words" &&
  "$program" build -o "$home/.local/share/lexiprobe/zz_LP.lpd" "$home/words" >/dev/null 2>&1 || exit 1
case "$startup" in
  "") start="-Q" ;;
  installed) start="" ;;
  *) start="-l $startup" ;;
esac
# shellcheck disable=SC2086  # $start is options or nothing
HOME=$home LEXIPROBE_PROGRAM=$program LEXIPROBE_STARTUP=$startup XDG_DATA_HOME= \
  timeout -k 10 150 emacs --batch $start -l "$here/emacs_client_test.el"
status=$?
[ $status -eq 124 ] || [ $status -eq 137 ] && echo "emacs_client_test: Emacs did not finish in time (a hang)"
exit $status
