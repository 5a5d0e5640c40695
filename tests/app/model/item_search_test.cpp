// The find dialog's matching rules, without a database.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/model/item_key.h"
#include "app/model/item_search.h"
#include "app/model/shopping_item.h"

namespace {

// One row of the parse table: the typed text, whether it counts as blank (no pattern at all), and
// the expected pattern text and partial flag.
struct ParseCase {
  const char* typed;
  bool blank;
  const char* text;
  bool partial;
};

TEST(ParseSearchTextTest, TrimsAndDropsEveryWildcard) {
  const ParseCase cases[] = {
      {"", true, "", false},
      {" \t\r\n", true, "", false},
      {"  bread \n", false, "bread", false},
      {"*", false, "", true},
      {"**", false, "", true},
      {" l* ", false, "l", true},
      {"*L", false, "L", true},
      {"mi*lk", false, "milk", true},
      {"m*k", false, "mk", true},
      {"a * b", false, "a  b", true},  // inner blanks stay
  };
  // Blanks are trimmed from both ends and every wildcard is removed, wherever it stands. A text
  // made only of wildcards gives an empty but partial pattern, not a blank one.
  for (const ParseCase& c : cases) {
    const std::optional<SearchPattern> p = ParseSearchText(c.typed, '*');
    // ASSERT ends the test on a mismatch, so no later line dereferences an absent pattern.
    ASSERT_EQ(c.blank, !p.has_value()) << '"' << c.typed << '"';
    if (!p) continue;
    EXPECT_EQ(c.text, p->text) << '"' << c.typed << '"';
    EXPECT_EQ(c.partial, p->partial) << '"' << c.typed << '"';
  }
}

TEST(ParseSearchTextTest, UsesTheGivenWildcard) {
  // The wildcard is a parameter: with '?', the '*' stays as an ordinary character.
  const std::optional<SearchPattern> p = ParseSearchText("a*b?", '?');
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ("a*b", p->text);
  EXPECT_TRUE(p->partial);
}

struct MatchCase {
  const char* candidate;
  const char* text;
  bool partial;
  bool matches;
};

TEST(TextMatchesTest, WholeOrContainedIgnoringCase) {
  const MatchCase cases[] = {
      {"Bread", "bread", false, true},   {"Bread", "BREAD", false, true},
      {"Bread", "brea", false, false},   {"Bread", "Breads", false, false},
      {"Bread", "rea", true, true},      {"Bread", "READ", true, true},
      {"Bread", "dB", true, false},      {"Bread", "", true, false},
      {"", "", false, false},            {"Oat Milk", "t m", true, true},
      {"Café", "CAFÉ", false, false},  // only ASCII letters fold
      {"Café", "café", false, true},
  };
  // Without the partial flag the whole candidate must equal the text; with it, containment is
  // enough. An empty text never matches, even an empty candidate. Only ASCII letters fold, so "é"
  // and "É" differ.
  for (const MatchCase& c : cases) {
    EXPECT_EQ(c.matches, TextMatches(c.candidate, SearchPattern{c.text, c.partial}))
        << c.candidate << " / " << c.text << " / " << c.partial;
  }
}

// The name column is matched against the key's name, not the item's. Brand and store come from the
// item itself. A column outside the three known ones, such as 3 or -1, matches nothing.
TEST(ItemMatchesTest, NameComesFromTheKeyBrandAndStoreFromTheItem) {
  ShoppingItem item;
  item.SetName("Stale");  // the buffer's name is not what is searched
  item.SetBrand("Dairy Gold");
  item.SetStore("Mall Mart");
  const ItemKey key("Milk", 48, 1024);
  const SearchPattern milk{"milk", false};
  EXPECT_TRUE(ItemMatches(key, COL_ITEM_NAME, item, milk));
  EXPECT_FALSE(ItemMatches(key, COL_ITEM_NAME, item, SearchPattern{"stale", false}));
  EXPECT_TRUE(ItemMatches(key, COL_BRAND, item, SearchPattern{"gold", true}));
  EXPECT_FALSE(ItemMatches(key, COL_BRAND, item, SearchPattern{"mall", true}));
  EXPECT_TRUE(ItemMatches(key, COL_STORE, item, SearchPattern{"mall mart", false}));
  EXPECT_FALSE(ItemMatches(key, 3, item, SearchPattern{"m", true}));
  EXPECT_FALSE(ItemMatches(key, -1, item, SearchPattern{"m", true}));
}

TEST(ItemMatchesTest, AKeyNameWithoutTerminatorIsReadWithinItsField) {
  ItemKey key;
  for (char& c : key.keyData.name) c = 'a';  // 64 bytes, no NUL
  const ShoppingItem item;
  // The 64-byte name with no NUL is read as exactly 64 bytes. A whole match against 64 'A's
  // succeeds, while a 65-byte text cannot be contained in it.
  EXPECT_TRUE(ItemMatches(key, COL_ITEM_NAME, item, SearchPattern{std::string(64, 'A'), false}));
  EXPECT_FALSE(ItemMatches(key, COL_ITEM_NAME, item, SearchPattern{std::string(65, 'a'), true}));
}

TEST(FoundQuestionTest, SingularAndPlural) {
  // The singular question ends without a newline; the plural one ends with "\n".
  EXPECT_EQ("Found 1 matching object\nDisplay the object?", FoundQuestion(1));
  EXPECT_EQ("Found 2 matching objects\nDisplay the objects?\n", FoundQuestion(2));
  EXPECT_EQ("Found 1000 matching objects\nDisplay the objects?\n", FoundQuestion(1000));
}

}  // namespace
