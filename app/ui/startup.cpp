/*
 * Starts and ends the program. StartProgram replaces printSettings, loads the settings, then
 * builds and shows the main frame from them; EndProgram frees printSettings.
 */
#include "app/ui/startup.h"

#include <wx/app.h>

#include "app/ops/load_settings.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/main_frame.h"

MainFrame* StartProgram(const wxArrayString& args) {
  delete printSettings;
  printSettings = new PrintSettings;
  LoadSettings(args);
  // LoadSettings must leave appSettings set, because the frame's title and size are read from it.
  mainFrame = new MainFrame(nullptr, ID_MAIN_WINDOW, appSettings->programName, wxPoint(0, 0),
                            wxSize(appSettings->frameWidth, appSettings->frameHeight),
                            wxDEFAULT_FRAME_STYLE);
  wxTheApp->SetTopWindow(mainFrame);
  mainFrame->Show(true);
  return mainFrame;
}

void EndProgram() {
  delete printSettings;
  printSettings = nullptr;
}
