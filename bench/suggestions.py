#!/usr/bin/env python3
"""Suggestions side by side: the same misspellings fed to each checker's pipe.

lexiprobe -a, hunspell -a, aspell -a (normal and fast) and nuspell each get
every misspelling of a test set on one run; their answers give top-1 and
top-5 accuracy (the intended word first, among the first five), the mean
number of suggestions, words per second and the pipe's peak resident memory.

Test sets (made once into the work folder, fixed seeds):
  codespell  real misspellings from codespell's dictionary: pairs with one
             correction, letters only, whose correction both lexiprobe's
             dictionary and hunspell's en_US accept and whose misspelling
             neither does; a sample of --codespell-size of them
  one edit   words of the dictionary's list (small letters a-z, 4 or more),
  two edits  known to hunspell too, with one or two random edits (insert,
             delete, change a letter, swap two), misspellings neither
             accepts; --synthetic-size of each
  other languages (--language LANG=DICT): misspellings drawn from
             real text in the language (bench/language_sets.py), lexiprobe
             with DICT and the peers with their own LANG dictionaries;
             --languages-only measures just these
Run by scripts/bench --suggest.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import threading
import time

import language_sets

LETTERS = "abcdefghijklmnopqrstuvwxyz"


def rejected(command, words, env=None):
    """The words a checker's list mode (-l) reports, one word a line."""
    run = subprocess.run(command, input="\n".join(words) + "\n", capture_output=True, text=True, env=env,
                         check=True)
    return set(run.stdout.split("\n"))


def codespell_pairs(path):
    pairs = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.rstrip("\n")
            if "->" not in line:
                continue
            wrong, right = line.split("->", 1)
            right = right.strip().rstrip(",").strip()
            if not right or "," in right or " " in right:
                continue
            if not wrong.isalpha() or not wrong.isascii() or not right.replace("'", "").isalpha():
                continue
            pairs.append((wrong, right))
    return pairs


def edit(word, rng):
    while True:
        kind = rng.randrange(4)
        at = rng.randrange(len(word) + (1 if kind == 0 else 0))
        if kind == 0:
            return word[:at] + rng.choice(LETTERS) + word[at:]
        if kind == 1:
            return word[:at] + word[at + 1:]
        if kind == 2:
            letter = rng.choice(LETTERS)
            if letter != word[at]:
                return word[:at] + letter + word[at + 1:]
        elif at + 1 < len(word) and word[at] != word[at + 1]:
            return word[:at] + word[at + 1] + word[at] + word[at + 2:]


def make_sets(args, lexiprobe_list, hunspell_list):
    """Returns {name: [(misspelling, intended)]}, cached in the work folder."""
    sets = {}
    names = [("codespell", None), ("one edit", 1), ("two edits", 2)]
    cached = {name: os.path.join(args.work, name.replace(" ", "_") + ".tsv") for name, _ in names}
    if all(os.path.exists(path) for path in cached.values()) and not args.remake:
        for name, path in cached.items():
            with open(path, encoding="utf-8") as source:
                sets[name] = [tuple(line.rstrip("\n").split("\t")) for line in source]
        return sets

    pairs = codespell_pairs(args.codespell)
    words = sorted({w for pair in pairs for w in pair})
    out_lexiprobe = rejected(lexiprobe_list, words)
    out_hunspell = rejected(hunspell_list, words)
    good = [(w, r) for w, r in pairs
            if r not in out_lexiprobe and r not in out_hunspell and w in out_lexiprobe and w in out_hunspell]
    rng = random.Random(13)
    sets["codespell"] = rng.sample(good, min(args.codespell_size, len(good)))

    with open(args.word_list, encoding="utf-8") as source:
        pool = sorted({w.strip() for w in source if w.strip().isascii() and w.strip().isalpha()
                       and w.strip().islower() and len(w.strip()) >= 4})
    unknown = rejected(hunspell_list, pool)
    pool = [w for w in pool if w not in unknown]
    for name, edits in names[1:]:
        rng = random.Random(edits)
        candidates = []
        while len(candidates) < 3 * args.synthetic_size:
            word = rng.choice(pool)
            typo = word
            for _ in range(edits):
                typo = edit(typo, rng)
            if typo != word:
                candidates.append((typo, word))
        typos = sorted({t for t, _ in candidates})
        out_lexiprobe = rejected(lexiprobe_list, typos)
        out_hunspell = rejected(hunspell_list, typos)
        kept, seen = [], set()
        for typo, word in candidates:
            if typo in out_lexiprobe and typo in out_hunspell and typo not in seen:
                kept.append((typo, word))
                seen.add(typo)
            if len(kept) == args.synthetic_size:
                break
        sets[name] = kept
    for name, path in cached.items():
        with open(path, "w", encoding="utf-8") as sink:
            sink.writelines(f"{w}\t{r}\n" for w, r in sets[name])
    return sets


