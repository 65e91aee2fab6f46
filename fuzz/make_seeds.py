#!/usr/bin/env python3
"""Writes dict_fuzz's starting corpus: a few small dictionaries whose free
header bytes 0 to 127 name the words to check (split at line feeds)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
INDEX_END = 136 + 256 * 41 * 6


def dictionary(stored, probe_words, max_bucket=None, slots=None):
    """stored: normalised words (bytes); probe_words: Windows-1252 bytes."""
    buckets = {}
    for w in stored:
        buckets.setdefault((w[0], len(w)), []).append(w[1:])
    out = bytearray(INDEX_END)
    largest = 0
    for (first, length), tails in sorted(buckets.items()):
        tails.sort()
        data = b"".join(tails)
        slot = 41 * first + length - 1
        struct.pack_into(">IH", out, 136 + 6 * slot, len(out), len(tails))
        out += data
        largest = max(largest, len(data))
    for slot, (offset, count) in (slots or {}).items():
        struct.pack_into(">IH", out, 136 + 6 * slot, offset, count)
    header = b"\n".join(probe_words)[:128]
    out[0:len(header)] = header
    struct.pack_into(">HHI", out, 128, 136, 40, largest if max_bucket is None else max_bucket)
    return bytes(out)


def write(name, data):
    with open(os.path.join(HERE, "corpus", "dict_fuzz", name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(os.path.join(HERE, "corpus", "dict_fuzz"), exist_ok=True)
    # The three-word example of the format.
    write("worked_example", dictionary([b"an", b"and", b"at"], [b"At", b"as", b"and", b"ant", b"a"]))
    # ASCII and Mac Roman words (caf\x8e is café, \x9fbel is übel), a 40-byte word.
    words = [b"bacon", b"baker", b"bread", b"brown", b"b\x8eret", b"caf\x8e", b"\x9fbel",
             b"zebra", b"zoo", b"q" * 40]
    write("accented", dictionary(words, [b"Caf\xe9", b"\xdcbel", b"brows", b"b\xe9ret", b"q" * 40, b"q" * 41]))
    # A bucket larger than the read buffer, and one past the end of the file.
    big = 41 * ord("m") + 4
    past = 41 * ord("p") + 4
    write("bad_slots", dictionary([b"mango", b"melon"], [b"mango", b"peach"], max_bucket=0,
                                  slots={big: (INDEX_END, 200), past: (0x7FFFFFF0, 3)}))
    # A header alone: opening must fail reading the index.
    write("header_only", dictionary([], [b"word"])[:136])


if __name__ == "__main__":
    main()
