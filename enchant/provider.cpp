// The provider enchant loads (init_enchant_provider): lexiprobe's installed
// and the user's dictionaries by name, each opened with the user's personal
// list for it, through the C library.
#include <enchant-provider.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <string>

#include "enchant/glib_list.h"
#include "enchant/provider_dictionary.h"
#include "lexiprobe.h"

namespace lexiprobe::enchant {

namespace {

void Dispose(EnchantProvider* me) { g_free(me); }

// A dictionary's name: enchant's tags are never paths, and a path (with a
// slash, or ending .lpd) would open any file.
bool IsName(const char* tag) {
  return tag != nullptr && *tag != '\0' && std::string(tag).find_first_of("/\\.") == std::string::npos;
}

EnchantDict* RequestDictionary(EnchantProvider* me, const char* const tag) {
  if (!IsName(tag) || !lexiprobe_dictionary_exists(tag)) return nullptr;
  // Words added go into the user's list for this dictionary, the one
  // lexiprobe -p takes; its folder is made when it is not there yet.
  char* list = lexiprobe_personal_list_path(tag);
  if (list != nullptr) {
    gchar* folder = g_path_get_dirname(list);
    g_mkdir_with_parents(folder, 0700);
    g_free(folder);
  }
  lexiprobe_checker* checker = nullptr;
  const int status = lexiprobe_open(&tag, 1, list, &checker);
  std::free(list);
  if (status != LEXIPROBE_OK) {
    enchant_provider_set_error(me, lexiprobe_last_error());
    return nullptr;
  }
  return NewDictionary(checker);
}

void DisposeDictionaryOf(EnchantProvider*, EnchantDict* dictionary) { DisposeDictionary(dictionary); }

int DictionaryExists(EnchantProvider*, const char* const tag) {
  return IsName(tag) && lexiprobe_dictionary_exists(tag);
}

const char* Identify(EnchantProvider*) { return "lexiprobe"; }

const char* Describe(EnchantProvider*) { return "lexiprobe Provider"; }

char** ListDictionaries(EnchantProvider*, size_t* count) {
  char** names = nullptr;
  size_t n = 0;
  if (lexiprobe_list_dictionaries(&names, &n) != LEXIPROBE_OK) n = 0;
  return ToGlibList(names, n, count);
}

}  // namespace

}  // namespace lexiprobe::enchant

extern "C" EnchantProvider* init_enchant_provider(void) {
  using namespace lexiprobe::enchant;
  EnchantProvider* provider = g_new0(EnchantProvider, 1);
  provider->dispose = Dispose;
  provider->request_dict = RequestDictionary;
  provider->dispose_dict = DisposeDictionaryOf;
  provider->dictionary_exists = DictionaryExists;
  provider->identify = Identify;
  provider->describe = Describe;
  provider->list_dicts = ListDictionaries;
  return provider;
}
