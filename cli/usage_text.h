/*
 * Declares the help texts; both pointer and characters are const, and extern gives the one
 * definition of each external linkage.
 */
#pragma once

namespace lexiprobe::cli {

// --help texts, one per subcommand.
extern const char* const kProgramUsage;
extern const char* const kBuildUsage;
extern const char* const kVerifyUsage;
extern const char* const kInfoUsage;
extern const char* const kDumpUsage;
extern const char* const kCheckUsage;
extern const char* const kSuggestUsage;
extern const char* const kListUsage;
extern const char* const kPipeUsage;

}  // namespace lexiprobe::cli
