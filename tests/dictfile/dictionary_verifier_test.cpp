/*
 * Builds a small dictionary with DictionaryWriter, changes bytes of its image in memory and checks
 * what VerifyDictionary reports. SoundImage gives each test a fresh image, SetEntry and
 * WriteBigEndian alter its index and header, and VerifyImage puts the result on disk and opens it
 * as a DictionaryFile. Two tests hold the verifier to silence on harmless oddities and on values
 * right at a limit; a table of faults then expects a finding with the right slot and wording, and
 * the last test fixes how a finding reads.
 */
#include "dictfile/dictionary_verifier.h"

#include <gtest/gtest.h>

#include <functional>

#include "dictfile/dictionary_writer.h"
#include "dictformat/big_endian.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::dictfile {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

// A sound little dictionary: an at (slot a/2), and (a/3), be (b/2), bed
// (b/3), and four words of 10 letters (a/10, 36 bytes, the largest bucket).
std::string SoundImage() {
  DictionaryWriter writer;
  for (const char* word : {"an", "at", "and", "be", "bed", "aaaaaaaaaa", "aaaaaaaaab", "aaaaaaaaac", "aaaaaaaaad"}) {
    writer.Add(word);
  }
  // Must come before Write: it sorts the words into the buckets that Write puts out.
  writer.Finish();
  std::FILE* file = std::tmpfile();
  writer.Write(file);
  // The file position after writing is the image's size, so it is read before the rewind.
  std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return bytes;
}

// The pointer goes straight into the string's bytes, so it holds only until the image is resized,
// and the offset must lie within the image.
unsigned char* At(std::string& image, std::size_t offset) { return reinterpret_cast<unsigned char*>(&image[offset]); }
// Overwrites one 6-byte index entry, a 4-byte bucket offset and then a 2-byte word count, both
// big-endian. The buckets stay as they are, so the entry can be made to disagree with them.
void SetEntry(std::string& image, std::uint32_t slot, std::uint32_t offset, std::uint16_t count) {
  WriteBigEndian(At(image, IndexEntryFileOffset(slot)), offset, 4);
  WriteBigEndian(At(image, IndexEntryFileOffset(slot) + 4), count, 2);
}
std::uint32_t OffsetOf(std::string& image, std::uint32_t slot) {
  return ReadBigEndian32(At(image, IndexEntryFileOffset(slot)));
}

VerifyReport VerifyImage(const std::string& image) {
  TempDirectory dir;
  WriteFile(dir / "d.lpd", image);
  // Opening must succeed even for a damaged or empty image, or the verifier would have nothing to
  // report on.
  DictionaryFile file(dir / "d.lpd");
  return VerifyDictionary(file);
}

TEST(DictionaryVerifier, ASoundFileHasNoFindingsWhateverUnreadSlotsHold) {
  std::string image = SoundImage();
  EXPECT_TRUE(VerifyImage(image).findings.empty());
  // Slots no lookup reads: length 1, length 41, a capital first byte.
  SetEntry(image, SlotOf('a', 1), 0, 7);
  SetEntry(image, SlotOf('a', 41), 5, 9);
  // This offset lies far past the end of the file, which would be a finding in a slot that lookups
  // read.
  SetEntry(image, SlotOf('A', 2), 0xFFFFFF00u, 100);
  const VerifyReport report = VerifyImage(image);
  EXPECT_TRUE(report.findings.empty());
  EXPECT_EQ(report.words, 9u);
  // The counts of the three unread slots, 7 + 9 + 100, are summed apart from the 9 words that can
  // be found.
  EXPECT_EQ(report.unreachableWords, 116u);
}

