/*
 * Builds the main frame in a fixed order: menu bar, status bar, splitter, colours and font,
 * dialogs, status window, feedback, grid, then saved geometry, the split and the toolbar, and
 * finally loads every item. The destructor saves the geometry under the same settings that
 * restored it, deletes the settings object (which closes the database) and uninstalls the frame's
 * feedback. Closing is held back while a long operation runs and done again once it ends.
 * ProgramBanner turns the settings into the banner lines shown in the status window.
 */
#include "app/ui/main_frame.h"

#include <wx/grid.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/model/banner.h"
#include "app/ops/display_list.h"
#include "app/ops/settings_write.h"
#include "app/state/app_settings.h"
#include "app/state/long_operation.h"
#include "app/ui/event_window.h"
#include "app/ui/frame_feedback.h"
#include "app/ui/frame_splitter.h"
#include "app/ui/ui_text.h"
#include "resources/resource_art.h"

// The destructor clears this only while it still points at the frame being destroyed.
MainFrame* mainFrame = nullptr;

namespace {

// Field 0 holds the data file name and field 1 the database title, as ShowStatusFields writes
// them.
constexpr int kStatusFieldCount = 2;
constexpr int kStatusWindowSide = 400;
constexpr int kStatusFontPoints = 10;

// Copies the settings' banner fields, converting each text to UTF-8 for BannerText.
BannerFacts FactsOf(const AppSettings& settings) {
  BannerFacts facts;
  facts.programName = Utf8Of(settings.programName);
  facts.programVersion = Utf8Of(settings.programVersion);
  facts.platformName = Utf8Of(settings.platformName);
  facts.copyrightYear = settings.copyrightYear;
  facts.makerName = Utf8Of(settings.makerName);
  return facts;
}

}  // namespace

wxString ProgramBanner() {
  // Without settings there is nothing to show, so the banner is empty.
  if (appSettings == nullptr) return wxString();
  return FromUtf8(BannerText(FactsOf(*appSettings)));
}

