#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::dictfile {

// How a dictionary's lists spell its words, since the dictionary itself
// folds case: written as X.case beside X.lpd. Each line holds a word in
// small letters (Windows-1252), a tab, and the spellings the lists give it,
// separated by blanks, sorted by the word's bytes; a line exists only for a
// word that some list spells with a capital, marks KEEPCASE or forbids in
// one spelling. A word without a line is spelled in small letters alone.
//
// A spelling is its bytes, after a mark: '=' it keeps its case as written
// (KEEPCASE), '!' it is forbidden in that spelling.
//
// Words of one letter are too short for the dictionary: the header's
// `letters` setting lists those of the lists, spelled and marked as a line's
// spellings are, so that checking can judge them too.
//
// An elided word spelled in small letters whose other spellings only
// capitalise its first letter or the one after its apostrophe (Italian
// l'acqua, l'Acqua, L'Acqua: millions of forms) has no line when the
// header says elided-capitals: ElidedCapitals gives those spellings back.
class CaseTable {
 public:
  static constexpr char kKeepsCase = '=';
  static constexpr char kForbidden = '!';

  // False when `path` cannot be read; InputError naming it when it is no
  // case table.
  bool Load(const std::string& path);
  // The table whose bytes are `bytes` (made in memory, as a personal list's
  // is); InputError naming it `name` when they are no case table.
  void Parse(std::string bytes, const std::string& name);
  // The spellings of `lowered` (small letters), blank-separated with their
  // marks; empty when it has no line.
  std::string_view Find(std::string_view lowered) const;
  // Whether the table lists the lists' words of one letter (a table of an
  // older build does not: then nothing is known about them).
  bool listsLetters() const { return listsLetters_; }
  // The words of one letter, as a line of spellings.
  const std::string& letters() const { return letters_; }
  // Whether the dictionary's .aff asked for CHECKSHARPS.
  bool checkSharps() const { return checkSharps_; }
  // Characters (Windows-1252) a word is read without, as its .aff's IGNORE
  // takes them out of the dictionary's words.
  const std::string& ignored() const { return ignored_; }
  // Whether the lists make their elided forms themselves (prefixes such as
  // l' and dell'), so that no rule of the language need join them.
  bool storesElisions() const { return storesElisions_; }
  // Whether the dictionary dropped words of the slot `cp1252` falls in
  // (more than 65,535 of one first byte and length): then a form of the
  // lists may be missing, and the language's rules may stand in for it.
  bool InFullSlot(std::string_view cp1252) const;
  std::size_t size() const { return bytes_.size(); }

  // The spellings a word in small letters without a line has when it is
  // elided ("l'acqua": "l'acqua L'acqua l'Acqua L'Acqua") and the table
  // leaves such lines out; empty for any other word.
  std::string ElidedCapitals(std::string_view lowered) const;

 private:
  // Reads the header and finds the lines of bytes_.
  void Parse(const std::string& path);

  std::string bytes_;
  std::vector<std::uint32_t> lineStarts_;  // after the header, in order
  bool checkSharps_ = false;
  bool storesElisions_ = false;
  bool elidedCapitals_ = false;
  bool listsLetters_ = false;
  std::string letters_;
  std::string ignored_;
  std::vector<std::uint32_t> fullSlots_;  // sorted
};

