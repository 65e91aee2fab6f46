#include "suggest/part_words.h"

#include <algorithm>

namespace lexiprobe::suggest {

void IndexedPartWords::NearBeginning(std::string_view text, int maxDistance, std::size_t minLength,
                                     std::size_t maxLength, std::size_t& budget, std::vector<PieceHit>& hits) {
  pieces_.Run(index_.words(), text, maxDistance, minLength, maxLength, budget, hits);
  budget -= std::min(budget, pieces_.visited());
}

void IndexedPartWords::NearEnd(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                               std::size_t& budget, std::vector<PieceHit>& hits) {
  reversed_.assign(text.rbegin(), text.rend());
  pieces_.Run(index_.reversedWords(), reversed_, maxDistance, minLength, maxLength, budget, hits);
  budget -= std::min(budget, pieces_.visited());
}

}  // namespace lexiprobe::suggest
