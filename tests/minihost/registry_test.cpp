/*
 * Tests the registry cache from both sides: values are written through the dictionary that
 * AddClassEntry hands out and read back with Find by class, interface and key. A class and
 * interface pair names one entry, so asking again gives the same dictionary, and writing a key
 * again replaces its value. Bad arguments to either call must come back as an error.
 */
#include "minihost/registry_cache.h"

#include <gtest/gtest.h>

#include "minihost/plugin_entry.h"
#include "plugin/host/plugin_identifiers.h"

namespace lexiprobe::minihost::testing {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // Asks for the entry of the fixture's class and the given interface. A failed request is
  // recorded but does not stop the test, so the result can be null.
  lexiprobe::RegistryDict* Entry(const Identifier& interfaceId) {
    lexiprobe::RegistryDict* dict = nullptr;
    EXPECT_EQ(cache.AddClassEntry(&plugin, &PluginClassId, &interfaceId, &dict), kOk);
    return dict;
  }

  RegistryCache cache;
  PluginEntry plugin{"lexiprobe.so"};
};

TEST_F(RegistryTest, EntriesAreKeptPerClassAndInterface) {
  lexiprobe::RegistryDict* load = Entry(LoadControlInterfaceId);
  lexiprobe::RegistryDict* script = Entry(ScriptInterfaceId);
  ASSERT_NE(load, nullptr);
  EXPECT_NE(load, script);
  EXPECT_EQ(Entry(LoadControlInterfaceId), load) << "the same pair gives the same entry";
  // Three requests were made, but only two different pairs.
  EXPECT_EQ(cache.entryCount(), 2u);
  EXPECT_EQ(cache.FindEntry(ScriptInterfaceId, PluginClassId), nullptr)
      << "class and interface are not interchangeable";
}

TEST_F(RegistryTest, StoresTypedValues) {
  lexiprobe::RegistryDict* dict = Entry(ScriptInterfaceId);
  const std::int32_t option = 3;
  ASSERT_EQ(dict->PutValue(kRegistryTypeInteger, &option, 0, "XtraLoadControlOptions"), kOk);
  ASSERT_EQ(dict->PutValue(kRegistryTypeText, "xtra x\n* m\n", 0, "msgTable"), kOk);
  // The five bytes are a, b, c, NUL and d, so the given size reaches past the end of the text.
  ASSERT_EQ(dict->PutValue(kRegistryTypeText, "abc\0def", 5, "sized"), kOk);
  // Under this type the size decides: the NUL in the middle is kept as data.
  ASSERT_EQ(dict->PutValue(7, "\x01\x00\x02", 3, "raw"), kOk);

  const RegistryValue* integer = cache.Find(PluginClassId, ScriptInterfaceId, "XtraLoadControlOptions");
  ASSERT_NE(integer, nullptr);
  // Compared with a plain number, so that a change to the constant's value fails here.
  EXPECT_EQ(integer->type, 3);
  EXPECT_EQ(integer->integer, 3);
  const RegistryValue* text = cache.Find(PluginClassId, ScriptInterfaceId, "msgTable");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->type, 9);
  EXPECT_EQ(text->bytes, "xtra x\n* m\n");
  EXPECT_EQ(cache.Find(PluginClassId, ScriptInterfaceId, "sized")->bytes, "abc") << "a text ends at its NUL";
  EXPECT_EQ(cache.Find(PluginClassId, ScriptInterfaceId, "raw")->bytes, std::string("\x01\x00\x02", 3));
  EXPECT_EQ(cache.Find(PluginClassId, ScriptInterfaceId, "missing"), nullptr);

  const std::int32_t replaced = 4;
  ASSERT_EQ(dict->PutValue(kRegistryTypeInteger, &replaced, 4, "XtraLoadControlOptions"), kOk);
  EXPECT_EQ(cache.Find(PluginClassId, ScriptInterfaceId, "XtraLoadControlOptions")->integer, 4);
}

TEST_F(RegistryTest, RefusesMalformedRequests) {
  lexiprobe::RegistryDict* dict = Entry(ScriptInterfaceId);
  const std::int32_t option = 3;
  // An integer's size may be 0 or 4, as the test above shows, but not 2.
  EXPECT_NE(dict->PutValue(kRegistryTypeInteger, &option, 0, nullptr), kOk);
  EXPECT_NE(dict->PutValue(kRegistryTypeInteger, nullptr, 0, "k"), kOk);
  EXPECT_NE(dict->PutValue(kRegistryTypeInteger, &option, 2, "k"), kOk);
  EXPECT_NE(dict->PutValue(kRegistryTypeText, nullptr, 0, "k"), kOk);
  EXPECT_NE(dict->PutValue(7, &option, -1, "k"), kOk);
  // Null data is accepted here because the size of 0 leaves nothing to read.
  EXPECT_EQ(dict->PutValue(7, nullptr, 0, "empty"), kOk);

  lexiprobe::RegistryDict* out = reinterpret_cast<lexiprobe::RegistryDict*>(&out);
  EXPECT_NE(cache.AddClassEntry(nullptr, &PluginClassId, &ScriptInterfaceId, &out), kOk);
  EXPECT_EQ(out, nullptr);
  EXPECT_NE(cache.AddClassEntry(&plugin, nullptr, &ScriptInterfaceId, &out), kOk);
  EXPECT_NE(cache.AddClassEntry(&plugin, &PluginClassId, &ScriptInterfaceId, nullptr), kOk);
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
