// Matching items against a search text: the find dialog's rules.
//
// The user types a text and picks a field (item name, brand or store). The
// text is trimmed at both ends; a blank text is no search at all. When it
// holds the wildcard character anywhere, every wildcard is dropped and the
// rest is looked for anywhere in the field ("contains"); otherwise the field
// must equal it. Both ignore ASCII letter case, as the name index does. A text
// of wildcards only leaves nothing to look for and matches no item.

#ifndef QUILLCART_APP_MODEL_ITEM_SEARCH_H_
#define QUILLCART_APP_MODEL_ITEM_SEARCH_H_

#include <optional>
#include <string>

class ItemKey;
class ShoppingItem;

// Fields a search can look at: the grid columns of the same number.
constexpr int COL_ITEM_NAME = 0;
constexpr int COL_BRAND = 1;
constexpr int COL_STORE = 2;

inline constexpr char SEARCH_BLANK_TEXT[] = "You must enter a string to search for\n";
inline constexpr char SEARCH_NO_MATCH_TEXT[] = "No matching objects were found\n";

struct SearchPattern {
  std::string text;      // without wildcards
  bool partial = false;  // "contains" rather than "equals"
};

// The pattern of a typed text; nullopt when it is blank.
std::optional<SearchPattern> ParseSearchText(const std::string& typed, char wildcard);

// Whether a field's text matches. An empty pattern text matches nothing.
bool TextMatches(const std::string& candidate, const SearchPattern& pattern);

// Whether the item matches: the name as its key holds it (field 0), or the
// brand or store of the item read at the key's address (fields 1, 2). Any
// other field matches nothing.
bool ItemMatches(const ItemKey& key, int field, const ShoppingItem& item,
                 const SearchPattern& pattern);

// The question after a search with hits (hits >= 1).
std::string FoundQuestion(int hits);

#endif  // QUILLCART_APP_MODEL_ITEM_SEARCH_H_
