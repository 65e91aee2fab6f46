#include "text/cp1252_case.h"

namespace lexiprobe::text {

bool IsCp1252Capital(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return true;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F;  // Š Œ Ž Ÿ
}

bool IsCp1252Small(unsigned char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 0xE0 && c != 0xF7) return true;
  return c == 0x83 || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xB5;  // ƒ š œ ž µ
}

}  // namespace lexiprobe::text
