#!/bin/sh
# The ctypes example of doc/library-and-enchant.md, run as it stands against
# the library built here: it prints what the page says it prints.
# Usage: ctypes_example.sh DOC LIBRARY_FOLDER      exit 77 (skipped) without /usr/bin/python3
doc=$1 folder=$2
[ -x /usr/bin/python3 ] || { echo "no /usr/bin/python3: skipped"; exit 77; }
example=$(sed -n '/^```python$/,/^```$/p' "$doc" | sed '1d;$d')
# The page shows the output indented by four, right after the example.
want=$(sed -n '/^```python$/,/^## /p' "$doc" | sed -n '/^```$/,/^## /p' | sed -n 's/^    //p')
got=$(printf '%s\n' "$example" | LD_LIBRARY_PATH=$folder /usr/bin/python3 - 2>&1)
[ "$got" = "$want" ] || { printf 'the example printed\n%s\nbut the page says\n%s\n' "$got" "$want"; exit 1; }
echo "the ctypes example prints what the page says"
