#pragma once

namespace lexiprobe::suggest {

// How a stored letter (a dictionary byte: lower-case Mac Roman, as the
// plug-in normalises words) is spelled without its accents: é as e, ß as ss,
// æ as ae, œ as oe. People who cannot type a letter write these, so the
// search takes them as the same letter.
struct Folding {
  unsigned char first;   // the byte itself when it has no plainer spelling
  unsigned char second;  // 0 unless the letter stands for two
};

// Indexed by the stored byte.
extern const Folding kFoldings[256];

inline const Folding& FoldOf(unsigned char storedByte) { return kFoldings[storedByte]; }

inline bool IsTwoLetterFold(unsigned char storedByte) { return kFoldings[storedByte].second != 0; }

}  // namespace lexiprobe::suggest
