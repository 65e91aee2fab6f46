#include "suggest/part_words.h"

namespace lexiprobe::suggest {

void IndexedPartWords::NearBeginning(std::string_view text, int maxDistance, std::size_t minLength,
                                     std::size_t maxLength, std::vector<PieceHit>& hits) {
  pieces_.Run(index_.words(), text, maxDistance, minLength, maxLength, kNodeBudget, hits);
}

void IndexedPartWords::NearEnd(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                               std::vector<PieceHit>& hits) {
  reversed_.assign(text.rbegin(), text.rend());
  pieces_.Run(index_.reversedWords(), reversed_, maxDistance, minLength, maxLength, kNodeBudget, hits);
}

void IndexedPartWords::Near(std::string_view piece, int maxDistance, std::vector<PieceHit>& hits) {
  found_.clear();
  whole_.Run(index_.words(), piece, maxDistance, kNodeBudget, found_);
  for (const SearchHit& hit : found_) {
    hits.push_back(PieceHit{hit.id, static_cast<std::uint8_t>(piece.size()), hit.distance});
  }
}

}  // namespace lexiprobe::suggest
