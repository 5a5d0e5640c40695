/*
 * Builds the splitter by passing every argument to wxSplitterWindow, and its sash override returns
 * whatever the base class decides.
 */
#include "app/ui/frame_splitter.h"

FrameSplitter::FrameSplitter(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxSplitterWindow(parent, id, pos, size, style, name) {}

FrameSplitter::~FrameSplitter() = default;

bool FrameSplitter::OnSashPositionChange(int newSashPosition) {
  return wxSplitterWindow::OnSashPositionChange(newSashPosition);
}