// Collects the spellings of a build's words and writes the table.
class CaseTableWriter {
 public:
  // A stored word as its list spells it (Windows-1252).
  void Add(std::string_view cp1252, bool keepsCase);
  // A form of the list that the dictionary does not hold: nothing is kept
  // of it, but it stands in the list's order as Add's words do (an elided
  // spelling right after its small form needs no line).
  void Pass(std::string_view cp1252, bool keepsCase);
  // Whether Add would leave out this spelling, elided, as one the rule
  // gives back: its small form came just before.
  bool LeftOutAsElided(std::string_view cp1252, bool keepsCase) const;
  // A stored word that was Passed, as Add would have taken it then
  // (`leftOutAsElided` as LeftOutAsElided said then).
  void AddLater(std::string_view cp1252, bool keepsCase, bool leftOutAsElided);
  // Forgets the spellings of every word (small letters) that `stored`
  // refuses: the words a full slot dropped after their forms came.
  void KeepOnly(const std::function<bool(std::string_view lowered)>& stored);
  // A spelling the list forbids.
  void Forbid(std::string_view cp1252);
  // A word of one letter (one byte), as Add and Forbid take words; the
  // table then lists every such word added (see CaseTable::letters).
  void AddLetter(std::string_view cp1252, bool keepsCase);
  void ForbidLetter(std::string_view cp1252);
  // The table lists the words of one letter, also when there are none.
  void SetListsLetters() { listsLetters_ = true; }
  void SetCheckSharps(bool on) { checkSharps_ = on; }
  void SetIgnored(std::string cp1252) { ignored_ = std::move(cp1252); }
  void SetStoresElisions(bool on) { storesElisions_ = on; }
  void SetFullSlots(std::vector<std::uint32_t> slots) { fullSlots_ = std::move(slots); }
  // False when the stream fails.
  bool Write(std::FILE* out);
  // The table's bytes, as Write puts them.
  std::string Text();
  // Lines written (words with a spelling of their own).
  std::size_t lines() const { return lines_; }
  // The bytes the spellings kept take.
  std::uint64_t heldBytes() const {
    return recordedBytes_ + elided_.size() + smallOnly_.size() * sizeof(std::uint64_t);
  }
  // The words (small letters) that a list spells with a capital and
  // another in small letters alone, in either order: bouwen, and the name
  // Bouwen.
  std::vector<std::string> AlsoSpelledSmall();

 private:
  struct Spelling {
    std::string bytes;
    char mark;  // 0, kKeepsCase or kForbidden
  };
  // A spelling with capitals, KEEPCASE or forbidden, as a record of its
  // length, its mark and its bytes, so that memory is about the spellings'
  // bytes. One longer than kMaxRecorded is never a dictionary's word.
  void Record(std::string_view cp1252, char mark);
  static constexpr std::size_t kMaxRecorded = 255;
  // The records of the words of one first letter (small), so that each
  // part is sorted on its own and sorting needs little more memory.
  struct Records {
    std::string bytes;
    std::size_t sortedUpTo = 0;  // the size when they were last sorted
  };
  Records& PartOf(std::string_view spelling);
  // Where each record starts.
  static std::vector<std::size_t> RecordStarts(const std::string& records);
  // Sorts a part's records by the word in small letters, then the bytes (a
  // spelling's strongest mark first), and keeps the first of each; done
  // once they have doubled since they were last sorted.
  void SortRecords(Records& part);
  // `each(word, spellings)` for each recorded word (small letters), in order.
  template <typename EachWord>
  void ForEachWord(const EachWord& each);
  // The table's text, in pieces; the last is empty, with `last` set.
  void Emit(const std::function<void(std::string_view text, bool last)>& put);
  static constexpr std::size_t kSortRecordsFrom = std::size_t{1} << 20;
  std::vector<Records> parts_ = std::vector<Records>(256);
  std::uint64_t recordedBytes_ = 0;
  // Every word added in small letters, by a 64-bit hash: such a spelling is
  // written only for a word that also has another.
  std::vector<std::uint64_t> smallOnly_;
  std::vector<Spelling> letters_;
  bool listsLetters_ = false;
  std::size_t compactAt_ = std::size_t{1} << 20;
  // Elided spellings with capitals where ElidedCapitals puts them, one a
  // line: written only for a word that needs a line anyway.
  std::string elided_;
  static constexpr std::size_t kRecent = 32;
  std::uint64_t recentSmall_[kRecent] = {};  // the last small-letter words added
  std::size_t nextRecent_ = 0;
  bool elidedLeftOut_ = false;
  bool checkSharps_ = false;
  bool storesElisions_ = false;
  std::string ignored_;
  std::vector<std::uint32_t> fullSlots_;
  std::size_t lines_ = 0;
};

// X.lpd's table (X.case); a path without .lpd gets the suffix added.
std::string CaseTablePath(const std::string& mainPath);

}  // namespace lexiprobe::dictfile
