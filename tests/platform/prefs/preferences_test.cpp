/*
 * Holds the in-memory store and the SQLite store to the same behaviour. A table pairs a sequence
 * of writes with the reads expected for one key, and a parameterized fixture runs each row against
 * three ways of building a store, one of which closes a database file and opens it again. The test
 * body sees just a Preferences pointer, so a single set of expectations covers all combinations. A
 * separate test fixes the order in which MemoryPreferences lists its entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "temp_dir.h"

namespace tw::platform {
namespace {

// The typed semantics every store shares, as a table of writes and the reads that follow.
// A read of nullopt expects the caller's default.
struct SemanticsCase {
  const char* name;
  std::function<void(Preferences&)> write;
  // The key that is read back, which need not be one that was written: KeysAreCaseSensitive writes
  // "Level" and reads "level".
  std::string key;
  bool has;
  // One of the three optionals is set when has is true and none when it is false; the test body
  // checks this on the row.
  std::optional<int> asInt;
  std::optional<float> asFloat;
  std::optional<std::string> asString;
};

// An empty {} in the last three columns becomes nullopt, so 0 and "" still count as stored values.
// The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit in an int.
const SemanticsCase kCases[] = {
    {"Absent", [](Preferences&) {}, "k", false, {}, {}, {}},
    {"Int", [](Preferences& p) { p.SetInt("k", 42); }, "k", true, 42, {}, {}},
    {"NegativeInt",
     [](Preferences& p) { p.SetInt("k", -2147483647 - 1); },
     "k",
     true,
     -2147483647 - 1,
     {},
     {}},
    {"Float", [](Preferences& p) { p.SetFloat("k", 0.1f); }, "k", true, {}, 0.1f, {}},
    {"String", [](Preferences& p) { p.SetString("k", "Blue Fin"); }, "k", true, {}, {}, "Blue Fin"},
    {"EmptyStringIsStored", [](Preferences& p) { p.SetString("k", ""); }, "k", true, {}, {}, ""},
    {"ZeroIntIsStored", [](Preferences& p) { p.SetInt("k", 0); }, "k", true, 0, {}, {}},
    {"IntReplacedByFloat",
     [](Preferences& p) {
       p.SetInt("k", 3);
       p.SetFloat("k", 2.5f);
     },
     "k",
     true,
     {},
     2.5f,
     {}},
    {"FloatReplacedByString",
     [](Preferences& p) {
       p.SetFloat("k", 2.5f);
       p.SetString("k", "x");
     },
     "k",
     true,
     {},
     {},
     "x"},
    {"StringReplacedByInt",
     [](Preferences& p) {
       p.SetString("k", "x");
       p.SetInt("k", 9);
     },
     "k",
     true,
     9,
     {},
     {}},
    {"Overwrite",
     [](Preferences& p) {
       p.SetInt("k", 1);
       p.SetInt("k", 2);
     },
     "k",
     true,
     2,
     {},
     {}},
    {"KeysAreCaseSensitive", [](Preferences& p) { p.SetInt("Level", 5); }, "level", false, {}, {}, {}},
    {"OtherCaseKeepsItsOwn",
     [](Preferences& p) {
       p.SetInt("Level", 5);
       p.SetInt("level", 6);
     },
     "Level",
     true,
     5,
     {},
     {}},
    {"EmptyKey", [](Preferences& p) { p.SetString("", "v"); }, "", true, {}, {}, "v"},
    {"DeleteKey",
     [](Preferences& p) {
       p.SetInt("k", 1);
       p.SetInt("j", 2);
       p.DeleteKey("k");
     },
     "k",
     false,
     {},
     {},
     {}},
    {"DeleteKeyKeepsOthers",
     [](Preferences& p) {
       p.SetInt("k", 1);
       p.SetInt("j", 2);
       p.DeleteKey("k");
     },
     "j",
     true,
     2,
     {},
     {}},
    {"DeleteAll",
     [](Preferences& p) {
       p.SetInt("k", 1);
       p.SetString("j", "s");
       p.DeleteAll();
     },
     "j",
     false,
     {},
     {},
     {}},
    {"WriteAfterDeleteAll",
     [](Preferences& p) {
       p.SetInt("k", 1);
       p.DeleteAll();
       p.SetFloat("k", 4.0f);
     },
     "k",
     true,
     {},
     4.0f,
     {}},
};

// CaseName uses the numeric values as array indexes, so a new kind must be added there in the same
// position.
enum class StoreKind { Memory, SqliteInMemory, SqliteFileReopened };

class PreferencesSemantics : public ::testing::TestWithParam<std::tuple<StoreKind, SemanticsCase>> {
 protected:
  // Runs the writes, and for the file store reads back through a fresh connection.
  std::unique_ptr<Preferences> StoreAfter(const std::function<void(Preferences&)>& write) {
    switch (std::get<0>(GetParam())) {
      case StoreKind::Memory: {
        auto p = std::make_unique<MemoryPreferences>();
        write(*p);
        return p;
      }
      case StoreKind::SqliteInMemory: {
        auto p = std::make_unique<SqlitePreferences>(":memory:");
        write(*p);
        return p;
      }
      case StoreKind::SqliteFileReopened: {
        {
          // The inner scope destroys the writer before the second store opens the path, so the
          // reads can't be answered from the writer's memory.
          SqlitePreferences writer(dir_.File("saves.db"));
          write(writer);
        }
        return std::make_unique<SqlitePreferences>(dir_.File("saves.db"));
      }
    }
    // Each enumerator returns above. A kind added without a case would end up here, and the test
    // would dereference null.
    return nullptr;
  }
  // Belongs to the fixture so that it outlives the store, which is a local of the test body and is
  // destroyed first.
  testing::TempDir dir_;
};

TEST_P(PreferencesSemantics, ReadsMatchTheLastWriteOfEachKey) {
  const SemanticsCase& c = std::get<1>(GetParam());
  std::unique_ptr<Preferences> prefs = StoreAfter(c.write);
  EXPECT_EQ(prefs->HasKey(c.key), c.has);
  // The explicit default differs from the built-in one to tell a stored zero from a missing key:
  // ZeroIntIsStored must give 0 here, Absent must give -7, and both give 0 in the call without a
  // default. A value of another type also yields the default, so the Float row expects -7 as well.
  EXPECT_EQ(prefs->GetInt(c.key, -7), c.asInt.value_or(-7));
  EXPECT_EQ(prefs->GetInt(c.key), c.asInt.value_or(0));
  EXPECT_EQ(prefs->GetFloat(c.key, -7.5f), c.asFloat.value_or(-7.5f));
  EXPECT_EQ(prefs->GetFloat(c.key), c.asFloat.value_or(0.0f));
  EXPECT_EQ(prefs->GetString(c.key, "dflt"), c.asString.value_or("dflt"));
  EXPECT_EQ(prefs->GetString(c.key), c.asString.value_or(""));
  int typesHeld = c.asInt.has_value() + c.asFloat.has_value() + c.asString.has_value();
  EXPECT_EQ(typesHeld, c.has ? 1 : 0) << "a key holds exactly one typed value";
}

// Joins kind and row into a name such as SqliteInMemory_Float. GoogleTest needs these names to be
// unique and free of spaces and punctuation, which limits what a row's name may contain.
std::string CaseName(const ::testing::TestParamInfo<PreferencesSemantics::ParamType>& info) {
  const char* kinds[] = {"Memory", "SqliteInMemory", "SqliteFileReopened"};
  return std::string(kinds[static_cast<int>(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesSemantics,
                         ::testing::Combine(::testing::Values(StoreKind::Memory, StoreKind::SqliteInMemory,
                                                              StoreKind::SqliteFileReopened),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

// Upper case sorts first because 'B' is 0x42 and 'a' is 0x61, and "a" comes before "a1" as its
// prefix. The insertion order is different, so a store that merely kept it would fail.
TEST(MemoryPreferences, EntriesAreSortedByKeyInByteOrder) {
  MemoryPreferences p;
  p.SetInt("b", 1);
  p.SetString("B", "x");
  p.SetFloat("a", 1.5f);
  p.SetInt("a1", 2);
  std::vector<std::string> keys;
  for (const PrefEntry& e : p.Entries()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "a1", "b"}));
  EXPECT_EQ(p.Entries()[0].Type(), PrefType::String);
  EXPECT_EQ(p.Entries()[1].Type(), PrefType::Float);
}

}  // namespace
}  // namespace tw::platform
