// verify DICT: every rule of the file format that lookups rely on.
#include <cstdio>
#include <string>

#include "cli/command_table.h"
#include "cli/examined_dictionary.h"
#include "dictfile/dictionary_file.h"
#include "dictfile/dictionary_verifier.h"

namespace lexiprobe::cli {

// Opens the one file named, lets VerifyDictionary examine it, and prints the report on stdout: the
// findings first, then notes, then a closing line with the result. Only findings make a dictionary
// damaged. Notes about words no lookup reaches or about a needlessly large buffer leave it sound,
// with exit code 0. A file that is no dictionary throws while it is opened, before anything is
// printed.
int RunVerify(const Invocation& invocation) {
  const auto file = OpenExaminedDictionary(invocation.args);
  const std::string& path = file->path();
  const dictfile::VerifyReport report = dictfile::VerifyDictionary(*file);
  for (const dictfile::Finding& finding : report.findings)
    std::printf("%s: %s\n", path.c_str(), finding.Text().c_str());
  if (report.unreachableWords != 0) {
    std::printf("%s: note: %u words stand in slots no lookup reads (length 1 or 41, or a first byte "
                "normalisation never yields) and are never found\n",
                path.c_str(), report.unreachableWords);
  }
  // Beyond any bucket of the format it is a finding, printed above.
  if (report.bufferLargerThanNeeded && file->maxBucketSize() <= kMaxBucketBytes) {
    // The strings from DescribeBytes are temporaries that live until the end of this whole
    // statement, so their c_str() pointers hold while printf reads them.
    std::printf(
        "%s: note: maxBucketSize %u is larger than the largest bucket (%u bytes): every open reserves %s "
        "for its read buffer, where %s would do\n",
        path.c_str(), file->maxBucketSize(), report.largestBucket,
        dictfile::DescribeBytes(dictfile::ReadBufferReserved(file->maxBucketSize())).c_str(),
        dictfile::DescribeBytes(dictfile::ReadBufferReserved(report.largestBucket)).c_str());
  }
  if (report.findings.empty()) {
    std::printf("%s: sound, %llu words\n", path.c_str(), static_cast<unsigned long long>(report.words));
    return kExamineSound;
  }
  std::printf("%s: %zu finding%s\n", path.c_str(), report.findings.size(), report.findings.size() == 1 ? "" : "s");
  return kExamineDamaged;
}

}  // namespace lexiprobe::cli