// Where the rules draw their lines: equal neighbours are in order (a lookup
// finds the first), a bucket may fill the read buffer exactly, and a read
// buffer larger than needed is noted but sound while any bucket could need it.
TEST(DictionaryVerifier, TheRulesEdgesAreSound) {
  std::string image = SoundImage();
  // Slot a/2 holds the tails "n" and "t" of an and at; now it holds "n" twice.
  image.replace(OffsetOf(image, SlotOf('a', 2)), 2, "nn");
  EXPECT_TRUE(VerifyImage(image).findings.empty()) << "equal neighbouring tails";

  image = SoundImage();
  // The read buffer is maxBucketSize + 32 bytes, and a/10 takes 4 words of 9 tail bytes, 36 in
  // all, so a field of 4 just suffices.
  WriteBigEndian(At(image, 132), 36 - 32, 4);  // a/10 is 36 bytes: exactly the buffer
  VerifyReport report = VerifyImage(image);
  EXPECT_TRUE(report.findings.empty()) << "a bucket as large as maxBucketSize + 32";
  EXPECT_FALSE(report.bufferLargerThanNeeded);

  // 65535 words, the most a 2-byte count can give, times the 39 tail bytes of a 40-letter word
  // make 2555865.
  WriteBigEndian(At(image, 132), 2555865, 4);  // the largest bucket the format has
  report = VerifyImage(image);
  EXPECT_TRUE(report.findings.empty());
  EXPECT_TRUE(report.bufferLargerThanNeeded);
  // Measured from the buckets in the index, so the inflated header field does not change it.
  EXPECT_EQ(report.largestBucket, 36u);
}

// One way to damage a sound image and the finding it must cause. A slot of nullopt means the
// finding concerns the whole file, and says is a piece of the finding's text, not all of it.
struct Fault {
  const char* name;
  std::function<void(std::string&)> damage;
  std::optional<std::uint32_t> slot;
  const char* says;
};

class DictionaryFault : public ::testing::TestWithParam<Fault> {};

TEST_P(DictionaryFault, IsFoundAndNamed) {
  const Fault& fault = GetParam();
  std::string image = SoundImage();
  fault.damage(image);
  const VerifyReport report = VerifyImage(image);
  ASSERT_FALSE(report.findings.empty());
  bool named = false;
  std::string all;
  for (const Finding& finding : report.findings) {
    all += finding.Text() + "\n";
    // One damage may cause several findings, so it is enough that one has both the expected slot
    // and the wording; the others are gathered in all for the failure message.
    if (finding.slot == fault.slot && finding.what.find(fault.says) != std::string::npos) named = true;
  }
  EXPECT_TRUE(named) << all;
}

