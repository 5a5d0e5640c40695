// Window ids of the main frame and the command ids of its menus and toolbar.
//
// A toolbar tool carries the id of the menu command it stands for, so both
// reach the same handler. The numbers are those of the program's menus and are
// kept as they are: settings and user habits (accelerators) hang on them.

#ifndef QUILLCART_APP_UI_COMMAND_IDS_H_
#define QUILLCART_APP_UI_COMMAND_IDS_H_

enum WindowId {
  ID_MAIN_WINDOW = 1024,  // the frame, and also the grid
  ID_SPLITTER = 1025,
  ID_STATUS_WINDOW = 1026,
  ID_TOOLBAR = 1027,
};

enum CommandId {
  ID_FILE_EXIT = 1,
  ID_FILE_BACKUP = 2,
  ID_FILE_COMPARE_INDEX = 4,
  ID_FILE_EXPORT = 5,
  ID_FILE_IMPORT = 6,
  ID_FILE_MERGE = 7,
  ID_FILE_NEW = 8,
  ID_FILE_OPEN = 9,
  ID_FILE_STATS = 10,
  ID_FILE_REBUILD_INDEX = 11,
  ID_FILE_TEMPLATE = 14,
  ID_EDIT_PREFERENCES = 15,
  ID_DB_ADD = 16,
  ID_DB_CHANGE = 17,
  ID_DB_DELETE = 18,
  ID_DB_FIND = 20,
  ID_DB_PURCHASE_ITEM = 21,
  ID_DB_PURCHASE_ALL = 22,
  ID_DB_PURCHASE_NONE = 23,
  ID_DB_GRAND_TOTAL = 24,
  ID_PRINT_ALL = 25,
  ID_PRINT_PRINTER_SETUP = 26,
  ID_PRINT_PAGE_SETUP = 27,
  ID_PRINT_PREVIEW_ALL = 28,
  ID_PRINT_PURCHASE = 29,
  ID_PRINT_PREVIEW_PURCHASE = 30,
  ID_VIEW_CLEAR_STATUS = 31,
  ID_VIEW_ROW_LABELS = 32,
  ID_VIEW_COL_LABELS = 33,
  ID_VIEW_STATUS_WINDOW = 34,
  ID_VIEW_SPLIT_VERTICAL = 35,
  ID_VIEW_CLOSE_STATUS = 36,
  ID_VIEW_TOOLBAR = 37,
  ID_VIEW_MOVE_TOOLBAR = 38,
  ID_HELP_CONTACT = 40,
  ID_HELP_HOME_PAGE = 41,
  ID_HELP_ABOUT = 42,
  ID_HELP_TOPICS = 43,
};

#endif  // QUILLCART_APP_UI_COMMAND_IDS_H_
