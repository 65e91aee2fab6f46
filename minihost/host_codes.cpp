/*
 * Maps the host's own result codes to short fixed phrases. The phrases are string literals, so the
 * caller must not free them, and a code outside the list gives null, which has to be checked
 * before the result is used as text.
 */
#include "minihost/host_codes.h"

namespace lexiprobe::minihost {

const char* HostCodeMessage(Result code) {
  switch (code) {
    case kHostErrOutOfMemory: return "out of memory";
    case kHostErrInvalidArgument: return "invalid argument";
    case kHostErrInvalidValue: return "not a value the host made";
    case kHostErrNoInterface: return "no such interface";
    case kHostErrNoClass: return "no such class";
    case kHostErrFileNotFound: return "no such file";
    case kHostErrFileAccess: return "the file cannot be read";
    case kHostErrStreamNotOpen: return "the stream is not open";
    case kHostErrReadPastEnd: return "a read past the end of the file";
    case kHostErrNotRegularFile: return "not a regular file";
    case kHostErrFileChanged: return "the file was cut short or rewritten while it was open";
    // A code added to host_codes.h without a case above ends up here.
    default: return nullptr;
  }
}

}  // namespace lexiprobe::minihost
