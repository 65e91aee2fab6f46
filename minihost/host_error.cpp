/*
 * Carries host failures as exceptions and puts result codes into words. DescribeCode writes the
 * number alone; HostCodeMeaning puts a phrase in front of it for the codes it lists.
 */
#include "minihost/host_error.h"

#include <cstdint>
#include <cstdio>

#include "minihost/host_codes.h"

namespace lexiprobe::minihost {

HostError::HostError(const std::string& message, lexiprobe::Result code) : std::runtime_error(message), code_(code) {}

std::string DescribeCode(lexiprobe::Result code) {
  // Codes with the high bit set are negative as signed numbers and go on to the hex form: 9008
  // gives "9008", kHostErrNoClass gives "0x80041005".
  if (code >= 0) return std::to_string(code);
  // The prefix, eight digits and the terminator take 11 bytes.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
  return hex;
}

}  // namespace lexiprobe::minihost

namespace lexiprobe::minihost {

std::string HostCodeMeaning(lexiprobe::Result code) {
  const char* meaning = nullptr;
  switch (code) {
    case kHostErrOutOfMemory: meaning = "out of memory"; break;
    case kHostErrInvalidArgument: meaning = "an argument the host cannot take"; break;
    case kHostErrInvalidValue: meaning = "a value the host does not know"; break;
    case kHostErrNoInterface: meaning = "no such interface"; break;
    case kHostErrNoClass: meaning = "no such class"; break;
    case kHostErrFileNotFound: meaning = "the file is not there"; break;
    case kHostErrFileAccess: meaning = "the file cannot be read"; break;
    case kHostErrStreamNotOpen: meaning = "the file is not open"; break;
    case kHostErrReadPastEnd: meaning = "the file ends before the bucket"; break;
    default: return {};
  }
  // For kHostErrFileNotFound this gives "the file is not there (host code 0x80041006)".
  return std::string(meaning) + " (host code " + DescribeCode(code) + ")";
}

}  // namespace lexiprobe::minihost
