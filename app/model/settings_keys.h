// The keys of the settings file and what each does at start-up.
//
// Start-up reads all twenty keys into SettingsKeys (exact, case-sensitive key
// names), then applies them: the general ones to SettingsValues, the print
// ones to PrintValues. Text values are compared ignoring ASCII case; a value
// that is not one of the accepted words, a number out of range, or an absent
// key leaves the default.
//
//   key                      applied                     accepted
//   HomeDirectory            by the caller (a folder)    any text
//   DBFileName               by the caller (database)    any text
//   SalesTax                 always                      0.0 or above
//   RememberProgramSettings  always                      "TRUE"
//   RememberFrameSize        always                      "TRUE"
//   ViewStatusWindow         RememberProgramSettings     "FALSE" hides
//   ViewRowLabels            RememberProgramSettings     "TRUE" shows
//   ViewColLabels            RememberProgramSettings     "FALSE" hides
//   ViewToolBar              RememberProgramSettings     "FALSE" hides
//   ToolBarOrientation       RememberProgramSettings     "Vertical"
//   MainFrameWidth/Height    both remember flags         at least 100
//   MainFrameX/YPosition     both remember flags         any (absent: 0)
//   SplitterPosition         both remember flags         at least 50
//   mswpFontSize             always                      above 0
//   mswpLeftMargin           always                      above 0
//   mswpOrientation          always                      PORTRAIT, LANDSCAPE
//   mswpPaperSize            always                      LETTER, LEGAL, TABLOID, A3, A4
//   mswpFont                 always                      SWISS, ROMAN, DECORATIVE,
//                                                        MODERN, SCRIPT, SYSTEM

#ifndef QUILLCART_APP_MODEL_SETTINGS_KEYS_H_
#define QUILLCART_APP_MODEL_SETTINGS_KEYS_H_

#include <optional>
#include <string>

#include "app/model/print_values.h"
#include "app/model/settings_values.h"

class ConfigFile;

constexpr char KEY_HOME_DIRECTORY[] = "HomeDirectory";
constexpr char KEY_DB_FILE_NAME[] = "DBFileName";
constexpr char KEY_SALES_TAX[] = "SalesTax";
constexpr char KEY_REMEMBER_PROGRAM_SETTINGS[] = "RememberProgramSettings";
constexpr char KEY_REMEMBER_FRAME_SIZE[] = "RememberFrameSize";
constexpr char KEY_VIEW_STATUS_WINDOW[] = "ViewStatusWindow";
constexpr char KEY_VIEW_ROW_LABELS[] = "ViewRowLabels";
constexpr char KEY_VIEW_COL_LABELS[] = "ViewColLabels";
constexpr char KEY_VIEW_TOOLBAR[] = "ViewToolBar";
constexpr char KEY_TOOLBAR_ORIENTATION[] = "ToolBarOrientation";
constexpr char KEY_MAIN_FRAME_WIDTH[] = "MainFrameWidth";
constexpr char KEY_MAIN_FRAME_HEIGHT[] = "MainFrameHeight";
constexpr char KEY_MAIN_FRAME_X[] = "MainFrameXPosition";
constexpr char KEY_MAIN_FRAME_Y[] = "MainFrameYPosition";
constexpr char KEY_SPLITTER_POSITION[] = "SplitterPosition";
constexpr char KEY_PRINT_FONT_SIZE[] = "mswpFontSize";
constexpr char KEY_PRINT_LEFT_MARGIN[] = "mswpLeftMargin";
constexpr char KEY_PRINT_ORIENTATION[] = "mswpOrientation";
constexpr char KEY_PRINT_FONT[] = "mswpFont";
constexpr char KEY_PRINT_PAPER_SIZE[] = "mswpPaperSize";

// The keys as read: texts absent or present, numbers 0 when absent. The
// sales tax is absent also when its value does not begin with a number.
struct SettingsKeys {
  std::optional<std::string> homeDirectory;
  std::optional<std::string> dbFileName;
  std::optional<double> salesTax;
  std::optional<std::string> rememberProgramSettings;
  std::optional<std::string> rememberFrameSize;
  std::optional<std::string> viewStatusWindow;
  std::optional<std::string> viewRowLabels;
  std::optional<std::string> viewColLabels;
  std::optional<std::string> viewToolBar;
  std::optional<std::string> toolBarOrientation;
  int mainFrameWidth = 0;
  int mainFrameHeight = 0;
  int mainFrameX = 0;
  int mainFrameY = 0;
  int splitterPosition = 0;
  int printFontSize = 0;
  int printLeftMargin = 0;
  std::optional<std::string> printOrientation;
  std::optional<std::string> printFont;
  std::optional<std::string> printPaperSize;
};

// Reads the twenty keys from a loaded settings file.
SettingsKeys ReadSettingsKeys(ConfigFile& file);

// Sales tax, the remember flags, the view flags and the geometry.
void ApplySettingsKeys(const SettingsKeys& keys, SettingsValues& values);

// What the caller must push into the toolkit's print data afterwards. The
// orientation and paper are applied whenever their key is present, also when
// its value was not understood (the print data then gets the unchanged value).
struct PrintKeyEffects {
  bool applyOrientation = false;
  bool applyPaperType = false;
};

// Font size, left margin, orientation, paper type and font family.
PrintKeyEffects ApplyPrintKeys(const SettingsKeys& keys, PrintValues& values);

// ASCII case-insensitive equality, independent of the process locale.
bool EqualsIgnoringCase(const std::string& a, const char* b);

#endif  // QUILLCART_APP_MODEL_SETTINGS_KEYS_H_
