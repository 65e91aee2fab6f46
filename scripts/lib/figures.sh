# shellcheck shell=bash
# Sourced by every script that renews measured figures (scripts/bench,
# scripts/bench-suggestions, scripts/agreement). Figures live on one page,
# doc/benchmarks.md, each block between <!-- NAME:begin --> and
# <!-- NAME:end -->; the rest of the page is written by hand.

# figures_source ROOT: the commit the figures are measured at, short, with
# -dirty when a tracked file differs from it. The figures themselves
# (bench/results/, doc/benchmarks.md) do not count: a run that renews them
# after another leaves the sources measured as they were.
figures_source() {
  local root=$1 rev
  rev=$(git -C "$root" rev-parse --short HEAD 2>/dev/null) || { echo unknown; return 0; }
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no -- . \
      ':(exclude)bench/results' ':(exclude)doc/benchmarks.md' 2>/dev/null)" ]; then
    rev+=-dirty
  fi
  echo "$rev"
}

# figures_splice ROOT NAME RESULTS [LINE]: doc/benchmarks.md with its NAME
# block replaced by the results file RESULTS (a path under ROOT), named in
# the block's first line, and LINE after it. The page is written beside
# itself and renamed into place, so a failed run leaves it whole.
figures_splice() {
  local root=$1 name=$2 results=$3 line=${4:-}
  local page=$root/doc/benchmarks.md
  local begin="<!-- $name:begin -->" end="<!-- $name:end -->"
  if [ "$(grep -cxF -e "$begin" -e "$end" "$page")" != 2 ]; then
    echo "$page lacks the lines $begin and $end" >&2
    return 1
  fi
  local block=$page.block
  {
    # shellcheck disable=SC2016  # the backquotes are Markdown
    printf 'Latest run (`%s`):\n\n' "${results#"$root"/}"
    cat "$results"
    [ -z "$line" ] || printf '\n%s\n' "$line"
  } >"$block"
  awk -v block="$block" -v begin="$begin" -v end="$end" '
    $0 == begin { print; while ((getline line < block) > 0) print line; skip = 1; next }
    $0 == end { skip = 0 }
    !skip' "$page" >"$page.new"
  rm -f "$block"
  mv "$page.new" "$page"
  echo "renewed the $name figures in $page"
}
