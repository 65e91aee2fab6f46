/*
 * Maps a result code to fixed English text by its distance from ErrNoDictOpen; the returned
 * pointer refers to static storage and needs no freeing.
 */
#include "plugin/script/result_codes.h"

#include <cstdint>

namespace lexiprobe {
namespace {

// Entries follow the codes without gaps: 9004 gives index 4, the read failure. An entry inserted
// earlier would shift the later messages.
constexpr const char* kMessages[] = {
    "No dictionary open",
    "Could not create a file object, make sure the host's file services are installed",
    "Index table could not be created, are you low on memory?",
    "Could not open stream of dict",
    "Could not read from stream",
    "Word is too long",
    "File could not be found, make sure to specify the full path",
    "Could not create the read buffer, are you low on memory?",
    "This dictionary file is incompatible",
};

constexpr const char* kUnknownError = "Unknown error";

}  // namespace

const char* ErrorMessage(Result code) {
  // Unsigned difference: every code below 9000 wraps far above the table.
  const std::uint32_t index = static_cast<std::uint32_t>(code) - static_cast<std::uint32_t>(ErrNoDictOpen);
  return index < sizeof kMessages / sizeof kMessages[0] ? kMessages[index] : kUnknownError;
}

}  // namespace lexiprobe
