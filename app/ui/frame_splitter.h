// FrameSplitter is the splitter that fills the main frame's client area: the
// item grid in its first pane, the status window in its second. It is a plain
// wxSplitterWindow that accepts every sash position the toolkit accepts.

#ifndef QUILLCART_APP_UI_FRAME_SPLITTER_H_
#define QUILLCART_APP_UI_FRAME_SPLITTER_H_

#include <wx/splitter.h>

class FrameSplitter : public wxSplitterWindow {
 public:
  FrameSplitter(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style, const wxString& name);
  ~FrameSplitter() override;

  bool OnSashPositionChange(int newSashPosition) override;
};

#endif  // QUILLCART_APP_UI_FRAME_SPLITTER_H_