// Offsets 128, 130 and 132 are the header's headerSize, maxWordLength and maxBucketSize. Adding 32
// to 4294967263 gives 4294967295, the largest 32-bit value, so anything above that overflows.
// Header and index end at byte 63112, which makes 63111 one byte short. Positions in a word count
// its first byte, which the slot holds and the tail does not: byte 27 of a/10 follows three 9-byte
// tails, so it is position 2 of word 4. The names become test names, so they keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryFault,
    ::testing::Values(
        Fault{"empty_file", [](std::string& d) { d.clear(); }, std::nullopt, "shorter than the 136-byte header"},
        Fault{"header_only", [](std::string& d) { d.resize(136); }, std::nullopt, "shorter than header and index"},
        Fault{"index_cut", [](std::string& d) { d.resize(63111); }, std::nullopt, "shorter than header and index"},
        Fault{"header_size_little_endian", [](std::string& d) { WriteBigEndian(At(d, 128), 0x8800, 2); },
              std::nullopt, "headerSize is 34816"},
        Fault{"max_word_length", [](std::string& d) { WriteBigEndian(At(d, 130), 41, 2); }, std::nullopt,
              "maxWordLength is 41"},
        Fault{"max_bucket_size_overflows", [](std::string& d) { WriteBigEndian(At(d, 132), 0xFFFFFFF0u, 4); },
              std::nullopt, "above 4294967263"},
        // Opens reserve 4 GiB: more than any bucket can need, and than a
        // 32-bit host can give.
        Fault{"max_bucket_size_beyond_any_bucket", [](std::string& d) { WriteBigEndian(At(d, 132), 0xFFFFFFDFu, 4); },
              std::nullopt, "every open reserves 4294967295 bytes (4.0 GiB)"},
        Fault{"max_bucket_size_one_past_any_bucket", [](std::string& d) { WriteBigEndian(At(d, 132), 2555866, 4); },
              std::nullopt, "is above 2555865"},
        Fault{"bucket_past_read_buffer", [](std::string& d) { WriteBigEndian(At(d, 132), 3, 4); },
              SlotOf('a', 10), "exceeds maxBucketSize + 32 = 35"},
        Fault{"non_empty_at_offset_zero", [](std::string& d) { SetEntry(d, SlotOf('a', 2), 0, 2); }, SlotOf('a', 2),
              "at offset 0"},
        Fault{"bucket_past_end", [](std::string& d) { d.resize(d.size() - 1); }, SlotOf('b', 3),
              "runs past the end of the file"},
        Fault{"offset_beyond_file", [](std::string& d) { SetEntry(d, SlotOf('b', 2), 0xFFFFFFFFu, 1); },
              SlotOf('b', 2), "runs past the end"},
        Fault{"bucket_in_index", [](std::string& d) { SetEntry(d, SlotOf('b', 2), 200, 1); }, SlotOf('b', 2),
              "lies in the header or index"},
        Fault{"shared_offset_other_size",
              [](std::string& d) { SetEntry(d, SlotOf('b', 3), OffsetOf(d, SlotOf('a', 3)), 2); }, SlotOf('b', 3),
              "shares offset"},
        Fault{"empty_slot_on_bucket_offset",
              [](std::string& d) { SetEntry(d, SlotOf('c', 2), OffsetOf(d, SlotOf('a', 2)), 0); }, SlotOf('c', 2),
              "shares offset"},
        Fault{"tails_out_of_order", [](std::string& d) { d.replace(OffsetOf(d, SlotOf('a', 2)), 2, "tn"); },
              SlotOf('a', 2), "out of order"},
        Fault{"capital_in_tail", [](std::string& d) { d[OffsetOf(d, SlotOf('b', 3)) + 1] = 'D'; }, SlotOf('b', 3),
              "holds byte 0x44 at position 3"},
        Fault{"zero_byte_in_tail", [](std::string& d) { d[OffsetOf(d, SlotOf('b', 2))] = '\0'; }, SlotOf('b', 2),
              "holds byte 0x00 at position 2"},
        Fault{"mac_capital_in_tail", [](std::string& d) { d[OffsetOf(d, SlotOf('b', 2))] = '\x83'; },
              SlotOf('b', 2), "holds byte 0x83"},
        // Words are counted, not their bad bytes.
        Fault{"two_capitals_in_one_tail", [](std::string& d) { d.replace(OffsetOf(d, SlotOf('a', 10)) + 27, 2, "XY"); },
              SlotOf('a', 10), "1 word(s) with bytes normalisation never yields (capitals, byte 0, ...), never found; "
                               "first: word 4 holds byte 0x58 at position 2"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST(DictionaryVerifier, AFindingNamesSlotFirstByteAndLength) {
  // A slot is the first byte times 41 plus the length less 1: 97 * 41 + 1 = 3978.
  const Finding finding{SlotOf('a', 2), "tails out of order"};
  EXPECT_EQ(finding.Text(), "slot 3978 (first byte 0x61 'a', length 2): tails out of order");
  // The first byte is in Mac encoding, where 0x8E is é, and the text shows it as UTF-8; 142 * 41 +
  // 4 = 5826.
  EXPECT_EQ((Finding{SlotOf(0x8E, 5), "x"}.Text()), "slot 5826 (first byte 0x8E '\xC3\xA9', length 5): x");
  // A control byte is given by its number alone.
  for (const unsigned char control : {0x01, 0x1F, 0x7F}) {
    // Two digits even for small values, so byte 1 reads 0x01.
    const std::string hex = control == 0x01 ? "01" : control == 0x1F ? "1F" : "7F";
    EXPECT_EQ((Finding{SlotOf(control, 2), "x"}.Text()),
              "slot " + std::to_string(SlotOf(control, 2)) + " (first byte 0x" + hex + ", length 2): x");
  }
}

}  // namespace
}  // namespace lexiprobe::dictfile