// EVT_CHAR_HOOK lets OnCharHook see each key before the focused child does.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_SIZE(MainFrame::OnSize)
  EVT_CLOSE(MainFrame::OnCloseWindow)
  EVT_CHAR_HOOK(MainFrame::OnCharHook)

  EVT_MENU(ID_FILE_NEW, MainFrame::OnNewDatabase)
  EVT_MENU(ID_FILE_OPEN, MainFrame::OnOpenDatabase)
  EVT_MENU(ID_FILE_IMPORT, MainFrame::OnImport)
  EVT_MENU(ID_FILE_EXPORT, MainFrame::OnExport)
  EVT_MENU(ID_FILE_TEMPLATE, MainFrame::OnCreateTemplate)
  EVT_MENU(ID_FILE_BACKUP, MainFrame::OnBackup)
  EVT_MENU(ID_FILE_MERGE, MainFrame::OnMerge)
  EVT_MENU(ID_FILE_COMPARE_INDEX, MainFrame::OnCompareIndex)
  EVT_MENU(ID_FILE_REBUILD_INDEX, MainFrame::OnRebuildIndex)
  EVT_MENU(ID_FILE_STATS, MainFrame::OnDatabaseStats)
  EVT_MENU(ID_FILE_EXIT, MainFrame::OnExit)
  EVT_MENU(ID_EDIT_PREFERENCES, MainFrame::OnPreferences)
  EVT_MENU(ID_DB_FIND, MainFrame::OnFind)
  EVT_MENU(ID_DB_ADD, MainFrame::OnAdd)
  EVT_MENU(ID_DB_CHANGE, MainFrame::OnChange)
  EVT_MENU(ID_DB_DELETE, MainFrame::OnDelete)
  EVT_MENU(ID_DB_PURCHASE_ITEM, MainFrame::OnPurchaseItem)
  EVT_MENU(ID_DB_PURCHASE_ALL, MainFrame::OnPurchaseAll)
  EVT_MENU(ID_DB_PURCHASE_NONE, MainFrame::OnPurchaseNone)
  EVT_MENU(ID_DB_GRAND_TOTAL, MainFrame::OnGrandTotal)
  EVT_MENU(ID_PRINT_PURCHASE, MainFrame::OnPrintPurchase)
  EVT_MENU(ID_PRINT_PREVIEW_PURCHASE, MainFrame::OnPreviewPurchase)
  EVT_MENU(ID_PRINT_ALL, MainFrame::OnPrintAll)
  EVT_MENU(ID_PRINT_PREVIEW_ALL, MainFrame::OnPreviewAll)
  EVT_MENU(ID_PRINT_PAGE_SETUP, MainFrame::OnPageSetup)
  EVT_MENU(ID_PRINT_PRINTER_SETUP, MainFrame::OnPrinterSetup)
  EVT_MENU(ID_VIEW_ROW_LABELS, MainFrame::OnViewRowLabels)
  EVT_MENU(ID_VIEW_COL_LABELS, MainFrame::OnViewColLabels)
  EVT_MENU(ID_VIEW_TOOLBAR, MainFrame::OnViewToolBar)
  EVT_MENU(ID_VIEW_MOVE_TOOLBAR, MainFrame::OnMoveToolBar)
  EVT_MENU(ID_VIEW_STATUS_WINDOW, MainFrame::OnViewStatusWindow)
  EVT_MENU(ID_VIEW_CLOSE_STATUS, MainFrame::OnCloseStatusWindow)
  EVT_MENU(ID_VIEW_SPLIT_VERTICAL, MainFrame::OnSplitVertically)
  EVT_MENU(ID_VIEW_CLEAR_STATUS, MainFrame::OnClearStatusWindow)
  EVT_MENU(ID_HELP_TOPICS, MainFrame::OnHelpTopics)
  EVT_MENU(ID_HELP_ABOUT, MainFrame::OnAbout)
  EVT_MENU(ID_HELP_CONTACT, MainFrame::OnContact)
  EVT_MENU(ID_HELP_HOME_PAGE, MainFrame::OnHomePage)

  EVT_UPDATE_UI(ID_VIEW_STATUS_WINDOW, MainFrame::OnUpdateViewStatusWindow)
  EVT_UPDATE_UI(ID_VIEW_SPLIT_VERTICAL, MainFrame::OnUpdateSplitVertically)
  EVT_UPDATE_UI(ID_VIEW_CLOSE_STATUS, MainFrame::OnUpdateCloseStatusWindow)

  EVT_GRID_CELL_CHANGED(MainFrame::OnCellChange)
  EVT_GRID_CELL_CHANGING(MainFrame::OnCellChanging)
  EVT_GRID_EDITOR_SHOWN(MainFrame::OnEditorShown)
  EVT_GRID_CELL_LEFT_CLICK(MainFrame::OnCellLeftClick)
  EVT_GRID_CELL_RIGHT_CLICK(MainFrame::OnCellRightClick)
  EVT_GRID_CELL_LEFT_DCLICK(MainFrame::OnCellLeftDClick)
  EVT_GRID_CELL_RIGHT_DCLICK(MainFrame::OnCellRightDClick)
  EVT_GRID_LABEL_LEFT_CLICK(MainFrame::OnLabelLeftClick)
  EVT_GRID_LABEL_RIGHT_CLICK(MainFrame::OnLabelRightClick)
  EVT_GRID_SELECT_CELL(MainFrame::OnSelectCell)
  EVT_GRID_RANGE_SELECTED(MainFrame::OnRangeSelect)
  EVT_GRID_ROW_SIZE(MainFrame::OnRowSize)
  EVT_GRID_COL_SIZE(MainFrame::OnColSize)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame") {
  SetIcons(LoadResourceIcon("wxshell"));

  BuildMenuBar();

  CreateStatusBar(kStatusFieldCount, wxST_SIZEGRIP, 0, "status_line");
  ShowStatusFields();

  // The splitter must exist before BuildStatusWindow, which creates the status window as its
  // child.
  splitter = new FrameSplitter(this, ID_SPLITTER, wxDefaultPosition, wxDefaultSize, wxSP_3D,
                               "splitterWindow");

  gridLineColour = std::make_unique<wxColour>(0, 0, 0);
  lineTotalColour = std::make_unique<wxColour>(105, 105, 105);
  // The status font must exist before BuildStatusWindow, which dereferences it.
  statusFont = std::make_unique<wxFont>(wxFontInfo(kStatusFontPoints).Family(wxFONTFAMILY_SWISS));

  BuildDialogs();
  BuildStatusWindow();
  feedback = std::make_unique<FrameFeedback>(this);
  // The frame owns the feedback object; the destructor uninstalls it only while it is still the
  // one installed.
  InstallFeedback(feedback.get());
  // The index key count is kept so the items are loaded last, after the frame's geometry, split
  // and toolbar are set.
  const int itemCount = BuildGrid();

  // Geometry is restored only when both settings equal 1, the same condition under which the
  // destructor saves it.
  const bool restoreGeometry = appSettings != nullptr &&
                               appSettings->rememberProgramSettings == 1 &&
                               appSettings->rememberFrameSize == 1;
  if (restoreGeometry) Move(appSettings->frameX, appSettings->frameY);

  // Without settings the sash starts at 0.
  const int sash = appSettings != nullptr ? appSettings->splitterPosition : 0;
  splitter->SplitHorizontally(grid, statusWindow, sash);
  // The split is made first so both windows are panes of the splitter; Unsplit then hides the
  // status window, leaving only the grid shown.
  if (appSettings != nullptr && appSettings->viewStatusWindow == 0) splitter->Unsplit();

  if (appSettings != nullptr && appSettings->viewToolBar == 1) BuildToolBar();
  // The client size is the one saved at exit, which excludes the toolbar:
  // set it once the toolbar is there, or every start would shrink it.
  if (restoreGeometry) SetClientSize(appSettings->frameWidth, appSettings->frameHeight);

  LoadAllItems(itemCount);
}

