// ItemGridTable: the item grid's cell texts, plus the stored name of the item
// each row shows.
//
// A name is shown as text, and names written by other programs may hold
// bytes that are not UTF-8 (shown as Latin-1 characters); turning the shown
// text back into UTF-8 would give other bytes than the stored ones, and the
// item would never be found. So each row keeps its item's name bytes beside
// its cells, and the table moves them with the row whenever rows are
// inserted, appended or deleted. Writing a row's name cell forgets the stored
// bytes until they are set again (FillItemRow sets them after the text).

#ifndef QUILLCART_APP_UI_ITEM_GRID_TABLE_H_
#define QUILLCART_APP_UI_ITEM_GRID_TABLE_H_

#include <wx/grid.h>

#include <string>
#include <vector>

class ItemGridTable : public wxGridStringTable {
 public:
  ItemGridTable(int rows, int cols);

  // The stored name bytes of row's item; "" for a row that shows none.
  const std::string& StoredName(int row) const;
  void SetStoredName(int row, const std::string& name);

  void SetValue(int row, int col, const wxString& value) override;
  void Clear() override;
  bool InsertRows(size_t pos, size_t numRows) override;
  bool AppendRows(size_t numRows) override;
  bool DeleteRows(size_t pos, size_t numRows) override;

 private:
  std::vector<std::string> storedNames_;
};

#endif  // QUILLCART_APP_UI_ITEM_GRID_TABLE_H_
