// The application object: the toolkit creates it and calls OnInit.
#include <wx/app.h>

#include "app/ui/startup.h"

class ShoppingListApp : public wxApp {
 public:
  // The base class's OnInit is not called: its command-line parser would
  // reject the database name argument.
  bool OnInit() override {
    StartProgram(argv.GetArguments());
    return true;
  }

  int OnExit() override {
    EndProgram();
    return wxApp::OnExit();
  }
};

wxIMPLEMENT_APP(ShoppingListApp);
