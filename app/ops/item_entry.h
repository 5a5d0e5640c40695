// The checks and writes behind the add, change and delete commands.
//
// The dialogs and the main frame read their controls and grid cells into
// plain texts and leave the decisions to these functions, which know nothing
// of windows: what counts as a valid name, when a name is taken, and whether
// an item is gone from the database. Names are compared the way the name
// index compares them (ASCII letters folded).

#ifndef QUILLCART_APP_OPS_ITEM_ENTRY_H_
#define QUILLCART_APP_OPS_ITEM_ENTRY_H_

#include <string>

class ObjectDatabase;
class ShoppingItem;

// The message when a name is empty or white space only.
inline constexpr char INVALID_NAME_TEXT[] = "You must enter a valid name for this entry\n";
// The message for a name that is taken: ITEM_EXISTS_TEXT, the name,
// ITEM_EXISTS_TEXT2.
inline constexpr char ITEM_EXISTS_TEXT[] = "Item: ";
inline constexpr char ITEM_EXISTS_TEXT2[] = "\nalready exists in the database";
// The message for a price and quantity whose line total is not a finite number.
inline constexpr char LINE_TOTAL_TOO_LARGE_TEXT[] =
    "The price times the quantity is too large for a line total\n";

// text without the blanks, tabs and line ends at either end.
std::string TrimBlank(const std::string& text);

// text without any "$".
std::string WithoutDollar(const std::string& text);

// The six texts of an item as typed into a dialog.
struct ItemTexts {
  std::string name;
  std::string brand;
  std::string store;
  std::string price;
  std::string quantity;
  std::string purchase;  // "YES" or "NO"
};

enum class AddResult {
  kAdded,
  kBlankName,          // nothing left of the name after trimming
  kNameTaken,          // an item of that name (ignoring case) is stored
  kLineTotalTooLarge,  // price x quantity is not finite: nothing written
  kWriteFailed,        // the item could not be written
};

// Adds an item from typed texts: the name trimmed (then cut, CutItemName),
// the "$" signs dropped from the price, the other texts as typed. item must
// be bound to the database; afterwards it holds the item as stored (or, for
// kNameTaken, the cut name).
AddResult AddItemFromTexts(const ItemTexts& typed, ShoppingItem& item);

enum class RenameCheck {
  kAccepted,
  kBlankName,  // the new name is empty or white space only
  kNameTaken,  // another stored item has the new name (ignoring case)
};

// Whether an item stored as oldName may be given newName (both as they will
// be stored). A change of letter case only is no rename.
RenameCheck CheckNewName(ObjectDatabase* db, const std::string& oldName,
                         const std::string& newName);

enum class DeleteResult {
  kDeleted,
  kNotFound,  // no stored item of that name: nothing to delete
  kFailed,    // the item is stored but could not be deleted
};

// Deletes the stored item of that name (cut to 63 bytes) and its key.
DeleteResult DeleteItemNamed(ObjectDatabase* db, const std::string& name);

// DeleteItemNamed, then one line in the status window: "Deleted item: ",
// "Could not find item: " or "Could not delete item: ", the name, and for
// the last two " in the database"; each ends with "\n".
DeleteResult DeleteItemReporting(ObjectDatabase* db, const std::string& name);

#endif  // QUILLCART_APP_OPS_ITEM_ENTRY_H_
