// MainFrame is the program's one top-level window. It owns the menu bar and
// the toolbar through which every command arrives, a two-field status bar
// (data file name, database title), and a splitter whose panes are the item
// grid and the status window, a read-only text to which commands append their
// results. The dialogs are built once by the constructor and afterwards only
// shown and hidden.
//
// The grid is a plain wxGrid with the toolkit's string table: every cell is
// text and there is no model beside it. A row is identified only by the item
// name in its column 0; rows whose column 0 is empty are placeholders. The
// frame keeps the grid in step with the database through the row operations
// below, which the commands use.
//
// The frame's handlers are split by concern over several files:
//   main_frame.cpp          construction, destruction, event table, closing
//   main_frame_menus.cpp    menu bar and toolbar
//   main_frame_view.cpp     View menu
//   main_frame_help.cpp     Help menu and About
//   main_frame_keys.cpp     keyboard shortcuts routed past the focused window
//   main_frame_dialogs.cpp  the dialogs the frame builds and destroys
//   main_frame_edit.cpp     Add, Change, Delete and what the double clicks open
//   main_frame_purchase.cpp purchase marking and totals
//   main_frame_index.cpp    Compare Index, Rebuild Index, Database Stats
//   main_frame_print.cpp    Print menu: print, preview, page and printer setup
//   main_frame_text.cpp     Import, Export and Create Template
//   main_frame_preferences.cpp  Edit > Preferences
//   main_frame_merge.cpp    File > Merge
//   main_frame_backup.cpp   File > Backup
//   main_frame_find.cpp     Find (the find and display dialogs do the work)
//   grid_view.cpp           building the grid and its row operations
//   grid_load.cpp           loading every item with progress and cancel
//   grid_events.cpp         cell edits, clicks, column rename and resize
//   frame_feedback.cpp      the progress, status text and questions of long
//                           operations (OperationFeedback)
// New and Open Database live with the start-up code (main_frame_database.cpp).

#ifndef QUILLCART_APP_UI_MAIN_FRAME_H_
#define QUILLCART_APP_UI_MAIN_FRAME_H_

#include <memory>
#include <string>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/string.h>

#include "app/ui/command_ids.h"

class wxGrid;
class wxGridEvent;
class wxGridSizeEvent;
class wxGridRangeSelectEvent;
class wxGridEditorCreatedEvent;
class wxTextCtrl;
class wxToolBar;

class AddItemDialog;
class ChangeItemDialog;
class DisplayListDialog;
class EventWindow;
class FindItemDialog;
class FrameFeedback;
class FrameSplitter;
class PageSetupDialog;
class PreferencesDialog;
class ShoppingItem;

// Rows of a grid built for a database without items: enough to fill the
// window, each a placeholder that a double click turns into a new item.
constexpr int GRID_PLACEHOLDER_ROWS = 20;
// Pause at the end of a complete load, so the last progress lines can be read.
constexpr int LOAD_END_PAUSE_MS = 1000;

