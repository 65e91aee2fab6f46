#!/bin/sh
# Drives the program as a language server from Neovim's own LSP client, in
# headless mode with no configuration but the test's Lua file.
# Usage: neovim_client_test.sh PROGRAM        exit 77 (skipped) without nvim
program=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v nvim >/dev/null 2>&1 || { echo "nvim is not installed (Debian neovim): skipped"; exit 77; }
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
printf '# Notes\n\nI recieve the `wrng` mail from the wrld.\n' >"$home/notes.md"
# A fresh home: no init file, no plugins, no shada. The outer timeout ends
# Neovim should a hang get past the test's own waits.
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state \
  LEXIPROBE_PROGRAM=$program LEXIPROBE_TEST_FILE=$home/notes.md \
  timeout -k 10 120 nvim --headless --clean -n -c "luafile $here/neovim_client_test.lua"
status=$?
[ $status -eq 124 ] || [ $status -eq 137 ] && echo "neovim_client_test: Neovim did not finish in time (a hang)"
exit $status
