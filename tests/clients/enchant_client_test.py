"""pyenchant asks enchant, and enchant asks lexiprobe's provider.

Run by enchant_client_test.sh with /usr/bin/python3 (Debian's python3-enchant),
HOME and ENCHANT_CONFIG_DIR fresh, lexiprobe ordered first for every tag, and
ONLY_TAG a dictionary in the user's lexiprobe folder that no other provider has.
Each request and answer is printed, for the record.
"""
import os
import sys

import enchant

failures = []


def expect(what, got, want):
    print(f"{what} -> {got!r}")
    if got != want:
        failures.append(f"{what}: got {got!r}, expected {want!r}")


only = os.environ["ONLY_TAG"]
broker = enchant.Broker()
providers = [p.name for p in broker.describe()]
print(f"Broker().describe() -> {providers}")
if "lexiprobe" not in providers:
    failures.append(f"the lexiprobe provider is not listed: {providers}")

listed = {tag: provider.name for tag, provider in broker.list_dicts()}
expect(f"list_dicts()[{only!r}]", listed.get(only), "lexiprobe")
expect("list_dicts()['en_US']", listed.get("en_US"), "lexiprobe")
expect(f"dict_exists({only!r})", broker.dict_exists(only), True)
expect("dict_exists('xx_NOWHERE')", broker.dict_exists("xx_NOWHERE"), False)

# en_US: installed by the other providers too; the ordering puts lexiprobe first.
english = broker.request_dict("en_US")
expect("request_dict('en_US').provider", english.provider.name, "lexiprobe")
for word, correct in [("receive", True), ("recieve", False), ("Necessary", True), ("don\u2019t", True)]:
    expect(f"en_US check({word!r})", english.check(word), correct)
offered = english.suggest("recieve")
print(f"en_US suggest('recieve') -> {offered}")
if not offered or offered[0] != "receive":
    failures.append(f"suggest('recieve') does not lead with receive: {offered}")

own = broker.request_dict(only)
expect(f"request_dict({only!r}).provider", own.provider.name, "lexiprobe")
for word, correct in [("café", True), ("cafe\u0301", True), ("Zürich", True), ("ZÜRICH", True),
                      ("zorgle", True), ("zorgel", False), ("recieve", False)]:
    expect(f"{only} check({word!a})", own.check(word), correct)
expect(f"{only} suggest('zorgel')[0]", (own.suggest("zorgel") or [None])[0], "zorgle")

# The session's words and the personal list's, which lexiprobe keeps too.
own.add_to_session("blimpf")
expect(f"{only} check('blimpf') after add_to_session", own.check("blimpf"), True)
own.add("Wörterbuch")
expect(f"{only} check('Wörterbuch') after add", own.check("Wörterbuch"), True)
own.store_replacement("zorgel", "Zürich")
expect(f"{only} suggest('zorgel')[0] after store_replacement('zorgel', 'Zürich')", own.suggest("zorgel")[0], "Zürich")
data = os.path.join(os.environ["HOME"], ".local/share/lexiprobe")
listed_words = open(os.path.join(data, f"{only}.personal.txt"), encoding="utf-8").read()
expect(f"~/.local/share/lexiprobe/{only}.personal.txt", listed_words, "Wörterbuch\n")
again = enchant.Broker().request_dict(only)
expect(f"{only} check('Wörterbuch') in a new dictionary", again.check("Wörterbuch"), True)

if failures:
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1)
print("enchant_client_test: pyenchant's answers all came from lexiprobe")
