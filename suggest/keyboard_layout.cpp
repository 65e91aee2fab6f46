#include "suggest/keyboard_layout.h"

#include <array>
#include <string>

#include "dictfile/stored_bytes.h"
#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

namespace {

// Each keyboard's rows of letters, top down, in Windows-1252; a space is a
// key that types no letter (the digits' row holds letters on AZERTY alone).
struct Rows {
  const char* row[4];
};
const Rows kRows[] = {
    /* kQwerty */ {{"", "qwertyuiop", "asdfghjkl", "zxcvbnm"}},
    /* kQwertz */ {{"", "qwertzuiop\xFC", "asdfghjkl\xF6\xE4", "yxcvbnm"}},
    /* kSpanish */ {{"", "qwertyuiop", "asdfghjkl\xF1", "zxcvbnm"}},
    /* kAzerty */ {{" \xE9    \xE8 \xE7\xE0", "azertyuiop", "qsdfghjklm\xF9", "wxcvbn"}},
};

struct Key {
  int row = -1;  // none
  int column = 0;
};

// Where each stored byte's key is on one keyboard.
struct KeyPlaces {
  std::array<Key, 256> of;
  explicit KeyPlaces(const Rows& rows) {
    for (int r = 0; r < 4; ++r) {
      const std::string row = rows.row[r];
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (row[c] == ' ') continue;
        const std::string stored = dictfile::NormaliseScriptWord(row.substr(c, 1));
        if (stored.size() == 1) of[static_cast<unsigned char>(stored[0])] = Key{r, static_cast<int>(c)};
      }
    }
  }
  const Key& Of(unsigned char letter) const { return of[letter].row >= 0 ? of[letter] : of[FoldOf(letter).first]; }
};

const KeyPlaces& PlacesOn(Keyboard keyboard) {
  static const std::array<KeyPlaces, 4> places = {KeyPlaces(kRows[0]), KeyPlaces(kRows[1]), KeyPlaces(kRows[2]),
                                                  KeyPlaces(kRows[3])};
  return places[static_cast<std::size_t>(keyboard) < places.size() ? static_cast<std::size_t>(keyboard) : 0];
}

}  // namespace

bool KeysTouch(Keyboard keyboard, unsigned char a, unsigned char b) {
  const KeyPlaces& places = PlacesOn(keyboard);
  const Key& ka = places.Of(a);
  const Key& kb = places.Of(b);
  if (ka.row < 0 || kb.row < 0 || (ka.row == kb.row && ka.column == kb.column)) return false;
  const int dr = ka.row - kb.row, dc = ka.column - kb.column;
  // A lower row sits half a key to the right: a key touches the one below
  // it and the one below to its left.
  return (dr == 0 && (dc == 1 || dc == -1)) || (dr == -1 && (dc == 0 || dc == 1)) || (dr == 1 && (dc == 0 || dc == -1));
}

}  // namespace lexiprobe::suggest
