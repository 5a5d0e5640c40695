/*
 * FindItems parses the typed text with the configured wildcard, then SearchItems empties the
 * display list and walks the name index, reading every item into one shared buffer and appending
 * each match's address and name. A failed item read, a failed append or an unreadable index stops
 * the walk and comes back as readFailed, so FindItems shows the read-error message instead of "no
 * match".
 */
#include "app/ops/item_search.h"

#include <optional>

#include "app/model/shopping_item.h"
#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/ops/name_index_walk.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"

SearchResult SearchItems(ObjectDatabase* db, int field, ShoppingItem& buffer,
                         const SearchPattern& pattern, DisplayList& list) {
  list.Clear();
  SearchResult result;
  const WalkResult walk = WalkNameIndex(db, [&](const ItemKey& key) {
    if (!buffer.ReadAt(key.ObjectAddress())) {
      result.readFailed = true;
      return false;
    }
    if (!ItemMatches(key, field, buffer, pattern)) return true;
    if (!list.Append(key.ObjectAddress(), key.Name())) {
      result.readFailed = true;  // out of memory: the list would be short
      return false;
    }
    ++result.hits;
    return true;
  });
  // A kStopped walk was already flagged by the callback, so only kIndexError still needs marking
  // here.
  if (walk == WalkResult::kIndexError) result.readFailed = true;
  return result;
}

int FindItems(const std::string& typed, int field) {
  const std::optional<SearchPattern> pattern = ParseSearchText(typed, appSettings->wildcardChar);
  if (!pattern) {
    messageReporter->ShowMessage(SEARCH_BLANK_TEXT, " ", " ");
    return 0;
  }
  ShoppingItem buffer(appSettings->database);
  const SearchResult result = SearchItems(appSettings->database, field, buffer, *pattern,
                                          displayList);
  if (result.readFailed) {
    messageReporter->ShowMessage(READ_OBJECT_ERROR_TEXT, " ", " ");
    return 0;
  }
  if (result.hits == 0) {
    messageReporter->ShowMessage(SEARCH_NO_MATCH_TEXT, " ", " ");
    return 0;
  }
  return result.hits;
}
