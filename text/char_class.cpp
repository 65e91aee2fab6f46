#include "text/char_class.h"

#include "text/char_class_table.h"

namespace lexiprobe::text {

namespace {
constexpr CharClass O = CharClass::kOther, L = CharClass::kLetter, D = CharClass::kDigit, S = CharClass::kSpace,
                    A = CharClass::kApostrophe, C = CharClass::kColon, F = CharClass::kSlash,
                    B = CharClass::kBackslash, M = CharClass::kAt, P = CharClass::kDot, T = CharClass::kTilde,
                    N = CharClass::kNonAscii;
}  // namespace

// Row Rx, column xC: the class of byte 0xRC.
const CharClass kByteClass[256] = {
    //   x0 x1 x2 x3 x4 x5 x6 x7 x8 x9 xA xB xC xD xE xF
    /* 0x */ S, S, S, S, S, S, S, S, S, S, S, S, S, S, S, S,
    /* 1x */ S, S, S, S, S, S, S, S, S, S, S, S, S, S, S, S,
    /* 2x */ S, O, O, O, O, O, O, A, O, O, O, O, O, O, P, F,
    /* 3x */ D, D, D, D, D, D, D, D, D, D, C, O, O, O, O, O,
    /* 4x */ M, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,
    /* 5x */ L, L, L, L, L, L, L, L, L, L, L, O, B, O, O, O,
    /* 6x */ O, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,
    /* 7x */ L, L, L, L, L, L, L, L, L, L, L, O, O, O, T, S,
    /* 8x */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    /* 9x */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    /* Ax */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    /* Bx */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    /* Cx */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    /* Dx */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    /* Ex */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    /* Fx */ N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
};

CharClass ClassOfCodePoint(char32_t c) {
  if (c < 0x80) return kByteClass[c];
  if (c >= 0x110000) return CharClass::kOther;
  return static_cast<CharClass>(kCharClassPage[kCharClassBlock[c >> 8]][c & 0xFF]);
}

}  // namespace lexiprobe::text
