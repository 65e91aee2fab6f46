#include "suggest/suggestion_index.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "text/input_error.h"
#include "text/native_text.h"
#include "dictformat/big_endian.h"
#include "dictformat/layout.h"
#include "suggest/phonetic_key.h"

namespace lexiprobe::suggest {

namespace {

constexpr char kTag[] = "lexiprobe suggestion index";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kIndexHeaderSize = 96;
constexpr std::size_t kCapitalEntrySize = 12;

// True when [offset, offset + length) lies inside `size` bytes.
bool Inside(std::size_t size, std::uint32_t offset, std::uint64_t length) {
  return offset <= size && length <= size - offset;
}

}  // namespace

DictionaryStamp StampOf(const std::string& dictionaryPath) {
  std::ifstream in(text::PathFromUtf8(dictionaryPath), std::ios::binary);
  if (!in) throw text::InputError(dictionaryPath + ": cannot open: " + std::strerror(errno));
  std::vector<char> head(kBucketsOffset);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (end < 0) throw text::InputError(dictionaryPath + ": cannot read");
  DictionaryStamp stamp;
  stamp.size = static_cast<std::uint32_t>(std::min<std::streamoff>(end, 0xFFFFFFFF));
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < got; ++i) {
    hash ^= static_cast<unsigned char>(head[i]);
    hash *= 16777619u;
  }
  stamp.hash = hash;
  return stamp;
}

void IndexWriter::Add(std::string_view stored, std::uint8_t frequencyClass, std::uint64_t capitals) {
  words_.push_back(Entry{std::string(stored), std::min(frequencyClass, SuggestionIndex::kMaxClass), capitals});
}

std::string IndexWriter::Build(const DictionaryStamp& stamp) const {
  auto words = words_;
  std::sort(words.begin(), words.end(), [](const Entry& a, const Entry& b) { return a.stored < b.stored; });
  // One entry per word: its highest class, and the spelling with the
  // fewest capitals (polish rather than Polish, when a list has both).
  std::vector<Entry> unique;
  auto capitalCount = [](std::uint64_t bits) {
    int count = 0;
    for (; bits; bits &= bits - 1) ++count;
    return count;
  };
  for (auto& word : words) {
    if (!unique.empty() && unique.back().stored == word.stored) {
      Entry& kept = unique.back();
      kept.frequencyClass = std::max(kept.frequencyClass, word.frequencyClass);
      if (capitalCount(word.capitals) < capitalCount(kept.capitals)) kept.capitals = word.capitals;
    } else {
      unique.push_back(std::move(word));
    }
  }
  const auto count = static_cast<std::uint32_t>(unique.size());
  std::string offsets(4 * (std::size_t{count} + 1), '\0');
  std::string bytes;
  std::string classes;
  std::string capitals;
  TrieBuilder wordTrie;
  TrieBuilder soundTrie;
  TrieBuilder reversedTrie;
  for (std::uint32_t id = 0; id < count; ++id) {
    const std::string& word = unique[id].stored;
    WriteBigEndian(reinterpret_cast<unsigned char*>(&offsets[4 * id]), static_cast<std::uint32_t>(bytes.size()), 4);
    bytes += word;
    classes += static_cast<char>(unique[id].frequencyClass);
    if (unique[id].capitals != 0) {
      unsigned char entry[kCapitalEntrySize];
      WriteBigEndian(entry, id, 4);
      WriteBigEndian(entry + 4, static_cast<std::uint32_t>(unique[id].capitals >> 32), 4);
      WriteBigEndian(entry + 8, static_cast<std::uint32_t>(unique[id].capitals), 4);
      capitals.append(reinterpret_cast<const char*>(entry), sizeof entry);
    }
    wordTrie.Add(word, id);
    reversedTrie.Add(std::string(word.rbegin(), word.rend()), id);
    const std::string key = PhoneticKey(word);
    if (!key.empty()) soundTrie.Add(key, id);
  }
  WriteBigEndian(reinterpret_cast<unsigned char*>(&offsets[4 * std::size_t{count}]),
                 static_cast<std::uint32_t>(bytes.size()), 4);
  const std::string words_image = wordTrie.Build();
  const std::string sounds_image = soundTrie.Build();
  const std::string reversed_image = reversedTrie.Build();

  std::string image(kIndexHeaderSize, '\0');
  std::memcpy(&image[0], kTag, sizeof kTag - 1);
  auto field = [&](std::size_t at, std::size_t value) {
    WriteBigEndian(reinterpret_cast<unsigned char*>(&image[at]), static_cast<std::uint32_t>(value), 4);
  };
  field(32, kVersion);
  field(36, stamp.size);
  field(40, stamp.hash);
  field(44, count);
  field(48, image.size());
  image += offsets;
  field(52, image.size());
  field(56, bytes.size());
  image += bytes;
  field(60, image.size());
  image += classes;
  field(64, image.size());
  field(68, words_image.size());
  image += words_image;
  field(72, image.size());
  field(76, sounds_image.size());
  image += sounds_image;
  field(80, image.size());
  field(84, reversed_image.size());
  image += reversed_image;
  field(88, image.size());
  field(92, capitals.size());
  image += capitals;
  return image;
}

