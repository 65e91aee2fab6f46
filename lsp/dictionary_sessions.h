#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checking/checking_session.h"

namespace lexiprobe::lsp {

// The checking sessions of a server, one per set of dictionaries that some
// document's language asks for, opened when first needed. The words taken
// during the server's life (accepted, or added to the personal list) are
// taken by every session, also those opened later.
class DictionarySessions {
 public:
  // `base`: what every session shares (the personal list, language rules);
  // its dictionaries are replaced by each set's.
  explicit DictionarySessions(checking::CheckingSession::Options base) : base_(std::move(base)) {}

  // The session over `dictionaries`. Throws text::InputError when one of
  // them cannot be opened (tried again at the next call).
  checking::CheckingSession& For(const std::vector<std::string>& dictionaries);

  // A word (UTF-8) correct from now on; false when it has no form a
  // dictionary can hold.
  bool Accept(std::string_view word);
  // Accepts the word and writes it into the personal list; the problem
  // when there is none or it could not be saved, else empty.
  std::string AddToPersonalList(std::string_view word);
  bool hasPersonalList() const { return base_.personalList.has_value(); }

 private:
  void Take(checking::CheckingSession& session, const std::string& cp1252);

  checking::CheckingSession::Options base_;
  std::map<std::vector<std::string>, std::unique_ptr<checking::CheckingSession>> sessions_;
  std::vector<std::string> accepted_;  // Windows-1252, as the plug-in is asked
  std::vector<std::string> added_;     // UTF-8, as the list keeps them
};

}  // namespace lexiprobe::lsp
