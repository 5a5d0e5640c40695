// The View menu: grid labels, the toolbar, the status window pane. Each
// toggle writes its settings key when program settings are remembered (a
// failed write is reported in the status window); the values in memory that
// start-up read stay as they were.

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/ops/settings_write.h"
#include "app/state/app_settings.h"
#include "app/ui/frame_splitter.h"
#include "app/ui/main_frame.h"

// When checked, the row labels are centred horizontally, the vertical alignment is kept, and the
// default width is restored; when unchecked, they are hidden by a width of 0.
void MainFrame::OnViewRowLabels(wxCommandEvent& event) {
  const bool on = event.IsChecked();
  if (on) {
    int horizontal = 0;
    int vertical = 0;
    grid->GetRowLabelAlignment(&horizontal, &vertical);
    grid->SetRowLabelAlignment(wxALIGN_CENTRE, vertical);
    grid->SetRowLabelSize(WXGRID_DEFAULT_ROW_LABEL_WIDTH);
  } else {
    grid->SetRowLabelSize(0);
  }
  // The value in memory is updated first, so that a menu bar built later ticks the item to match.
  if (appSettings != nullptr) appSettings->viewRowLabels = on ? 1 : 0;
  RememberSetting("ViewRowLabels", on);
}

void MainFrame::OnViewColLabels(wxCommandEvent& event) {
  const bool on = event.IsChecked();
  grid->SetColLabelSize(on ? WXGRID_DEFAULT_COL_LABEL_HEIGHT : 0);
  if (appSettings != nullptr) appSettings->viewColLabels = on ? 1 : 0;
  RememberSetting("ViewColLabels", on);
}

// Unlike the label toggles, this changes no value in memory; only the settings key records it.
void MainFrame::OnViewToolBar(wxCommandEvent& event) {
  if (event.IsChecked()) {
    BuildToolBar();
    RememberSetting("ViewToolBar", true);
  } else {
    // Move Toolbar is unticked because there is no toolbar left to move.
    GetMenuBar()->Check(ID_VIEW_MOVE_TOOLBAR, false);
    RemoveToolBar();
    RememberSetting("ViewToolBar", false);
  }
}

void MainFrame::OnMoveToolBar(wxCommandEvent&) {
  if (appSettings == nullptr) return;
  // Flips between 1 (horizontal) and 0 (vertical); for example, 1 becomes 0, and BuildToolBar then
  // creates a vertical bar.
  appSettings->toolBarHorizontal = 1 - appSettings->toolBarHorizontal;
  if (appSettings->rememberProgramSettings == 1) {
    ReportSettingsWrite(appSettings->WriteSetting(
        "ToolBarOrientation", appSettings->toolBarHorizontal == 1 ? "Horizontal" : "Vertical"));
  }
  BuildToolBar();
}

// Unsplits first so that the panes can be split again in the new mode. Both windows are shown
// because unsplitting hides the removed pane. A horizontal split uses the stored splitter
// position, or 0 without settings.
void MainFrame::ResplitStatusWindow(bool vertical) {
  if (splitter->IsSplit()) splitter->Unsplit();
  grid->Show(true);
  statusWindow->Show(true);
  if (vertical) {
    splitter->SplitVertically(grid, statusWindow);
  } else {
    splitter->SplitHorizontally(grid, statusWindow,
                                appSettings != nullptr ? appSettings->splitterPosition : 0);
  }
  // Either mode records the status window as visible.
  RememberSetting("ViewStatusWindow", true);
}

void MainFrame::OnViewStatusWindow(wxCommandEvent&) { ResplitStatusWindow(false); }

void MainFrame::OnSplitVertically(wxCommandEvent&) { ResplitStatusWindow(true); }

void MainFrame::OnCloseStatusWindow(wxCommandEvent&) {
  if (splitter->IsSplit()) splitter->Unsplit();
  RememberSetting("ViewStatusWindow", false);
}

void MainFrame::OnClearStatusWindow(wxCommandEvent&) { statusWindow->Clear(); }

// View Status Window is greyed out only while a horizontal split is already shown, so it can
// switch a vertical split back to horizontal.
void MainFrame::OnUpdateViewStatusWindow(wxUpdateUIEvent& event) {
  event.Enable(!(splitter->IsSplit() && splitter->GetSplitMode() == wxSPLIT_HORIZONTAL));
}

void MainFrame::OnUpdateSplitVertically(wxUpdateUIEvent& event) {
  event.Enable(!(splitter->IsSplit() && splitter->GetSplitMode() == wxSPLIT_VERTICAL));
}

// Close is offered only while a split exists to undo.
void MainFrame::OnUpdateCloseStatusWindow(wxUpdateUIEvent& event) {
  event.Enable(splitter->IsSplit());
}
