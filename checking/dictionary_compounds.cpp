/*
 * Loads the compound manifest and part files that lie beside a dictionary and answers lookups
 * through one CompoundChecker over them. The constructor runs Load, which builds the new set in
 * local variables and moves it into the members at the end. ReloadIfChanged compares file stamps
 * and runs Load again when the dictionary or manifest changed, and otherwise leaves it to the
 * single parts to reopen themselves. Without a manifest checker_ is null, and the lookup and
 * naming methods fall back to fixed answers.
 */
#include "checking/dictionary_compounds.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "checking/compound_checker.h"
#include "checking/plugin_checker.h"
#include "dictfile/compound_manifest.h"
#include "dictformat/layout.h"
#include "minihost/host_codes.h"
#include "minihost/native_path.h"
#include "minihost/read_only_file.h"
#include "text/input_error.h"
#include "text/native_text.h"

namespace lexiprobe::checking {

namespace {

// A file beside the dictionary: opened without waiting on a FIFO, refused
// unless it is a regular file. Null when nothing is there.
std::unique_ptr<minihost::ReadOnlyFile> OpenBeside(const std::string& path, const std::string& shown) {
  std::unique_ptr<minihost::ReadOnlyFile> file;
  const Result opened = minihost::ReadOnlyFile::Open(minihost::NativePathFromUtf8(path), &file);
  if (opened == kOk) return file;
  // The one failure that is no error here: Load takes a missing manifest as no compounds and
  // passes a missing part on as null.
  if (opened == minihost::kHostErrFileNotFound) return nullptr;
  // Windows opens no folder as a file: it is refused as unreadable.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(text::PathFromUtf8(path), error);
  if (opened == minihost::kHostErrNotRegularFile ||
      (!error && std::filesystem::exists(status) && status.type() != std::filesystem::file_type::regular)) {
    throw text::InputError(shown + ": not a regular file (a directory, FIFO or device): not a dictionary's part");
  }
  throw text::InputError(shown + ": cannot be read");
}

// The same file, as when it was read: replaced or written, it is another.
bool SameState(const platform::FileStamp& a, const platform::FileStamp& b) {
  // Identity catches a file put in another's place, size and time one written in place.
  return a.SameFile(b) && a.size == b.size && a.modified == b.modified;
}

}  // namespace

DictionaryCompounds::DictionaryCompounds(minihost::Module& module, std::string path, std::string name,
                                         WordChecker* main)
    : module_(module), path_(std::move(path)), name_(std::move(name)), main_(main) {
  Load();
}

DictionaryCompounds::~DictionaryCompounds() = default;

void DictionaryCompounds::Load() {
  // Stamped before anything is read, so a dictionary replaced while the rest loads differs from
  // this stamp at the next ReloadIfChanged.
  platform::StampOfPath(text::PathFromUtf8(path_), &mainStamp_);
  const std::string manifestPath = dictfile::CompoundManifestPath(path_);
  std::unique_ptr<minihost::ReadOnlyFile> file = OpenBeside(manifestPath, manifestPath);
  std::vector<std::unique_ptr<PluginChecker>> parts;
  std::unique_ptr<CompoundChecker> checker;
  if (file) {
    // Checked before the buffer is allocated: 4194304 bytes still pass, one more is refused. The
    // limit also keeps the cast to 32 bits below from cutting the size.
    if (file->size() > kMaxManifestBytes) {
      throw text::InputError(manifestPath + ": larger than " + std::to_string(kMaxManifestBytes >> 20) +
                             " MiB: not a compound manifest");
    }
    std::string text(static_cast<std::size_t>(file->size()), '\0');
    if (!text.empty() && file->Read(0, text.data(), static_cast<std::uint32_t>(text.size())) != kOk) {
      throw text::InputError(manifestPath + ": cannot be read");
    }
    // Taken from the open file, not the path, so it describes the bytes just read even if the path
    // names another file by now.
    manifestStamp_ = file->stampAtOpen();
    std::istringstream in(text);
    dictfile::CompoundManifest manifest = dictfile::ReadCompoundManifest(in, manifestPath);
    // Turns a part number into an open checker. OpenBeside only tests the file here and its handle
    // is dropped at once; PluginChecker opens the path itself. The pointer returned stays good
    // while the vector grows or is moved, since the vector owns the checkers through unique_ptr.
    auto open = [&](int part) -> WordChecker* {
      const std::string partPath = dictfile::CompoundPartPath(path_, part);
      const std::string shown = dictfile::CompoundPartPath(name_, part);
      if (!OpenBeside(partPath, shown)) return nullptr;
      parts.push_back(std::make_unique<PluginChecker>(module_, partPath, shown));
      return parts.back().get();
    };
    CompoundChecker::Parts files = CompoundChecker::Parts::Of(open, manifest.ruleParts);
    files.main = main_;
    checker = std::make_unique<CompoundChecker>(name_, std::move(manifest), std::move(files));
  }
  // Only a whole new set takes the place of the old one.
  manifestThere_ = file != nullptr;
  // The old checker goes first, as it was given pointers into the old parts.
  checker_ = std::move(checker);
  parts_ = std::move(parts);
}

bool DictionaryCompounds::ReloadIfChanged() {
  platform::FileStamp now;
  // The comparison must end here, because the next call writes over the same stamp.
  const bool mainChanged = platform::StampOfPath(text::PathFromUtf8(path_), &now) && !SameState(now, mainStamp_);
  const bool manifestThere = platform::StampOfPath(text::PathFromUtf8(dictfile::CompoundManifestPath(path_)), &now);
  const bool manifestChanged = manifestThere && (!manifestThere_ || !SameState(now, manifestStamp_));
  if (mainChanged || manifestChanged) {
    Load();
    return true;
  }
  bool reopened = false;
  // The call stands left of the || so that every part is asked; the other way round, the first one
  // reopened would stop the rest from being looked at.
  for (const auto& part : parts_) reopened = part->ReopenIfChanged() || reopened;
  return reopened;
}

int DictionaryCompounds::Probe(std::string_view cp1252Word) {
  if (checker_) return checker_->Probe(cp1252Word);
  return cp1252Word.size() < kMinLookupLength ? kNoAnswer : kNotFound;
}

std::string DictionaryCompounds::name() const { return checker_ ? checker_->name() : name_ + " (compounds)"; }
std::string DictionaryCompounds::file() const { return checker_ ? checker_->file() : path_; }
std::string DictionaryCompounds::failure() const { return checker_ ? checker_->failure() : std::string(); }

}  // namespace lexiprobe::checking
