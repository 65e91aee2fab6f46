"""Misspellings in languages beyond English, made from real text.

For each language: the man pages Debian translates into it (rendered by
groff as man renders them) and its fortunes, where a package has them. Words
are drawn from that text as often as they occur in it (letters only, six or
more, not all capitals), kept when both lexiprobe's dictionary and
hunspell's accept them, and given one slip of the kinds people make: a key
next to the right one, a letter left out or typed twice, two swapped, a
letter too many, or an accent left off (ä as a or ae, ß as ss, å as aa, é as
e, ñ as n). A
misspelling is kept only when neither checker accepts it. Each pair is
marked by its correction: a compound (a word that lexiprobe accepts only by
its compound rules) or a stored word.
"""

import gzip
import os
import random
import re
import subprocess

LANGUAGES = {
    "de_DE": {"man": "de", "fortunes": "fortunes-de", "aspell": "de_DE", "seed": 49},
    "nl_NL": {"man": "nl", "fortunes": None, "aspell": "nl", "seed": 31},
    "da_DK": {"man": "da", "fortunes": None, "aspell": "da", "seed": 45},
    "sv_SE": {"man": "sv", "fortunes": None, "aspell": "sv", "seed": 46},
    "es_ES": {"man": "es", "fortunes": None, "aspell": "es", "seed": 34},
    "fr_FR": {"man": "fr", "fortunes": None, "aspell": "fr", "seed": 33},
}

# A keyboard's rows: QWERTY; German's swaps y and z; Spanish has ñ beside
# l; French is AZERTY. Keys next to each other in a row, and the ones above
# and below: each row sits half a key to the right of the one above, so a
# key touches the two above it at its column and the next (s: w and e) and
# the two below at the column before and its own (s: z and x).
ROWS = {"qwerty": ["qwertyuiop", "asdfghjkl", "zxcvbnm"], "qwertz": ["qwertzuiop", "asdfghjkl", "yxcvbnm"],
        "spanish": ["qwertyuiop", "asdfghjklñ", "zxcvbnm"], "azerty": ["azertyuiop", "qsdfghjklm", "wxcvbn"]}
LAYOUTS = {"de_DE": "qwertz", "es_ES": "spanish", "fr_FR": "azerty"}
# Letters written without their accent, by a keyboard or a writer without them.
PLAIN = {
    "de_DE": {"ä": ["a", "ae"], "ö": ["o", "oe"], "ü": ["u", "ue"], "ß": ["ss", "s"]},
    "nl_NL": {"ë": ["e"], "ï": ["i"], "é": ["e"], "ö": ["o"]},
    "da_DK": {"æ": ["ae", "a"], "ø": ["o", "oe"], "å": ["aa", "a"]},
    "sv_SE": {"å": ["a", "aa"], "ä": ["a", "ae"], "ö": ["o", "oe"], "é": ["e"]},
    "es_ES": {"á": ["a"], "é": ["e"], "í": ["i"], "ó": ["o"], "ú": ["u"], "ñ": ["n", "ni"], "ü": ["u"]},
    "fr_FR": {"é": ["e"], "è": ["e"], "ê": ["e"], "ë": ["e"], "à": ["a"], "â": ["a"], "ç": ["c"], "î": ["i"],
              "ï": ["i"], "ô": ["o"], "û": ["u"], "ù": ["u"], "œ": ["oe"]},
}
WORD = re.compile(r"[^\W\d_]+")


def neighbours(layout):
    rows = ROWS[layout]
    near = {}
    for r, row in enumerate(rows):
        for i, c in enumerate(row):
            keys = set(row[max(0, i - 1):i + 2])
            if r > 0:
                keys.update(rows[r - 1][i:i + 2])
            if r + 1 < len(rows):
                keys.update(rows[r + 1][max(0, i - 1):i + 1])
            keys.discard(c)
            near[c] = sorted(keys)
    return near


