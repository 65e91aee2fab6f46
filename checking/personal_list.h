#pragma once

#include <string>
#include <vector>

#include "dictfile/case_table.h"
#include "dictfile/dictionary_writer.h"

namespace lexiprobe::checking {

// The user's own word list (-p LIST): UTF-8, one word a line, read when a
// session starts and written back with the words added during it.
class PersonalList {
 public:
  explicit PersonalList(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // Adds the list's storable words to `writer`, and their spellings to
  // `spellings`; a list that does not exist yet is empty. Throws InputError naming the list when it is there and
  // cannot be read: a directory, a FIFO or device, unreadable, not a list.
  void ReadInto(dictfile::DictionaryWriter& writer, dictfile::CaseTableWriter& spellings) const;

  struct SaveOutcome {
    std::string failure;               // why nothing was written; empty when saved
    std::vector<std::string> leftOut;  // added words that would not read back
  };
  // Writes the list back with the `added` words (UTF-8) it lacks appended;
  // the lines already there stay as they are. The list is read at the save,
  // under a lock that other sessions saving it wait for, so words another
  // session saved meanwhile are kept: the words of both end up in it. The list is replaced whole,
  // never left cut short; a symbolic link stays and its file is replaced,
  // the list's mode is kept, and a new list is the user's alone (0600).
  // A word that would not come back as itself when the list is read again
  // (a line too long for the reader, a word it cuts or skips) is left out,
  // so that no later session fails on it. Never throws for the file's sake.
  SaveOutcome Save(const std::vector<std::string>& added) const;

 private:
  std::string path_;
};

}  // namespace lexiprobe::checking
