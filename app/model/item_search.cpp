/*
 * Applies the find dialog's rules. ParseSearchText turns the typed text into a SearchPattern once.
 * ItemMatches then takes each key with the item read at its address, picks the field's text and
 * leaves the equals-or-contains test to TextMatches. FoundQuestion words the answer for a nonzero
 * hit count.
 */
#include "app/model/item_search.h"

#include <algorithm>

#include "app/model/item_key.h"
#include "app/model/number_text.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "dblib/util/ascii.h"
#include "dblib/util/string_routines.h"

std::optional<SearchPattern> ParseSearchText(const std::string& typed, char wildcard) {
  size_t end = typed.size();
  while (end > 0 && AsciiIsSpace(typed[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && AsciiIsSpace(typed[begin])) ++begin;
  if (begin == end) return std::nullopt;

  SearchPattern pattern;
  pattern.text = typed.substr(begin, end - begin);
  // std::remove packs the non-wildcard characters to the front and returns their new end, which
  // differs from end() only if a wildcard was found; with '*' as the wildcard, "*milk*" becomes
  // "milk" with partial set.
  const auto wild = std::remove(pattern.text.begin(), pattern.text.end(), wildcard);
  pattern.partial = wild != pattern.text.end();
  pattern.text.erase(wild, pattern.text.end());
  return pattern;
}

bool TextMatches(const std::string& candidate, const SearchPattern& pattern) {
  if (pattern.text.empty()) return false;
  if (pattern.partial) return FindSubstringNoCase(candidate.c_str(), pattern.text.c_str(), 0) != -1;
  return CompareNoCase(candidate.c_str(), pattern.text.c_str()) == 0;
}

bool ItemMatches(const ItemKey& key, int field, const ShoppingItem& item,
                 const SearchPattern& pattern) {
  switch (field) {
    case COL_ITEM_NAME:
      // The name comes from the index key, not from the item.
      return TextMatches(TextFieldToUtf8(key.keyData.name, sizeof key.keyData.name), pattern);
    case COL_BRAND:
      return TextMatches(TextFieldToUtf8(item.brand, sizeof item.brand), pattern);
    case COL_STORE:
      return TextMatches(TextFieldToUtf8(item.store, sizeof item.store), pattern);
    default:
      return false;
  }
}

std::string FoundQuestion(int hits) {
  const std::string count = FormatInteger(hits);
  if (hits == 1) return "Found " + count + " matching object\nDisplay the object?";
  return "Found " + count + " matching objects\nDisplay the objects?\n";
}
