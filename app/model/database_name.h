// Which database the program opens, and the names of its two files.
//
// A database is named by a path without extension, its base name; the data
// file is base + ".qdb" and the index file base + ".qix". A name given with
// an extension (or several) is cut at the first "." of its file-name part:
// "shop.list.qdb" names "shop", while "/home/a/my.lists/shop" keeps its
// dotted folder.

#ifndef QUILLCART_APP_MODEL_DATABASE_NAME_H_
#define QUILLCART_APP_MODEL_DATABASE_NAME_H_

#include <string>

constexpr char DATABASE_DEFAULT_BASE_NAME[] = "qcarts";
constexpr char DATABASE_DATA_EXTENSION[] = ".qdb";
constexpr char DATABASE_INDEX_EXTENSION[] = ".qix";

// name up to the first "." after its last "/".
std::string DatabaseBaseName(const std::string& name);

// Where the name of the database to open came from at start-up.
enum class DatabaseNameSource {
  kArgument,        // exactly one command-line argument
  kSetting,         // the DBFileName setting
  kNoSettings,      // no settings file and no argument: the default, with a notice
  kSettingMissing,  // settings read (or arguments given) but no DBFileName:
                    // the default, with a notice
};

struct DatabaseChoice {
  std::string name;
  DatabaseNameSource source;
};

// argumentCount: arguments after the program name. settingsLoaded: the
// settings file was read. dbFileName: the DBFileName value, null when absent
// (an empty value counts as absent).
// defaultName: the default data file's name.
DatabaseChoice ChooseDatabaseName(int argumentCount, const std::string& firstArgument,
                                  bool settingsLoaded, const char* dbFileName,
                                  const std::string& defaultName);

#endif  // QUILLCART_APP_MODEL_DATABASE_NAME_H_
