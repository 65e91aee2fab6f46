/*
 * Wraps Hunspell, Nuspell, Aspell and a plain hash set behind the Checker interface, so the
 * harness can time them alike. Each class keeps a copy of its setup, loads its dictionary in Open,
 * frees it in Close, and counts accepted tokens in CheckAll. CheckAll uses the loaded dictionary
 * without a test, so Open must come first. MakeChecker picks the class by the setup's kind.
 */
#include <aspell.h>
#include <hunspell/hunspell.hxx>
#include <nuspell/dictionary.hxx>

#include <cctype>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "bench/checkers.h"

namespace lexiprobe::bench {

namespace {

class HunspellChecker : public Checker {
 public:
  explicit HunspellChecker(const CheckerSetup& setup) : setup_(setup) {}
  void Open() override { speller_ = std::make_unique<Hunspell>(setup_.dict.c_str(), setup_.extra.c_str()); }
  void Close() override { speller_.reset(); }
  PassResult CheckAll(const std::vector<std::string>& tokens) override {
    PassResult r;
    for (const std::string& t : tokens) r.accepted += speller_->spell(t) ? 1 : 0;
    return r;
  }

 private:
  CheckerSetup setup_;
  std::unique_ptr<Hunspell> speller_;
};

class NuspellChecker : public Checker {
 public:
  explicit NuspellChecker(const CheckerSetup& setup) : setup_(setup) {}
  void Open() override {
    dict_ = std::make_unique<nuspell::Dictionary>();
    // Takes the .aff path alone; Nuspell finds the .dic file of the same name beside it, which is
    // why extra stays empty for this kind.
    dict_->load_aff_dic(setup_.dict);
  }
  void Close() override { dict_.reset(); }
  PassResult CheckAll(const std::vector<std::string>& tokens) override {
    PassResult r;
    for (const std::string& t : tokens) r.accepted += dict_->spell(t) ? 1 : 0;
    return r;
  }

 private:
  CheckerSetup setup_;
  std::unique_ptr<nuspell::Dictionary> dict_;
};

// Holds a handle from Aspell's C interface, which has no destructor of its own, so the class
// destructor calls Close.
class AspellChecker : public Checker {
 public:
  explicit AspellChecker(const CheckerSetup& setup) : setup_(setup) {}
  ~AspellChecker() override { Close(); }
  void Open() override {
    AspellConfig* config = new_aspell_config();
    aspell_config_replace(config, "encoding", "utf-8");
    // No personal or session word lists from the user's home.
    aspell_config_replace(config, "home-dir", "/nonexistent");
    aspell_config_replace(config, "personal", "/dev/null");
    aspell_config_replace(config, "repl", "/dev/null");
    const std::string& d = setup_.dict;
    // The dictionary string carries its own mode: lang:en_US asks for an installed language, while
    // master:PATH names one compiled word list. rfind with position 0 matches only at the start.
    if (d.rfind("lang:", 0) == 0) {
      aspell_config_replace(config, "lang", d.substr(5).c_str());
    } else if (d.rfind("master:", 0) == 0) {
      aspell_config_replace(config, "lang", "en");
      aspell_config_replace(config, "master", d.substr(7).c_str());
    } else {
      // The config is a bare C handle, so it must be freed before the throw.
      delete_aspell_config(config);
      throw std::runtime_error("aspell dictionary must be lang:XX or master:PATH, not " + d);
    }
    AspellCanHaveError* made = new_aspell_speller(config);
    // The speller no longer needs the config once creation has been tried, so one delete serves
    // both success and failure.
    delete_aspell_config(config);
    if (aspell_error_number(made) != 0) {
      // Copied first, because the text belongs to the object deleted on the next line.
      const std::string message = aspell_error_message(made);
      delete_aspell_can_have_error(made);
      throw std::runtime_error("aspell: " + message);
    }
    // On success the result object is itself the speller, so it isn't deleted here; Close does
    // that.
    speller_ = to_aspell_speller(made);
  }
  void Close() override {
    if (speller_ != nullptr) delete_aspell_speller(speller_);
    // Cleared so that a second Close, such as the destructor's, does nothing.
    speller_ = nullptr;
  }
  PassResult CheckAll(const std::vector<std::string>& tokens) override {
    PassResult r;
    for (const std::string& t : tokens) {
      // Aspell returns 1 for a known word, 0 for an unknown one and -1 for an error; a plain truth
      // test would count errors as accepted.
      r.accepted += aspell_speller_check(speller_, t.data(), static_cast<int>(t.size())) == 1 ? 1 : 0;
    }
    return r;
  }

 private:
  CheckerSetup setup_;
  AspellSpeller* speller_ = nullptr;
};

// Changes only A to Z, so the bytes of multi-byte UTF-8 letters stay intact.
void LowerAscii(std::string& s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// The floor: the same word list, lower-cased, in a hash set; a lookup lowers
// the token into a reused buffer, as lexiprobe lowers into its word buffer.
class HashSetChecker : public Checker {
 public:
  explicit HashSetChecker(const CheckerSetup& setup) : setup_(setup) {}
  void Open() override {
    std::ifstream in(setup_.dict);
    if (!in) throw std::runtime_error("cannot read " + setup_.dict);
    words_ = std::make_unique<std::unordered_set<std::string>>();
    std::string line;
    while (std::getline(in, line)) {
      LowerAscii(line);
      // Words that differ only in ASCII case become one element: May and may are stored once.
      if (!line.empty()) words_->insert(line);
    }
  }
  void Close() override { words_.reset(); }
  PassResult CheckAll(const std::vector<std::string>& tokens) override {
    PassResult r;
    std::string key;
    // The buffer lives outside the loop and keeps its capacity, so tokens that fit cause no
    // allocation for the key.
    key.reserve(64);
    for (const std::string& t : tokens) {
      key.assign(t);
      LowerAscii(key);
      // A set's count is 0 or 1, so it adds up directly.
      r.accepted += words_->count(key);
    }
    return r;
  }

 private:
  CheckerSetup setup_;
  std::unique_ptr<std::unordered_set<std::string>> words_;
};

}  // namespace

std::unique_ptr<Checker> MakePeerChecker(const CheckerSetup& setup) {
  if (setup.kind == "hunspell") return std::make_unique<HunspellChecker>(setup);
  if (setup.kind == "nuspell") return std::make_unique<NuspellChecker>(setup);
  if (setup.kind == "aspell") return std::make_unique<AspellChecker>(setup);
  if (setup.kind == "hashset") return std::make_unique<HashSetChecker>(setup);
  throw std::runtime_error("unknown checker kind " + setup.kind);
}

// Lexiprobe is handled here and any other kind goes on to MakePeerChecker, which throws for a name
// it doesn't know.
std::unique_ptr<Checker> MakeChecker(const CheckerSetup& setup) {
  if (setup.kind == "lexiprobe") return MakeLexiprobeChecker(setup);
  return MakePeerChecker(setup);
}

}  // namespace lexiprobe::bench
