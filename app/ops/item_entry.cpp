/*
 * Turns typed texts into a stored shopping item, checks a proposed new name for a rename, and
 * deletes an item by name with a status line. Names are trimmed of surrounding ASCII blanks before
 * use, and every '$' is removed from a price before it is parsed. AddItemFromTexts checks, in
 * order, for a blank name, a taken name, a line total that is not finite, and a failed write, so a
 * later check runs only when the earlier ones pass.
 */
#include "app/ops/item_entry.h"

#include <algorithm>

#include "app/model/grid_row_search.h"
#include "app/model/item_entry_limits.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "dblib/util/ascii.h"

// Blanks at both ends are removed: "  milk \t" gives "milk", and text made only of blanks gives
// "".
std::string TrimBlank(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && AsciiIsSpace(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && AsciiIsSpace(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

std::string WithoutDollar(const std::string& text) {
  std::string out = text;
  // Every '$' goes, wherever it stands, so "$3.50" becomes "3.50".
  out.erase(std::remove(out.begin(), out.end(), '$'), out.end());
  return out;
}

AddResult AddItemFromTexts(const ItemTexts& typed, ShoppingItem& item) {
  // The name is cut after trimming, so leading blanks take up none of the allowed length.
  const std::string name = CutItemName(TrimBlank(typed.name));
  if (name.empty()) return AddResult::kBlankName;
  item.SetName(name.c_str());
  if (item.Exists() != 0) return AddResult::kNameTaken;
  const std::string price = WithoutDollar(typed.price);
  item.SetFromText(name.c_str(), typed.brand.c_str(), typed.store.c_str(), price.c_str(),
                   typed.quantity.c_str(), typed.purchase.c_str());
  // This check comes before Store, so an item whose line total is not finite is never written.
  if (!LineTotalIsFinite(item.price, item.quantity)) return AddResult::kLineTotalTooLarge;
  if (item.Store(1) == 0) return AddResult::kWriteFailed;
  return AddResult::kAdded;
}

RenameCheck CheckNewName(ObjectDatabase* db, const std::string& oldName,
                         const std::string& newName) {
  if (TrimBlank(newName).empty()) return RenameCheck::kBlankName;
  // A name that SameItemName counts as the item's own is accepted without a lookup, since the item
  // would otherwise find itself and be refused.
  if (SameItemName(oldName, newName)) return RenameCheck::kAccepted;
  ShoppingItem other(db);
  other.SetName(newName.c_str());
  return other.Exists() != 0 ? RenameCheck::kNameTaken : RenameCheck::kAccepted;
}

DeleteResult DeleteItemNamed(ObjectDatabase* db, const std::string& name) {
  ShoppingItem item(db);
  item.SetName(name.c_str());
  // A lookup that fails because the index cannot be read is no proof that
  // the item is gone: only a clean "not found" is.
  IndexTree* tree = db != nullptr ? db->GetIndex(0) : nullptr;
  // The error is reset so that an error left by an earlier call is not taken as this lookup's.
  if (tree != nullptr) tree->SetError(DB_ERR_NONE);
  if (item.Exists() == 0) {
    const int error = tree != nullptr ? tree->GetError() : DB_ERR_NONE;
    const bool gone = error == DB_ERR_NONE || error == DB_ERR_NOT_FOUND;
    return gone ? DeleteResult::kNotFound : DeleteResult::kFailed;
  }
  // Delete returning nonzero means deleted; any other result is reported as a failure.
  return item.Delete() != 0 ? DeleteResult::kDeleted : DeleteResult::kFailed;
}

DeleteResult DeleteItemReporting(ObjectDatabase* db, const std::string& name) {
  const DeleteResult result = DeleteItemNamed(db, name);
  // The raw name bytes are converted with TextFieldToUtf8 and FromUTF8 before they go into the
  // status line.
  const wxString shown = wxString::FromUTF8(TextFieldToUtf8(name.data(), name.size()));
  switch (result) {
    case DeleteResult::kDeleted:
      Feedback().StatusText("Deleted item: " + shown + "\n");
      break;
    case DeleteResult::kNotFound:
      Feedback().StatusText("Could not find item: " + shown + " in the database" + "\n");
      break;
    case DeleteResult::kFailed:
      Feedback().StatusText("Could not delete item: " + shown + " in the database" + "\n");
      break;
  }
  return result;
}