std::string SuggestionIndex::PathFor(const std::string& dictionaryPath) {
  const std::string extension = ".lpd";
  if (dictionaryPath.size() >= extension.size() &&
      dictionaryPath.compare(dictionaryPath.size() - extension.size(), extension.size(), extension) == 0) {
    return dictionaryPath.substr(0, dictionaryPath.size() - extension.size()) + ".lps";
  }
  return dictionaryPath + ".lps";
}

std::unique_ptr<SuggestionIndex> SuggestionIndex::Map(const std::string& path, const DictionaryStamp& stamp) {
  std::unique_ptr<SuggestionIndex> index(new SuggestionIndex());
  if (!index->mapped_.Open(path)) return nullptr;
  if (!index->Open(index->mapped_.data(), index->mapped_.size(), &stamp)) return nullptr;
  return index;
}

std::unique_ptr<SuggestionIndex> SuggestionIndex::FromImage(std::string image) {
  std::unique_ptr<SuggestionIndex> index(new SuggestionIndex());
  index->owned_ = std::move(image);
  const auto* data = reinterpret_cast<const unsigned char*>(index->owned_.data());
  if (!index->Open(data, index->owned_.size(), nullptr)) return nullptr;
  return index;
}

bool SuggestionIndex::Open(const unsigned char* data, std::size_t size, const DictionaryStamp* stamp) {
  if (size < kIndexHeaderSize || std::memcmp(data, kTag, sizeof kTag - 1) != 0) return false;
  if (ReadBigEndian32(data + 32) != kVersion) return false;
  if (stamp && !(DictionaryStamp{ReadBigEndian32(data + 36), ReadBigEndian32(data + 40)} == *stamp)) return false;
  const std::uint32_t count = ReadBigEndian32(data + 44);
  const std::uint32_t offsets = ReadBigEndian32(data + 48);
  const std::uint32_t bytes = ReadBigEndian32(data + 52);
  const std::uint32_t bytesSize = ReadBigEndian32(data + 56);
  const std::uint32_t classes = ReadBigEndian32(data + 60);
  const std::uint32_t words = ReadBigEndian32(data + 64);
  const std::uint32_t wordsSize = ReadBigEndian32(data + 68);
  const std::uint32_t sounds = ReadBigEndian32(data + 72);
  const std::uint32_t soundsSize = ReadBigEndian32(data + 76);
  const std::uint32_t reversed = ReadBigEndian32(data + 80);
  const std::uint32_t reversedSize = ReadBigEndian32(data + 84);
  const std::uint32_t capitals = ReadBigEndian32(data + 88);
  const std::uint32_t capitalsSize = ReadBigEndian32(data + 92);
  if (!Inside(size, offsets, 4 * (std::uint64_t{count} + 1)) || !Inside(size, bytes, bytesSize) ||
      !Inside(size, classes, count) || !Inside(size, words, wordsSize) || !Inside(size, sounds, soundsSize) ||
      !Inside(size, reversed, reversedSize) || !Inside(size, capitals, capitalsSize)) {
    return false;
  }
  if (!wordTrie_.Open(data + words, wordsSize) || !soundTrie_.Open(data + sounds, soundsSize) ||
      !reversedTrie_.Open(data + reversed, reversedSize)) {
    return false;
  }
  offsets_ = data + offsets;
  bytes_ = data + bytes;
  bytesSize_ = bytesSize;
  classes_ = data + classes;
  wordCount_ = count;
  capitals_ = data + capitals;
  capitalCount_ = static_cast<std::uint32_t>(capitalsSize / kCapitalEntrySize);
  return true;
}

std::string_view SuggestionIndex::Word(std::uint32_t id) const {
  if (id >= wordCount_) return {};
  const std::uint32_t begin = ReadBigEndian32(offsets_ + 4 * std::size_t{id});
  const std::uint32_t end = ReadBigEndian32(offsets_ + 4 * (std::size_t{id} + 1));
  if (begin > end || end > bytesSize_ || end - begin > kMaxLookupLength) return {};
  return std::string_view(reinterpret_cast<const char*>(bytes_ + begin), end - begin);
}

std::uint8_t SuggestionIndex::FrequencyClass(std::uint32_t id) const {
  return id < wordCount_ ? std::min(classes_[id], kMaxClass) : 0;
}

std::uint64_t SuggestionIndex::Capitals(std::uint32_t id) const {
  // Binary search over entries sorted by id.
  std::uint32_t low = 0, high = capitalCount_;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const unsigned char* entry = capitals_ + kCapitalEntrySize * std::size_t{middle};
    const std::uint32_t at = ReadBigEndian32(entry);
    if (at == id) return (std::uint64_t{ReadBigEndian32(entry + 4)} << 32) | ReadBigEndian32(entry + 8);
    if (at < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return 0;
}

}  // namespace lexiprobe::suggest
