/*
 * Maps Windows-1252 bytes between cases by range tests and fixed distances; the word functions
 * apply the byte mapping to each byte of a copy.
 */
#include "text/cp1252_case.h"

namespace lexiprobe::text {

bool IsCp1252Capital(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  // 0xD7, amid the capitals, is the multiplication sign; 0xF7, left out of the small letters
  // below, is the division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return true;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F;  // Š Œ Ž Ÿ
}

bool IsCp1252Small(unsigned char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 0xE0 && c != 0xF7) return true;
  return c == 0x83 || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xB5;  // ƒ š œ ž µ
}

unsigned char Cp1252SmallOf(unsigned char c) {
  if (!IsCp1252Capital(c)) return c;
  // 0x9F + 0x20 would be 0xBF, the inverted question mark.
  if (c == 0x9F) return 0xFF;                                // Ÿ
  if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 0x10;  // Š Œ Ž
  return static_cast<unsigned char>(c + 0x20);
}

unsigned char Cp1252CapitalOf(unsigned char c) {
  // ƒ and µ count as small but have no capital here: 0xB5 - 0x20 would be 0x95, a bullet.
  if (!IsCp1252Small(c) || c == 0x83 || c == 0xB5 || c == 0xDF) return c;
  if (c == 0xFF) return 0x9F;
  if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 0x10;
  return static_cast<unsigned char>(c - 0x20);
}

std::string Cp1252Lowered(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(Cp1252SmallOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp1252Capitals(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(Cp1252CapitalOf(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace lexiprobe::text
