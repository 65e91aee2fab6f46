#!/bin/sh
# pyenchant and the enchant-2 program checking through lexiprobe's provider.
# Usage: enchant_client_test.sh PROGRAM PROVIDER SYSTEM_MODULE_FOLDER
#        enchant_client_test.sh PROGRAM installed
# Enchant loads providers only from its own module folder. For the build
# tree's provider, the test runs in a mount namespace of its own (unshare,
# as root) where that folder is a copy of the system's with the provider in
# it; nothing outside the test sees it. `installed`: the provider the .deb
# put there. Exit 77 (skipped) without python3-enchant and enchant-2, or
# when no mount namespace can be had.
program=$1 provider=$2 modules=$3
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
"$python" -c 'import enchant' 2>/dev/null && command -v enchant-2 >/dev/null ||
  { echo "python3-enchant and enchant-2 are not installed: skipped"; exit 77; }
if [ "$provider" != installed ] && [ -z "${LEXIPROBE_IN_NAMESPACE:-}" ]; then
  unshare -m true 2>/dev/null || { echo "no mount namespace (not root?): skipped; ctest --preset native-apt runs this"; exit 77; }
  overlay=$(mktemp -d) || exit 1
  # Copies: links into the folder would point under the mount itself.
  for module in "$modules"/*.so; do [ -e "$module" ] && cp "$module" "$overlay/"; done
  cp "$provider" "$overlay/enchant_lexiprobe.so"
  LEXIPROBE_IN_NAMESPACE=1 unshare -m sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh \
    "$overlay" "$modules" "$here/$(basename "$0")" "$@"
  status=$?
  rm -rf "$overlay"
  exit $status
fi

home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
export HOME="$home" ENCHANT_CONFIG_DIR="$home/enchant" ONLY_TAG=zz_LP
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$ENCHANT_CONFIG_DIR" "$home/.local/share/lexiprobe"
# lexiprobe first for every language, the others after it. The system's
# ordering names en_US itself, which the user's line for it overrides.
ordering='*:lexiprobe,hunspell,nuspell,aspell
en_US:lexiprobe,aspell,hunspell,nuspell'
echo "$ordering" >"$ENCHANT_CONFIG_DIR/enchant.ordering"
# A dictionary only lexiprobe has, in the user's own folder.
printf 'café\nZürich\nzorgle\nnecessary\n' >"$home/words"
"$program" build -o "$home/.local/share/lexiprobe/$ONLY_TAG.lpd" "$home/words" >/dev/null 2>&1 ||
  { echo "enchant_client_test: cannot build $ONLY_TAG.lpd"; exit 1; }

echo "\$ cat \$ENCHANT_CONFIG_DIR/enchant.ordering"
echo "$ordering"
echo "\$ $python enchant_client_test.py"
"$python" "$here/enchant_client_test.py" || exit 1

echo "\$ enchant-lsmod-2 -list-dicts | grep lexiprobe"
command -v enchant-lsmod-2 >/dev/null && enchant-lsmod-2 -list-dicts | grep lexiprobe
text='zorgle café Zürich zorgel necessary cafe'
echo "\$ echo '$text' | enchant-2 -l -d $ONLY_TAG"
got=$(echo "$text" | enchant-2 -l -d "$ONLY_TAG" 2>&1)
echo "$got"
want=$(printf 'zorgel\ncafe')
[ "$got" = "$want" ] || { echo "FAIL: enchant-2 -l -d $ONLY_TAG said '$got', expected '$want'"; exit 1; }
echo "\$ echo 'zorgel' | enchant-2 -a -d $ONLY_TAG"
got=$(echo zorgel | enchant-2 -a -d "$ONLY_TAG" 2>&1 | sed -n 2p)
echo "$got"
case "$got" in "& zorgel "*"zorgle"*) ;; *) echo "FAIL: enchant-2 -a offered no zorgle: $got"; exit 1 ;; esac
echo "enchant_client_test: pyenchant and enchant-2 answered through lexiprobe"