MainFrame::~MainFrame() {
  if (appSettings != nullptr) {
    // The client size is saved rather than the frame size, matching the SetClientSize call that
    // restores it after the toolbar is built.
    if (appSettings->rememberProgramSettings == 1 && appSettings->rememberFrameSize == 1) {
      const wxSize client = GetClientSize();
      const wxPoint position = GetPosition();
      appSettings->WriteSettingInt("MainFrameWidth", client.GetWidth());
      appSettings->WriteSettingInt("MainFrameHeight", client.GetHeight());
      appSettings->WriteSettingInt("MainFrameXPosition", position.x);
      appSettings->WriteSettingInt("MainFrameYPosition", position.y);
      appSettings->WriteSettingInt("SplitterPosition", splitter->GetSashPosition());
    }
    // Closes the database: data file first, then the index files.
    delete appSettings;
    // Cleared so that later code, such as ShowStatusFields and RememberSetting, sees no settings
    // and does nothing.
    appSettings = nullptr;
  }
  displayList.Clear();
  // Another feedback object installed since then is left in place.
  if (&Feedback() == feedback.get()) InstallFeedback(nullptr);
  if (mainFrame == this) mainFrame = nullptr;
}

void MainFrame::BuildStatusWindow() {
  // The status window is a child of the splitter, which makes it the splitter's second pane.
  statusWindow = new wxTextCtrl(splitter, ID_STATUS_WINDOW, wxEmptyString, wxPoint(0, 0),
                                wxSize(kStatusWindowSide, kStatusWindowSide),
                                wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
  // A size given at creation is also taken as the smallest size, which the
  // splitter would honour by pushing the sash to the top.
  statusWindow->SetMinSize(wxDefaultSize);
  statusWindow->SetFont(*statusFont);
  *statusWindow << ProgramBanner() << "\n";
  // The home page line appears only when settings exist.
  if (appSettings != nullptr) *statusWindow << appSettings->homePageUrl << "\n";
  *statusWindow << "\n" << "Database engine idle" << "\n";
  // What opening the database at start-up had to say.
  if (appSettings != nullptr) {
    *statusWindow << appSettings->startupStatus;
    // Cleared so the start-up messages are shown only once.
    appSettings->startupStatus.clear();
  }
}

void MainFrame::AppendStatus(const wxString& text) {
  // Text sent before the status window exists is dropped.
  if (statusWindow != nullptr) *statusWindow << text;
}

void MainFrame::ShowStatusFields() {
  // Without settings or a status bar the fields are left untouched.
  if (appSettings == nullptr || GetStatusBar() == nullptr) return;
  // A name in the status bar would say a database is open.
  const bool open = appSettings->database != nullptr;
  // With no database open both fields are set to empty text.
  SetStatusText(open ? appSettings->dataFileName : wxString(), 0);
  SetStatusText(open ? FieldText(appSettings->columnLayout.title, COLUMN_TITLE_SIZE) : wxString(),
                1);
}

void MainFrame::RememberSetting(const char* key, bool value) {
  if (appSettings != nullptr && appSettings->rememberProgramSettings == 1) {
    // The write's result goes to ReportSettingsWrite; nothing is written while program settings
    // are not remembered.
    ReportSettingsWrite(appSettings->WriteSettingBool(key, value));
  }
}

// A forced close cannot be vetoed, but OnCloseWindow still returns without destroying the frame
// while a long operation runs.
void MainFrame::OnExit(wxCommandEvent&) { Close(true); }

void MainFrame::OnCloseWindow(wxCloseEvent& event) {
  // A long operation yields to the toolkit after every record, so a close
  // can arrive in the middle of it; the frame and the database it uses must
  // outlive it.
  if (LongOperation::Running()) {
    if (event.CanVeto()) event.Veto();
    // The deferred callback closes again once the operation ends, by which point this check
    // passes.
    LongOperation::DeferClose([this] { Close(true); });
    return;
  }
  // The dialogs go before the frame; Destroy then deletes the frame later, and its destructor
  // saves the settings and closes the database.
  DestroyDialogs();
  Destroy();
}

// Skip passes the event on to the toolkit's default handling, which sizes the frame's child, the
// splitter, to the client area.
void MainFrame::OnSize(wxSizeEvent& event) { event.Skip(); }