def parse_ispell(lines):
    """Answers of an ispell pipe: one list of suggestions (maybe empty) per word."""
    answers = []
    for line in lines:
        if line.startswith("&"):
            answers.append([s.strip() for s in line.split(":", 1)[1].split(",")])
        elif line[:1] in ("#", "*", "+", "-"):
            answers.append([] if line[:1] == "#" else None)
    return answers


def parse_nuspell(lines):
    answers = []
    for line in lines:
        at = line.find("& Wrong:")
        if at >= 0:
            answers.append([s.strip() for s in line.split("How about:", 1)[1].split(",")])
        elif "# Wrong:" in line:
            answers.append([])
        elif "* OK" in line:
            answers.append(None)
    return answers


def run_pipe(command, words, ispell, env=None):
    """Feeds every word (one a line), reads every answer; returns answers,
    seconds from the first word sent to the last answer read, peak RSS KiB."""
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True, encoding="utf-8", errors="replace", bufsize=1, env=env)
    if ispell:
        process.stdout.readline()  # the banner: the dictionaries are open
    text = "".join(("^" if ispell else "") + w + "\n" for w in words)
    start = time.perf_counter()
    writer = threading.Thread(target=lambda: (process.stdin.write(text), process.stdin.flush()))
    writer.start()
    lines, blanks = [], 0
    while blanks < len(words):
        line = process.stdout.readline()
        if not line:
            break
        line = line.rstrip("\n")
        if line == "":
            blanks += 1
        lines.append(line)
    seconds = time.perf_counter() - start
    writer.join()
    peak = 0
    try:
        with open(f"/proc/{process.pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    peak = int(line.split()[1])
    except OSError:
        pass
    process.stdin.close()
    process.wait()
    if ispell:
        # One answer a word: the first of its block (a checker may split a
        # word into two, or pass over one it takes for a number).
        answers, block = [], []
        for line in lines:
            if line == "":
                parsed = parse_ispell(block)
                answers.append(parsed[0] if parsed else None)
                block = []
            else:
                block.append(line)
    else:
        answers = parse_nuspell(lines)
    return answers, seconds, peak


def score(pairs, answers):
    top1 = top5 = offered = 0
    for (_, intended), answer in zip(pairs, answers):
        answer = answer or []
        offered += len(answer)
        if answer[:1] == [intended]:
            top1 += 1
        if intended in answer[:5]:
            top5 += 1
    n = len(pairs)
    return 100.0 * top1 / n, 100.0 * top5 / n, offered / n


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True, help="the lexiprobe program")
    parser.add_argument("--work", required=True, help="folder for the test sets")
    parser.add_argument("--out", required=True, help="the Markdown report to write")
    parser.add_argument("--codespell", default="/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt")
    parser.add_argument("--word-list", default="/usr/share/dict/american-english")
    parser.add_argument("--codespell-size", type=int, default=3000)
    parser.add_argument("--synthetic-size", type=int, default=2000)
    parser.add_argument("--default-label", default="en_US (default)", help="what the default dictionary is")
    parser.add_argument("--extra", action="append", default=[],
                        help="LABEL=DICT: lexiprobe also with this dictionary")
    parser.add_argument("--skip-slow", action="store_true", help="leave hunspell and nuspell out (about 30 words/s)")
    parser.add_argument("--remake", action="store_true", help="make the test sets again")
    parser.add_argument("--language", action="append", default=[],
                        help="LANG=DICT: a set drawn from real text in the language (de_DE, nl_NL, "
                             "da_DK, sv_SE, es_ES, fr_FR), lexiprobe with DICT and the peers with their LANG dictionaries")
    parser.add_argument("--language-size", type=int, default=1000)
    parser.add_argument("--language-pages", type=int, default=0, help="man pages read per language (0: all)")
    parser.add_argument("--languages-only", action="store_true", help="only the languages' sets")
    parser.add_argument("--note", default="")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)

    lexiprobe_list = [args.cli, "-l"]
    hunspell_list = ["hunspell", "-l", "-d", "en_US"]
    sets = {} if args.languages_only else make_sets(args, lexiprobe_list, hunspell_list)

    checkers = [("lexiprobe", args.default_label, [args.cli, "-a"], True)]
    for extra in args.extra:
        label, path = extra.split("=", 1)
        checkers.append(("lexiprobe", label, [args.cli, "-a", "-d", path], True))
    if not args.skip_slow:
        checkers.append(("hunspell", "en_US", ["hunspell", "-a", "-d", "en_US"], True))
    checkers += [
        ("aspell normal", "en_US", ["aspell", "-a", "--lang=en_US", "--sug-mode=normal", "--encoding=utf-8"], True),
        ("aspell fast", "en_US", ["aspell", "-a", "--lang=en_US", "--sug-mode=fast", "--encoding=utf-8"], True),
    ]
    if not args.skip_slow:
        checkers.append(("nuspell", "en_US", ["nuspell", "-d", "en_US"], False))
    env = dict(os.environ, LC_ALL="C.UTF-8")

    results = {}
    for name, label, command, ispell in [] if args.languages_only else checkers:
        row = {}
        all_seconds, all_words, peak = 0.0, 0, 0
        for set_name, pairs in sets.items():
            words = [w for w, _ in pairs]
            answers, seconds, rss = run_pipe(command, words, ispell, env)
            if len(answers) != len(words):
                sys.exit(f"suggestions.py: {name} answered {len(answers)} of {len(words)} words of {set_name}")
            row[set_name] = score(pairs, answers)
            all_seconds += seconds
            all_words += len(words)
            peak = max(peak, rss)
            print(f"  {name} ({label}), {set_name}: top-1 {row[set_name][0]:.1f}%, top-5 {row[set_name][1]:.1f}%, "
                  f"{len(words) / seconds:,.0f} words/s", file=sys.stderr)
        row["speed"] = all_words / all_seconds
        row["rss"] = peak
        results[(name, label)] = row

    language_results = [measure_language(args, language, env) for language in args.language]
    write_report(args, sets, checkers, results, language_results)


