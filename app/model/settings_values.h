// The numeric settings of the running program, with their defaults.
//
// These are the values the settings file and the command line can change at
// start-up, and the fixed sizes a new database is created with. They hold no
// text, so the rules that set them can be tested without the toolkit; the
// program's AppSettings (app/state/app_settings.h) derives from this and adds the
// texts, the column layout and the open database.

#ifndef QUILLCART_APP_MODEL_SETTINGS_VALUES_H_
#define QUILLCART_APP_MODEL_SETTINGS_VALUES_H_

#include "dblib/types/int32le.h"

// Default frame geometry and the smallest remembered values that are used.
constexpr int SETTINGS_DEFAULT_FRAME_WIDTH = 735;
constexpr int SETTINGS_DEFAULT_FRAME_HEIGHT = 500;
constexpr int SETTINGS_DEFAULT_FRAME_X = 100;
constexpr int SETTINGS_DEFAULT_FRAME_Y = 100;
constexpr int SETTINGS_DEFAULT_SPLITTER_POSITION = 255;
constexpr int SETTINGS_MIN_FRAME_SIZE = 100;
constexpr int SETTINGS_MIN_SPLITTER_POSITION = 50;
constexpr double SETTINGS_DEFAULT_SALES_TAX = 6.0;
// A new data file reserves this static area (the column layout lives there),
// a new index file this many tree headers.
constexpr int SETTINGS_STATIC_AREA_SIZE = 65025;
constexpr int SETTINGS_INDEX_TREE_COUNT = 255;

struct SettingsValues {
  int rememberProgramSettings = 0;
  int rememberFrameSize = 0;
  int viewStatusWindow = 1;
  int viewRowLabels = 0;
  int viewColLabels = 1;
  int viewToolBar = 1;
  int toolBarHorizontal = 1;
  int frameHeight = SETTINGS_DEFAULT_FRAME_HEIGHT;
  int frameWidth = SETTINGS_DEFAULT_FRAME_WIDTH;
  int frameX = SETTINGS_DEFAULT_FRAME_X;
  int frameY = SETTINGS_DEFAULT_FRAME_Y;
  int splitterPosition = SETTINGS_DEFAULT_SPLITTER_POSITION;
  // Scratch total of the items marked for purchase; whoever sums sets it to 0.
  double purchaseTotal = 0.0;
  double defaultSalesTax = SETTINGS_DEFAULT_SALES_TAX;
  // Percent.
  double salesTax = SETTINGS_DEFAULT_SALES_TAX;
  char wildcardChar = '*';
  int colLabelHeight = 25;
  Int32LE staticAreaSize = SETTINGS_STATIC_AREA_SIZE;
  int indexTreeCount = SETTINGS_INDEX_TREE_COUNT;
  // 1 while the open database was opened for writing, 0 after the read-only
  // fall-back.
  int writeAccess = 1;
  int copyrightYear = 2001;
};

#endif  // QUILLCART_APP_MODEL_SETTINGS_VALUES_H_