class MainFrame : public wxFrame {
 public:
  MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
            const wxSize& size, long style);
  ~MainFrame() override;

  void BuildStatusWindow();
  void BuildToolBar();

  // Grid (grid_view.cpp, grid_load.cpp).
  // Creates and sets up the grid; returns the number of keys in the name
  // index (0 without a database).
  int BuildGrid();
  // Line colour, column-label height and alignment, headings and widths.
  void SetUpColumns();
  // Fills rows 0 .. count - 1 in name order, with the event window showing
  // progress and offering Cancel.
  void LoadAllItems(int count);
  // Empties the grid whole: the rows of another list go, and the grid has
  // the rows a start on the open database builds (placeholders when it has
  // no items). Shows the grid.
  void ClearGrid();
  void ShowGrid();
  // Empties the grid and loads every item of the open database again.
  void ReloadGrid();
  // Writes the item's seven cells and their attributes into the row. Row -1
  // means the remembered row: found by its remembered name when that is in
  // the grid, else currentRow.
  void FillItemRow(const ShoppingItem& item, int row);
  // The row at which an item whose key is already in the name index belongs.
  int FindInsertRow(const ShoppingItem& item);
  // Inserts a row at FindInsertRow and fills it.
  void InsertItemRow(const ShoppingItem& item);
  // The first row whose stored name is the item's name ignoring case, or -1.
  int FindItemRow(const ShoppingItem& item);
  // Deletes the row (-1: the remembered row, as FillItemRow), inserts the
  // item again at its sorted place, and remembers that row number again.
  void ReplaceItemRow(const ShoppingItem& item, int row);
  // Sets the row's seven cells to empty text (-1: the remembered row).
  void ClearRow(int row);
  // Remembers the grid cursor and its row's name.
  void SyncCursor();

  // Column-0 text of a row; empty for a row outside the grid.
  wxString ItemNameAt(int row) const;
  // The stored name bytes of the row's item: what finds it in the database
  // (its shown text may not turn back into the same bytes).
  std::string StoredNameAt(int row) const;
  // The stored name of the item Change, Purchase Item and Delete work on
  // without a selection: StoredNameAt of the remembered row (currentName),
  // currentRow while it still shows that name, else the row found by name.
  // When no name is remembered (nothing was clicked since the list was
  // loaded into an empty grid), the row the grid cursor shows is remembered
  // first (SyncCursor); empty when that row holds no item.
  std::string CommandItemName();
  // Appends text to the status window.
  void AppendStatus(const wxString& text);

  // Members other parts of the program use.
  FrameSplitter* splitter = nullptr;
  wxGrid* grid = nullptr;
  int currentRow = 0;
  int currentCol = 0;
  wxString currentName;
  wxTextCtrl* statusWindow = nullptr;
  AddItemDialog* addDialog = nullptr;
  EventWindow* eventWindow = nullptr;
  ChangeItemDialog* changeDialog = nullptr;
  DisplayListDialog* displayDialog = nullptr;
  PreferencesDialog* preferencesDialog = nullptr;
  FindItemDialog* findDialog = nullptr;
  PageSetupDialog* pageSetupDialog = nullptr;
  std::unique_ptr<wxFont> statusFont;
  std::unique_ptr<wxColour> gridLineColour;
  std::unique_ptr<wxColour> lineTotalColour;
  // What long operations report through while the frame exists.
  std::unique_ptr<FrameFeedback> feedback;

  // File menu: start-up code (main_frame_database.cpp).
  void OnNewDatabase(wxCommandEvent& event);
  void OnOpenDatabase(wxCommandEvent& event);

  // File menu: text exchange (main_frame_text.cpp).
  void OnImport(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnCreateTemplate(wxCommandEvent& event);

  // File menu: merge, backup (main_frame_merge.cpp, main_frame_backup.cpp)
  // and the index tools (main_frame_index.cpp).
  void OnBackup(wxCommandEvent& event);
  void OnMerge(wxCommandEvent& event);
  void OnCompareIndex(wxCommandEvent& event);
  void OnRebuildIndex(wxCommandEvent& event);
  void OnDatabaseStats(wxCommandEvent& event);
  // Edit > Preferences (main_frame_preferences.cpp).
  void OnPreferences(wxCommandEvent& event);
  // Database menu: Find (main_frame_find.cpp), editing (main_frame_edit.cpp)
  // and purchases (main_frame_purchase.cpp).
  void OnFind(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnChange(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnPurchaseItem(wxCommandEvent& event);
  void OnPurchaseAll(wxCommandEvent& event);
  void OnPurchaseNone(wxCommandEvent& event);
  void OnGrandTotal(wxCommandEvent& event);

  // Print menu (main_frame_print.cpp).
  void OnPrintPurchase(wxCommandEvent& event);
  void OnPreviewPurchase(wxCommandEvent& event);
  void OnPrintAll(wxCommandEvent& event);
  void OnPreviewAll(wxCommandEvent& event);
  void OnPageSetup(wxCommandEvent& event);
  void OnPrinterSetup(wxCommandEvent& event);
  // 1 when the print data's paper is one the page setup offers; else says so.
  int CheckPaperSize();
  // Print or preview the list that printSettings names (print_commands.h).
  void PrintItems();
  void PreviewItems();

  // File > Exit, closing, size.
  void OnExit(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnSize(wxSizeEvent& event);

  // View menu (main_frame_view.cpp).
  void OnViewRowLabels(wxCommandEvent& event);
  void OnViewColLabels(wxCommandEvent& event);
  void OnViewToolBar(wxCommandEvent& event);
  void OnMoveToolBar(wxCommandEvent& event);
  void OnViewStatusWindow(wxCommandEvent& event);
  void OnSplitVertically(wxCommandEvent& event);
  void OnCloseStatusWindow(wxCommandEvent& event);
  void OnClearStatusWindow(wxCommandEvent& event);
  void OnUpdateViewStatusWindow(wxUpdateUIEvent& event);
  void OnUpdateSplitVertically(wxUpdateUIEvent& event);
  void OnUpdateCloseStatusWindow(wxUpdateUIEvent& event);

  // Help menu (main_frame_help.cpp).
  void OnHelpTopics(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnContact(wxCommandEvent& event);
  void OnHomePage(wxCommandEvent& event);

  // Keyboard shortcuts (main_frame_keys.cpp).
  void OnCharHook(wxKeyEvent& event);

  // Grid events (grid_events.cpp).
  void OnCellChange(wxGridEvent& event);
  void OnCellChanging(wxGridEvent& event);
  void OnEditorShown(wxGridEvent& event);
  void OnCellLeftClick(wxGridEvent& event);
  void OnCellRightClick(wxGridEvent& event);
  void OnCellLeftDClick(wxGridEvent& event);
  void OnCellRightDClick(wxGridEvent& event);
  void OnLabelLeftClick(wxGridEvent& event);
  void OnLabelRightClick(wxGridEvent& event);
  void OnSelectCell(wxGridEvent& event);
  void OnRangeSelect(wxGridRangeSelectEvent& event);
  void OnRowSize(wxGridSizeEvent& event);
  void OnColSize(wxGridSizeEvent& event);

 private:
  void BuildMenuBar();
  void RemoveToolBar();
  // The dialogs that exist so far (main_frame_dialogs.cpp).
  void BuildDialogs();
  void DestroyDialogs();
  // What the double clicks open (main_frame_edit.cpp).
  void ShowAddItemDialog();
  void ShowChangeItemDialog(ShoppingItem& item);
  // Status bar: data file name and database title.
  void ShowStatusFields();
  // Headings and widths of the open database's column layout.
  void ApplyColumnLayout();
  // Puts the split back with the status window, as View Status Window and
  // Split Vertically do.
  void ResplitStatusWindow(bool vertical);
  // Row -1 resolved as the row operations describe.
  int ResolveRow(int row) const;
  // The first row whose shown name is the same item name, or -1.
  int RowOfName(const wxString& name) const;
  // The first row whose stored name bytes are the same item name, or -1.
  int RowOfStoredName(const std::string& name) const;
  // Remembers a grid position and its row's name.
  void RememberCell(int row, int col);
  // Index slot 0's key count; 0 without a database.
  int IndexKeyCount() const;
  // Writes a settings key when program settings are remembered; a failed
  // write is reported in the status window.
  void RememberSetting(const char* key, bool value);

  wxDECLARE_EVENT_TABLE();
};

// The program's main frame; null before it is built and after it is gone.
extern MainFrame* mainFrame;

// The three banner lines of the status window and the About box; empty
// before the settings exist.
wxString ProgramBanner();

#endif  // QUILLCART_APP_UI_MAIN_FRAME_H_
