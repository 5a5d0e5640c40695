// The program's start and end, shared by the application object and the GUI
// tests (which start the program inside their own application object).

#ifndef QUILLCART_APP_UI_STARTUP_H_
#define QUILLCART_APP_UI_STARTUP_H_

#include <wx/arrstr.h>

class MainFrame;

// Creates printSettings, reads the settings and opens the database
// (LoadSettings), then creates the main frame at (0, 0) with the settings'
// size, makes it the top window and shows it. args: the command line, the
// program's name first. Start-up goes on when no database could be opened.
MainFrame* StartProgram(const wxArrayString& args);

// Releases what outlives the main frame (printSettings). The frame's
// destructor has already released appSettings.
void EndProgram();

#endif  // QUILLCART_APP_UI_STARTUP_H_
