// The dialogs the frame builds once, hidden, and destroys when it closes.
// Each dialog joins here when its feature is built; until then its pointer
// stays null.

#include "app/ui/event_window.h"
#include "app/ui/main_frame.h"

void MainFrame::BuildDialogs() { eventWindow = BuildEventWindow(this); }

void MainFrame::DestroyDialogs() {
  if (eventWindow != nullptr) {
    eventWindow->Destroy();
    eventWindow = nullptr;
  }
}
