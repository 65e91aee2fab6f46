#!/usr/bin/env python3
"""Writes how common the words of a compounding language are, as "WORD COUNT"
lines, for ranking suggestions (lexiprobe build --frequency), as
word_counts.sh does for English.

Debian ships no word-frequency list for these languages either, so the words
are counted over the documentation that Debian translates into them: the
HTML and plain-text files of the packages below, with their markup taken
out. Never the man pages or the fortunes: the suggestion benchmark draws its
misspellings from those (bench/language_sets.py), and counts made from the
same text would rank its answers from knowing the questions.

Packages that are not installed are left out, and a language without text
here gets an empty list (both said on stderr); the output is sorted, so the
same packages give the same file.
Usage: language_word_counts.py LANG OUT   (with text: de_DE, nl_NL, da_DK, sv_SE, es_ES, fr_FR)
"""

import collections
import gzip
import html
import os
import re
import subprocess
import sys

SOURCES = {
    "de_DE": ["debian-reference-de", "debian-faq-de", "developers-reference-de", "maint-guide-de",
              "debian-edu-doc-de"],
    "nl_NL": ["debian-faq-nl", "debian-edu-doc-nl", "aptitude-doc-nl"],
    "da_DK": ["debian-edu-doc-da"],
    "sv_SE": ["cfi-sv", "debian-edu-doc-legacy-sv", "lifelines-doc-sv"],
    "es_ES": ["debian-reference-es", "maint-guide-es", "debian-edu-doc-es", "aptitude-doc-es"],
    "fr_FR": ["debian-reference-fr", "debian-faq-fr", "developers-reference-fr", "maint-guide-fr",
              "debian-edu-doc-fr", "aptitude-doc-fr"],
}
# Files the benchmark reads: never counted, whichever package holds them.
BENCHMARK_TEXT = ("/usr/share/man/", "/usr/share/games/fortunes/")
DOCUMENT = re.compile(r"\.(html?|txt)(\.gz)?$")
WORD = re.compile(r"[^\W\d_]+")
HIDDEN = re.compile(r"<(script|style)\b.*?</\1\s*>", re.S | re.I)
MARKUP = re.compile(r"<[^>]*>")


def documents(package):
    listed = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True, check=False)
    if listed.returncode != 0:
        print(f"language_word_counts.py: {package} is not installed: left out", file=sys.stderr)
        return []
    return sorted(f for f in listed.stdout.split("\n")
                  if DOCUMENT.search(f) and not f.startswith(BENCHMARK_TEXT) and os.path.isfile(f))


def text_of(path):
    with (gzip.open(path) if path.endswith(".gz") else open(path, "rb")) as source:
        text = source.read().decode("utf-8", "replace")
    if re.search(r"\.html?(\.gz)?$", path):
        text = html.unescape(MARKUP.sub(" ", HIDDEN.sub(" ", text)))
    return text


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: language_word_counts.py LANG OUT (with text: {', '.join(SOURCES)})")
    lang, out = sys.argv[1:]
    if lang not in SOURCES:
        print(f"language_word_counts.py: no text for {lang}: no counts", file=sys.stderr)
    counts = collections.Counter()
    for package in SOURCES.get(lang, []):
        for path in documents(package):
            counts.update(w.lower() for w in WORD.findall(text_of(path)) if len(w) >= 2)
    with open(out + ".new", "w", encoding="utf-8") as sink:
        sink.writelines(f"{word} {count}\n" for word, count in sorted(counts.items()))
    os.replace(out + ".new", out)


if __name__ == "__main__":
    main()
