#include "checking/personal_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "dictfile/replacement_lock.h"
#include "dictfile/replacing_file.h"
#include "dictfile/word_list_formats.h"
#include "text/input_error.h"
#include "text/input_file.h"
#include "text/native_text.h"

namespace lexiprobe::checking {

namespace {

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(text::PathFromUtf8(path), error).type() !=
         std::filesystem::file_type::not_found;
}

// The words a list of `content` yields as they stood in it, when read as
// `name` is read at the start of a session. Throws as that read would.
std::set<std::string> WordsReadBack(const std::string& content, const std::string& name) {
  std::istringstream in(content);
  const auto words = dictfile::OpenWordList(in, name, text::Encoding::kUtf8);
  std::set<std::string> found;
  dictfile::ListWord word;
  while (words->Next(word)) {
    if (word.skip == dictfile::SkipReason::kNone) found.insert(word.text);
  }
  return found;
}

// Whether `word` alone on a line comes back as itself: not cut at a slash
// or tab, not too long a line, valid UTF-8, a word the plug-in can hold.
bool ReadsBack(const std::string& word, const std::string& name) {
  if (word.find_first_of("\r\n") != std::string::npos) return false;
  try {
    return WordsReadBack("-\n" + word + "\n", name).count(word) == 1;
  } catch (const text::InputError&) {
    return false;
  }
}

}  // namespace

void PersonalList::ReadInto(dictfile::DictionaryWriter& writer, dictfile::CaseTableWriter& spellings) const {
  if (!Exists(path_)) return;
  std::ifstream in;
  text::OpenInputFile(path_, in, text::InputKind::kRegularFile);
  const auto words = dictfile::OpenWordList(in, path_, text::Encoding::kUtf8);
  dictfile::ListWord word;
  while (words->Next(word)) {
    if (word.skip != dictfile::SkipReason::kNone) continue;
    writer.Add(word.bytes);
    spellings.Add(word.bytes, false);
  }
  if (in.bad()) throw text::InputError(path_ + ": read error");
}

PersonalList::SaveOutcome PersonalList::Save(const std::vector<std::string>& added) const {
  SaveOutcome outcome;
  try {
    // Another session saving this list waits, then reads what this one
    // wrote: neither puts back a list without the other's words.
    const dictfile::ReplacementLock lock(path_);
    std::string content;
    if (Exists(path_)) {
      std::ifstream in;
      text::OpenInputFile(path_, in, text::InputKind::kRegularFile);
      content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (in.bad()) throw text::InputError(path_ + ": read error");
      if (!content.empty() && content.back() != '\n') content.push_back('\n');
    }
    const std::set<std::string> present = WordsReadBack(content, path_);
    std::vector<std::string> appended;
    std::set<std::string> seen;
    for (const std::string& word : added) {
      if (present.count(word) != 0 || !seen.insert(word).second) continue;
      if (ReadsBack(word, path_)) {
        appended.push_back(word);
      } else {
        outcome.leftOut.push_back(word);
      }
    }
    if (appended.empty()) return outcome;
    // Where a word stands can matter (a first line of digits is a count):
    // the whole list is read back, and words it does not yield stay out.
    for (;;) {
      std::string next = content;
      for (const std::string& word : appended) next += word + "\n";
      const std::set<std::string> back = WordsReadBack(next, path_);
      const auto lost = std::stable_partition(appended.begin(), appended.end(),
                                              [&](const std::string& word) { return back.count(word) != 0; });
      if (lost == appended.end()) {
        content = std::move(next);
        break;
      }
      outcome.leftOut.insert(outcome.leftOut.end(), lost, appended.end());
      appended.erase(lost, appended.end());
    }
    if (appended.empty()) return outcome;
    dictfile::ReplacingFile file(path_, dictfile::ReplacingFile::NewFile::kOwnerOnly);
    errno = 0;
    if (std::fwrite(content.data(), 1, content.size(), file.stream()) != content.size()) {
      throw text::InputError(file.WriteFailure(errno));
    }
    file.Commit();
  } catch (const text::InputError& error) {
    outcome.failure = error.what();
  } catch (const std::exception& error) {
    outcome.failure = path_ + ": " + error.what();
  }
  return outcome;
}

}  // namespace lexiprobe::checking
