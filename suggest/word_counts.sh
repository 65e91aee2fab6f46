#!/usr/bin/env bash
# Writes how common English words are, as "WORD COUNT" lines, for ranking
# suggestions (lexiprobe build --frequency). Debian ships no word-frequency
# list, so the counts are made from what Debian packages hold:
#   - word counts over large texts: the King James Bible (bible-kjv-text,
#     read with the bible program), the fortunes files (fortunes,
#     fortunes-min) and the man pages of manpages and manpages-dev, with
#     their markup taken out; every count is doubled;
#   - the SCOWL size tiers of the wamerican lists: a word in
#     american-english-small adds 16, in american-english 4, in -large 2,
#     in -huge 1, so that a common word no text happens to use still ranks
#     above a rare one.
# Sources that are not installed are left out (said on stderr); the output
# is sorted, so the same packages give the same file.
# Usage: word_counts.sh OUT
set -euo pipefail
out=$1
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

: > "$tmp/text"
if command -v bible >/dev/null 2>&1 && [ -e /usr/lib/bible.data ]; then
  bible -f 'gen1:1-rev22:21' </dev/null | sed 's/^[^ ]* //' >> "$tmp/text"
else
  echo "word_counts.sh: no King James Bible (bible-kjv, bible-kjv-text): left out" >&2
fi
if [ -d /usr/share/games/fortunes ]; then
  find /usr/share/games/fortunes -maxdepth 1 -type f ! -name '*.dat' ! -name '*.u8' | sort | xargs -r cat >> "$tmp/text"
else
  echo "word_counts.sh: no fortunes files (fortunes): left out" >&2
fi
pages=$( { dpkg -L manpages manpages-dev 2>/dev/null || true; } | grep '/man/.*\.gz$' | sort || true)
if [ -n "$pages" ]; then
  # Requests and escapes out, so that \fBword\fR counts as word.
  printf '%s\n' "$pages" | xargs -r zcat 2>/dev/null |
    sed -e "/^[.']/d" -e 's/\\f[A-Z1-9]//g; s/\\f([A-Z][A-Z]//g; s/\\[(*][(]\{0,1\}..//g; s/\\.//g' >> "$tmp/text"
else
  echo "word_counts.sh: no man pages (manpages, manpages-dev): left out" >&2
fi
tr -cs "A-Za-z'" '\n' < "$tmp/text" | tr 'A-Z' 'a-z' | sed "s/^'*//; s/'*\$//" | grep . | sort | uniq -c |
  awk '{print $2, $1}' > "$tmp/counts"

tiers=()
for list in american-english-small american-english american-english-large american-english-huge; do
  if [ -r "/usr/share/dict/$list" ]; then
    tiers+=("/usr/share/dict/$list")
  else
    echo "word_counts.sh: no /usr/share/dict/$list: left out" >&2
    tiers+=(/dev/null)
  fi
done
awk -v bonus="16 4 2 1" '
  BEGIN { split(bonus, add, " ") }
  FNR == 1 { file++ }
  file <= 4 { w = tolower($0); if (!(w in tier)) tier[w] = file; next }
  { count[$1] = $2 }
  END {
    for (w in tier) total[w] = add[tier[w]]
    for (w in count) total[w] += 2 * count[w]
    for (w in total) print w, total[w]
  }' "${tiers[@]}" "$tmp/counts" | sort > "$out.new"
mv "$out.new" "$out"