def language_checkers(cli, lang, path):
    aspell = language_sets.LANGUAGES[lang]["aspell"]
    checkers = [("lexiprobe", [cli, "-a", "-d", path], True)]
    checkers.append(("hunspell", ["hunspell", "-a", "-d", lang], True))
    checkers.append(("nuspell", ["nuspell", "-d", lang], False))
    checkers.append(("aspell", ["aspell", "-a", f"--lang={aspell}", "--sug-mode=normal", "--encoding=utf-8"], True))
    return checkers


def measure_language(args, language, env):
    """{checker: {subset: (top-1, top-5, mean), 'speed': words/s}} on one language's set."""
    lang, path = language.split("=", 1)
    pairs = language_sets.make_language_set(
        lang, args.language_size, args.work, lambda command, words: rejected(command, words, env),
        [args.cli, "-l", "-d", path], ["hunspell", "-l", "-d", lang],
        [args.cli, "-l", "--no-compounds", "-d", path], args.language_pages, args.remake)
    words = [w for w, _, _ in pairs]
    results = {}
    for name, command, ispell in language_checkers(args.cli, lang, path):
        if name != "lexiprobe" and args.skip_slow and name != "aspell":
            continue
        answers, seconds, _ = run_pipe(command, words, ispell, env)
        if not answers and name != "lexiprobe":
            # nuspell refuses Debian's da_DK (flags it cannot parse): said in the table.
            print(f"  {name} ({lang}): answered nothing (cannot read the dictionary?)", file=sys.stderr)
            results[name] = None
            continue
        if len(answers) != len(words):
            sys.exit(f"suggestions.py: {name} answered {len(answers)} of {len(words)} words of {lang}")
        row = {"speed": len(words) / seconds}
        for subset in ("all", "compound", "stored"):
            chosen = [(p, a) for p, a in zip(pairs, answers) if subset == "all" or p[2] == subset]
            row[subset] = score([(w, r) for (w, r, _), _ in chosen], [a for _, a in chosen]) if chosen else None
        row["sizes"] = {subset: sum(1 for p in pairs if subset == "all" or p[2] == subset)
                        for subset in ("all", "compound", "stored")}
        print(f"  {name} ({lang}): top-1 {row['all'][0]:.1f}%, top-5 {row['all'][1]:.1f}%, "
              f"{row['speed']:,.0f} words/s", file=sys.stderr)
        results[name] = row
    return lang, results


