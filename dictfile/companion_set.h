#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dictfile/replacing_file.h"

namespace lexiprobe::dictfile {

// A dictionary and the files beside it that belong to it (its compound
// parts and their manifest, its suggestion index), replaced as one set:
// each is written to a temporary file first, and Commit puts them all in
// place together, removing the companions of an earlier build this one has
// not written. Until Commit nothing shows; an error or a signal before it
// leaves the earlier set as it was. Commit holds a ReplacementLock, so two
// builds of one dictionary at once leave one build's set whole, and holds
// back SIGINT, SIGTERM and SIGHUP until the last rename. The main file goes
// in last, so that a session that sees it changed finds only its set beside
// it; on Windows, which replaces no file held open, first, so that a
// dictionary a session holds leaves the earlier set untouched.
//
// The files the set owns are the main file, every file added, and every
// path declared with Owns (companions an earlier build may have left).
class CompanionSet {
 public:
  // Throws InputError naming `mainPath` when it may not be replaced.
  explicit CompanionSet(std::string mainPath);
  ~CompanionSet();
  CompanionSet(const CompanionSet&) = delete;
  CompanionSet& operator=(const CompanionSet&) = delete;

  ReplacingFile& main() { return *main_; }
  // The main file's contents as written so far (its temporary file), for a
  // companion made from it, such as the suggestion index.
  const std::string& mainTemporaryPath() const { return main_->temporaryPath(); }
  // A companion to write, in place at Commit.
  ReplacingFile& Add(const std::string& path);
  // A companion an earlier build may have left: removed at Commit unless
  // this set adds it.
  void Owns(const std::string& path);
  // Every companion in place, then the main file; owned ones not written
  // removed. Throws InputError when a rename fails (those before it stay).
  // Returns the companions removed, for the build's report.
  std::vector<std::string> Commit();

 private:
  std::unique_ptr<ReplacingFile> main_;
  std::string mainPath_;
  std::vector<std::unique_ptr<ReplacingFile>> companions_;
  std::vector<std::string> companionPaths_;
  std::vector<std::string> owned_;
};

}  // namespace lexiprobe::dictfile
