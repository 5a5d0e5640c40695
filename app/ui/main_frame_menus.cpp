// The menu bar and the toolbar. Every tool carries the id of the menu command
// it stands for, so both reach the same handler.

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "resources/resource_art.h"

namespace {

// Margin passed to SetMargins for both the horizontal and the vertical spacing around the tools.
constexpr int kToolMargin = 4;
// A vertical toolbar is given this many rows by SetRows; a horizontal one always gets a single
// row.
constexpr int kVerticalToolRows = 10;

// One menu entry: a command, or a separator (id 0).
struct MenuEntry {
  // Zero marks a separator; MakeMenu tests only this field, so a separator's label, help and check
  // flag are never read.
  int id;
  const char* label;
  const char* help;
  // True makes a wxITEM_CHECK item; BuildMenuBar sets the initial tick of these items after the
  // bar is built.
  bool check;
};

// Shared separator entry, so the menu lists in BuildMenuBar do not repeat the zero fields.
constexpr MenuEntry kSeparator = {0, nullptr, nullptr, false};

// Appends the entries in list order and returns a new menu that the caller hands to the menu bar,
// which takes ownership when it is appended; style is only used for the File menu's tear-off.
wxMenu* MakeMenu(std::initializer_list<MenuEntry> entries, long style = 0) {
  auto* menu = new wxMenu(style);
  for (const MenuEntry& entry : entries) {
    if (entry.id == 0) {
      menu->AppendSeparator();
    } else {
      // A tab in the label, as in "E&xit\tAlt-X", is read by the toolkit as the accelerator, and
      // an ampersand marks the mnemonic letter.
      menu->Append(entry.id, entry.label, entry.help, entry.check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
  }
  return menu;
}

// One tool: a command and its picture, or a separator (id 0).
struct ToolEntry {
  // Zero marks a separator, as in MenuEntry; BuildToolBar then reads neither the bitmap nor the
  // text.
  int id;
  // Resource name that LoadResourceBitmap turns into the tool's picture.
  const char* bitmap;
  // Used both as the tool's label and as its short help, since AddTool receives it twice.
  const char* shortHelp;
};

// Listed in toolbar order, left to right or top to bottom; the ids are the menu command ids, so a
// click on a tool runs the same handler as the menu item.
const ToolEntry kTools[] = {
    {ID_FILE_NEW, "newfile", "Create New Database "},
    {ID_FILE_OPEN, "open", "Open Existing Database"},
    {0, nullptr, nullptr},
    {ID_PRINT_PURCHASE, "print", "Print Purchase"},
    {ID_PRINT_PREVIEW_PURCHASE, "preview", "Print Preview Purchase"},
    {ID_PRINT_PAGE_SETUP, "page", "Page Setup"},
    {0, nullptr, nullptr},
    {ID_DB_ADD, "add", "Add Object"},
    {ID_DB_FIND, "find", "Find Object"},
    {ID_DB_DELETE, "remove", "Delete Object"},
    {ID_DB_PURCHASE_ITEM, "yes2b", "Purchase Object"},
    {0, nullptr, nullptr},
    {ID_FILE_IMPORT, "import", "Import text file"},
    {ID_FILE_EXPORT, "export", "Export to text file"},
    {0, nullptr, nullptr},
    {ID_EDIT_PREFERENCES, "config", "Edit user preferences"},
    {0, nullptr, nullptr},
    {ID_HELP_TOPICS, "help", "Online Help"},
};

}  // namespace

void MainFrame::BuildMenuBar() {
  // Without settings the labels fall back to the built-in program name and an empty maker name, so
  // the contact item then reads "Contact ".
  const wxString programName = appSettings ? appSettings->programName : wxString("Quillcart");
  const wxString makerName = appSettings ? appSettings->makerName : wxString();
  const wxString aboutLabel = "About " + programName;
  const wxString contactLabel = "Contact " + makerName;
  const wxString homeLabel = programName + " Home Page";

  wxMenu* file = MakeMenu(
      {
          {ID_FILE_NEW, "New Database", "Create a new database", false},
          {ID_FILE_OPEN, "Open Database", "Open an existing database", false},
          kSeparator,
          {ID_FILE_IMPORT, "Import", "Import a text file into the database", false},
          {ID_FILE_EXPORT, "Export", "Export the database to a text file", false},
          {ID_FILE_TEMPLATE, "Create Template", "Create an import/export text template", false},
          kSeparator,
          {ID_FILE_BACKUP, "Backup", "Create a backup copy of this database", false},
          {ID_FILE_MERGE, "Merge", "Merge an existing database with this database", false},
          kSeparator,
          {ID_FILE_COMPARE_INDEX, "Compare Index", "Compare the index file to the data file", false},
          {ID_FILE_REBUILD_INDEX, "Rebuild Index", "Rebuild a damaged index file", false},
          kSeparator,
          {ID_FILE_STATS, "Database Stats", "Display the database statistics", false},
          kSeparator,
          {ID_FILE_EXIT, "E&xit\tAlt-X", "Exit this program", false},
      },
      wxMENU_TEAROFF);
  // Menus built without a style argument get MakeMenu's default style 0, so only File can be torn
  // off.
  wxMenu* edit = MakeMenu({
      {ID_EDIT_PREFERENCES, "Pr&eferences...", "Edit user preferences", false},
  });
  // The Alt and F-key accelerators in these labels are the same keys the frame's char hook routes
  // to their commands.
  wxMenu* database = MakeMenu({
      {ID_DB_FIND, "&Find\tAlt-F", "Find an object in the database", false},
      kSeparator,
      {ID_DB_ADD, "&Add\tAlt-A", "Add an object to the database", false},
      {ID_DB_CHANGE, "&Change\tAlt-C", "Change selected table item", false},
      {ID_DB_DELETE, "&Delete\tAlt-D", "Delete selected table item", false},
      kSeparator,
      {ID_DB_PURCHASE_ITEM, "Purchase Item\tF1", "Purchase selected table item", false},
      {ID_DB_PURCHASE_ALL, "Purchase All\tF2", "Purchase all items", false},
      {ID_DB_PURCHASE_NONE, "Purchase None\tF3", "Reset purchasing list", false},
      kSeparator,
      {ID_DB_GRAND_TOTAL, "Grand Total\tF5", "View the total cost of this purchase", false},
  });
  wxMenu* print = MakeMenu({
      {ID_PRINT_PURCHASE, "Print Purchase", "Print only the items selected for purchasing", false},
      {ID_PRINT_PREVIEW_PURCHASE, "Preview Purchase",
       "Preview only the items selected for purchasing", false},
      kSeparator,
      {ID_PRINT_ALL, "Print All", "Print the database to a selected printer", false},
      {ID_PRINT_PREVIEW_ALL, "Preview All", "Preview the document before printing", false},
      kSeparator,
      {ID_PRINT_PAGE_SETUP, "Page Setup", "Setup the page options", false},
      kSeparator,
      {ID_PRINT_PRINTER_SETUP, "Printer Setup", "Setup the printer options", false},
  });
  wxMenu* view = MakeMenu({
      {ID_VIEW_ROW_LABELS, "View Row Labels", "View the database grid row labels", true},
      {ID_VIEW_COL_LABELS, "View Column Labels", "View the database grid column labels", true},
      kSeparator,
      {ID_VIEW_TOOLBAR, "View Toolbar", "Toggle the toolbar on and off", true},
      {ID_VIEW_MOVE_TOOLBAR, "Move Toolbar", "Move the toolbar", true},
      kSeparator,
      {ID_VIEW_STATUS_WINDOW, "View Status Window", "View the database status window", false},
      {ID_VIEW_CLOSE_STATUS, "Close Status Window", "Close the database status window", false},
      {ID_VIEW_SPLIT_VERTICAL, "Split Vertically", "Split window vertically", false},
      kSeparator,
      {ID_VIEW_CLEAR_STATUS, "Clear Status Window", "Clear the database status window", false},
  });
  // Built by hand rather than through MakeMenu because three labels are wxStrings assembled at run
  // time, while MenuEntry holds only const char* text.
  auto* help = new wxMenu;
  help->Append(ID_HELP_TOPICS, "Help Topics", "On-line Help");
  help->AppendSeparator();
  help->Append(ID_HELP_ABOUT, aboutLabel, "Information about this program");
  help->AppendSeparator();
  help->Append(ID_HELP_CONTACT, contactLabel, "Contact information");
  help->AppendSeparator();
  help->Append(ID_HELP_HOME_PAGE, homeLabel, "Visit this program's home page");

  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(database, "Data&base");
  bar->Append(print, "&Print");
  bar->Append(view, "&View");
  bar->Append(help, "&Help");
  SetMenuBar(bar);

  if (appSettings != nullptr) {
    // Column labels and the toolbar are ticked only for the value 1, row labels for any nonzero
    // value: a stored 2 ticks View Row Labels but leaves View Column Labels unticked.
    bar->Check(ID_VIEW_COL_LABELS, appSettings->viewColLabels == 1);
    bar->Check(ID_VIEW_ROW_LABELS, appSettings->viewRowLabels != 0);
    bar->Check(ID_VIEW_TOOLBAR, appSettings->viewToolBar == 1);
  }
  // Move Toolbar always starts unticked, whatever the stored orientation.
  bar->Check(ID_VIEW_MOVE_TOOLBAR, false);
}

// Returns at once when the frame has no toolbar, so BuildToolBar can call it unconditionally
// before creating a new one.
void MainFrame::RemoveToolBar() {
  wxToolBar* old = GetToolBar();
  if (old == nullptr) return;
  // The toolbar tells its frame it is gone as it is destroyed; detaching
  // afterwards only makes that explicit.
  delete old;
  SetToolBar(nullptr);
}

// Each call discards any current toolbar and builds a new one from kTools in the orientation the
// settings give; OnViewToolBar and OnMoveToolBar both rely on this.
void MainFrame::BuildToolBar() {
  RemoveToolBar();

  // With no settings the bar is horizontal; any stored value other than 1 gives a vertical bar.
  const bool horizontal = appSettings == nullptr || appSettings->toolBarHorizontal == 1;
  const long style =
      wxNO_BORDER | wxTB_FLAT | wxTB_DOCKABLE | (horizontal ? wxTB_HORIZONTAL : wxTB_VERTICAL);
  // CreateToolBar both creates the toolbar and attaches it to the frame, which is why
  // RemoveToolBar can later find it through GetToolBar.
  wxToolBar* toolBar = CreateToolBar(style, ID_TOOLBAR, "toolbar");
  toolBar->SetMargins(kToolMargin, kToolMargin);

  for (const ToolEntry& tool : kTools) {
    if (tool.id == 0) {
      toolBar->AddSeparator();
    } else {
      toolBar->AddTool(tool.id, tool.shortHelp, LoadResourceBitmap(tool.bitmap), tool.shortHelp);
    }
  }
  // Realize lays out the tools added above; without it they are not shown.
  toolBar->Realize();
  // Rows are set after Realize, once the tools exist: 1 row for a horizontal bar,
  // kVerticalToolRows for a vertical one.
  toolBar->SetRows(horizontal ? 1 : kVerticalToolRows);
}