def write_language_report(language_results):
    names = ["lexiprobe", "hunspell", "nuspell", "aspell"]
    lines = ["", "Other languages: misspellings of words drawn from real text in the language (man pages, "
             "fortunes), one slip each (a key next to the right one, a letter left out, doubled, swapped or too "
             "many, an accent left off), in the peers' own dictionaries for the language. top-1 / top-5; the "
             "corrections that are compounds (accepted only by lexiprobe's compound rules) and stored words apart.",
             "", "| set | " + " | ".join(names) + " |", "|---|" + "---:|" * len(names)]
    labels = {"all": "all", "compound": "corrections that are compounds", "stored": "corrections that are stored words"}
    for lang, results in language_results:
        sizes = results["lexiprobe"]["sizes"]
        for subset in ("all", "compound", "stored"):
            cells = []
            for n in names:
                if n in results and results[n] is None:
                    cells.append("cannot read it")
                    continue
                value = (results.get(n) or {}).get(subset)
                cells.append(f"{value[0]:.1f} / {value[1]:.1f}" if value else "")
            lines.append(f"| {lang}, {labels[subset]} ({sizes[subset]:,}) | " + " | ".join(cells) + " |")
        lines.append(f"| {lang}, words per second | " +
                     " | ".join(f"{results[n]['speed']:,.0f}" if results.get(n) else "" for n in names) + " |")
    return lines


def write_report(args, sets, checkers, results, language_results=()):
    if args.languages_only:
        lines = ([args.note] if args.note else []) + write_language_report(language_results)
        with open(args.out, "w", encoding="utf-8") as sink:
            sink.write("\n".join(lines) + "\n")
        print("\n".join(lines))
        return
    columns = [(name, label) for name, label, _, _ in checkers]
    goal = {"codespell": (90, 98), "one edit": (87, 96), "two edits": (56, 76)}
    lines = []
    if args.note:
        lines += [args.note, ""]
    sizes = ", ".join(f"{name} {len(pairs):,}" for name, pairs in sets.items())
    lines.append(f"Words per set: {sizes}. Each checker reads every misspelling of a set in one run of its pipe.")
    lines.append("")
    header = "| set | " + " | ".join(f"{n} ({l})" for n, l in columns) + " | goal for lexiprobe |"
    lines += [header, "|---|" + "---:|" * len(columns) + "---|"]
    for set_name in sets:
        cells = [f"{results[c][set_name][0]:.1f}% / {results[c][set_name][1]:.1f}%" for c in columns]
        lines.append(f"| {set_name}, top-1 / top-5 | " + " | ".join(cells) +
                     f" | ≥ {goal[set_name][0]}% / ≥ {goal[set_name][1]}% |")
    for set_name in sets:
        cells = [f"{results[c][set_name][2]:.1f}" for c in columns]
        lines.append(f"| {set_name}, mean suggestions | " + " | ".join(cells) + " | |")
    lines.append("| words per second | " + " | ".join(f"{results[c]['speed']:,.0f}" for c in columns) +
                 " | ≥ 5,000 |")
    lines.append("| peak resident memory of the pipe | " +
                 " | ".join(f"{results[c]['rss'] / 1024:.1f} MB" for c in columns) + " | ≤ hunspell's |")
    lines.append("")
    lines.append("Words per second: the misspellings of all sets over the time from the first sent to the last "
                 "answer read (the dictionaries already open). Memory: the pipe's peak resident set (VmHWM) "
                 "after its largest set.")
    if language_results:
        lines += write_language_report(language_results)
    with open(args.out, "w", encoding="utf-8") as sink:
        sink.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
