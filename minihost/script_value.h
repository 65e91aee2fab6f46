/*
 * Defines a self-contained void, integer or string value that owns its text, built through
 * factories that leave the unused fields at their defaults.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace lexiprobe::minihost {

// A script value as the host's callers see it.
struct ScriptValue {
  enum class Kind { Void, Integer, String };
  Kind kind = Kind::Void;
  std::int32_t integer = 0;
  std::string text;

  static ScriptValue Void() { return ScriptValue{}; }
  static ScriptValue Integer(std::int32_t value) {
    ScriptValue made;
    made.kind = Kind::Integer;
    made.integer = value;
    return made;
  }
  static ScriptValue String(std::string value) {
    ScriptValue made;
    made.kind = Kind::String;
    made.text = std::move(value);
    return made;
  }

  // Compares the unused fields too, which works because they stay at their defaults; Void and
  // Integer(0) differ by kind alone.
  bool operator==(const ScriptValue& other) const {
    return kind == other.kind && integer == other.integer && text == other.text;
  }
  bool operator!=(const ScriptValue& other) const { return !(*this == other); }
};

}  // namespace lexiprobe::minihost