def render_text(lang, work, max_pages):
    """The language's text, rendered once into the work folder (the first
    `max_pages` man pages; 0 for all)."""
    path = os.path.join(work, f"{lang}.text")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as source:
            return source.read()
    info = LANGUAGES[lang]
    parts = []
    folder = f"/usr/share/man/{info['man']}"
    pages = sorted(os.path.join(d, f) for d, _, files in os.walk(folder) for f in files
                   if re.search(r"\.[1-9][a-z]*(\.gz)?$", f))
    if max_pages:
        pages = pages[:max_pages]
    for page in pages:
        try:
            with (gzip.open(page) if page.endswith(".gz") else open(page, "rb")) as source:
                roff = source.read()
        except OSError:
            continue
        run = subprocess.run(["groff", "-k", "-t", "-mandoc", "-Tutf8", "-P-cbou"], input=roff,
                             capture_output=True, check=False)
        parts.append(run.stdout.decode("utf-8", "replace"))
    if info["fortunes"]:
        listed = subprocess.run(["dpkg", "-L", info["fortunes"]], capture_output=True, text=True, check=False)
        for f in sorted(listed.stdout.split("\n")):
            if f.startswith("/usr/share/games/fortunes/") and os.path.isfile(f) and not f.endswith((".dat", ".u8")):
                with open(f + ".u8" if os.path.exists(f + ".u8") else f, encoding="utf-8", errors="ignore") as s:
                    parts.append(s.read())
    text = "\n".join(parts)
    with open(path, "w", encoding="utf-8") as sink:
        sink.write(text)
    return text


def slip(word, lang, rng, near):
    """One slip of the kinds people make, or None when the word has no room for it."""
    lower = [i for i, c in enumerate(word) if c.islower()]
    plain = PLAIN[lang]
    accented = [i for i, c in enumerate(word) if c in plain]
    kind = rng.choices(["key", "omit", "double", "swap", "extra", "accent"], [30, 20, 12, 18, 10, 25])[0]
    if kind == "accent":
        if not accented:
            return None
        at = rng.choice(accented)
        return word[:at] + rng.choice(plain[word[at]]) + word[at + 1:]
    if len(word) < 4:
        return None
    at = rng.randrange(1, len(word))  # the first letter is rarely the slip
    c = word[at]
    if kind == "key":
        if c not in near:
            return None
        return word[:at] + rng.choice(near[c]) + word[at + 1:]
    if kind == "omit":
        return word[:at] + word[at + 1:]
    if kind == "double":
        if at + 1 < len(word) and word[at + 1] == c:
            return word[:at] + word[at + 1:]  # a double typed single
        return word[:at] + c + word[at:]
    if kind == "swap":
        if at + 1 >= len(word) or word[at + 1] == c:
            return None
        return word[:at] + word[at + 1] + c + word[at + 2:]
    if c not in near or not lower:
        return None
    return word[:at] + rng.choice(near[c]) + word[at:]


def make_language_set(lang, size, work, rejected, lexiprobe_cmd, hunspell_cmd, stored_cmd, max_pages, remake):
    """[(misspelling, intended, 'compound' or 'stored')], cached in the work folder."""
    cached = os.path.join(work, f"{lang}.tsv")
    # Drawn anew when the way of drawing them changed since.
    if os.path.exists(cached) and not remake and os.path.getmtime(cached) >= os.path.getmtime(__file__):
        with open(cached, encoding="utf-8") as source:
            return [tuple(line.rstrip("\n").split("\t")) for line in source]
    text = render_text(lang, work, max_pages)
    tokens = [t for t in WORD.findall(text) if len(t) >= 6 and not t.isupper() and t[1:].islower()]
    vocabulary = sorted(set(tokens))
    known = set(vocabulary) - rejected(lexiprobe_cmd, vocabulary) - rejected(hunspell_cmd, vocabulary)
    tokens = [t for t in tokens if t in known]
    rng = random.Random(LANGUAGES[lang]["seed"])
    near = neighbours(LAYOUTS.get(lang, "qwerty"))
    candidates, words = [], set()
    # Each word once: the common ones come first, as a text would bring them.
    while len(candidates) < 3 * size and len(words) < len(known):
        word = rng.choice(tokens)
        if word in words:
            continue
        typo = slip(word, lang, rng, near)
        if typo and typo != word:
            words.add(word)
            candidates.append((typo, word))
    typos = sorted({t for t, _ in candidates})
    out_lexiprobe = rejected(lexiprobe_cmd, typos)
    out_hunspell = rejected(hunspell_cmd, typos)
    kept, seen = [], set()
    for typo, word in candidates:
        if typo in out_lexiprobe and typo in out_hunspell and typo not in seen:
            kept.append((typo, word))
            seen.add(typo)
        if len(kept) == size:
            break
    # Words the main dictionary does not hold are compounds.
    compounds = rejected(stored_cmd, sorted({w for _, w in kept}))
    result = [(t, w, "compound" if w in compounds else "stored") for t, w in kept]
    with open(cached, "w", encoding="utf-8") as sink:
        sink.writelines(f"{t}\t{w}\t{k}\n" for t, w, k in result)
    return result
