/*
 * Reads the settings file's keys into SettingsKeys and applies them to SettingsValues and
 * PrintValues. ReadSettingsKeys keeps texts as optional strings and numbers as the file's
 * integers. The Apply functions then check each value against accepted words or lower bounds, and
 * change a default only when the value passes. ApplySettingsKeys stops early when a remember flag
 * is not set, so the flags are applied before the view and geometry values they gate.
 */
#include "app/model/settings_keys.h"

#include <cstring>

#include "app/model/number_text.h"
#include "dblib/util/ascii.h"
#include "dblib/util/config_file.h"

namespace {

std::optional<std::string> Text(ConfigFile& file, const char* key) {
  // Null means the key is absent; otherwise the text is copied into the optional.
  const char* value = file.GetString(key, 1);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Whether text begins (after blanks and a sign) with a decimal number, as
// ParseDecimal reads it; "abc" or "" hold no value at all.
bool HasDecimalPrefix(const std::string& text) {
  size_t p = text.find_first_not_of(" \t\n\v\f\r");
  if (p == std::string::npos) return false;
  // One sign is skipped, so "-5" and "+.5" count; "." alone or "-" alone do not, because a point
  // must be followed by a digit.
  if (text[p] == '+' || text[p] == '-') ++p;
  auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  return digit(p) || (p < text.size() && text[p] == '.' && digit(p + 1));
}

std::optional<double> Decimal(ConfigFile& file, const char* key) {
  const std::optional<std::string> text = Text(file, key);
  // Text with no numeric prefix, such as "abc", stays absent instead of becoming 0, so
  // ApplySettingsKeys keeps the default tax.
  if (!text.has_value() || !HasDecimalPrefix(*text)) return std::nullopt;
  return ParseDecimal(text->c_str());
}

bool Is(const std::optional<std::string>& value, const char* word) {
  return value.has_value() && EqualsIgnoringCase(*value, word);
}

// The index of value in words (ignoring case), or -1.
int IndexOf(const std::string& value, const char* const* words, int count) {
  for (int i = 0; i < count; ++i) {
    if (EqualsIgnoringCase(value, words[i])) return i;
  }
  return -1;
}

// The orders match PrintPaperType and PrintFontFamily, so the index IndexOf finds is the enum
// value itself: "a4" gives 4, PRINT_PAPER_A4.
constexpr const char* kPaperWords[PRINT_PAPER_TYPE_COUNT] = {"LETTER", "LEGAL", "TABLOID", "A3",
                                                             "A4"};
constexpr const char* kFontWords[PRINT_FONT_FAMILY_COUNT] = {"SWISS",  "ROMAN",  "DECORATIVE",
                                                             "MODERN", "SCRIPT", "SYSTEM"};

}  // namespace

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  const size_t length = std::strlen(b);
  // Differing lengths fail at once, which also keeps the loop within both strings.
  if (a.size() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (AsciiToLower(static_cast<unsigned char>(a[i])) !=
        AsciiToLower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

SettingsKeys ReadSettingsKeys(ConfigFile& file) {
  SettingsKeys keys;
  keys.homeDirectory = Text(file, KEY_HOME_DIRECTORY);
  keys.dbFileName = Text(file, KEY_DB_FILE_NAME);
  keys.salesTax = Decimal(file, KEY_SALES_TAX);
  keys.rememberProgramSettings = Text(file, KEY_REMEMBER_PROGRAM_SETTINGS);
  keys.rememberFrameSize = Text(file, KEY_REMEMBER_FRAME_SIZE);
  keys.viewStatusWindow = Text(file, KEY_VIEW_STATUS_WINDOW);
  keys.viewRowLabels = Text(file, KEY_VIEW_ROW_LABELS);
  keys.viewColLabels = Text(file, KEY_VIEW_COL_LABELS);
  keys.viewToolBar = Text(file, KEY_VIEW_TOOLBAR);
  keys.toolBarOrientation = Text(file, KEY_TOOLBAR_ORIENTATION);
  keys.mainFrameWidth = file.GetInt(KEY_MAIN_FRAME_WIDTH, 1);
  keys.mainFrameHeight = file.GetInt(KEY_MAIN_FRAME_HEIGHT, 1);
  keys.mainFrameX = file.GetInt(KEY_MAIN_FRAME_X, 1);
  keys.mainFrameY = file.GetInt(KEY_MAIN_FRAME_Y, 1);
  keys.splitterPosition = file.GetInt(KEY_SPLITTER_POSITION, 1);
  keys.printFontSize = file.GetInt(KEY_PRINT_FONT_SIZE, 1);
  keys.printLeftMargin = file.GetInt(KEY_PRINT_LEFT_MARGIN, 1);
  keys.printOrientation = Text(file, KEY_PRINT_ORIENTATION);
  keys.printFont = Text(file, KEY_PRINT_FONT);
  keys.printPaperSize = Text(file, KEY_PRINT_PAPER_SIZE);
  return keys;
}

void ApplySettingsKeys(const SettingsKeys& keys, SettingsValues& values) {
  // 0 is a user's choice of no tax and comes back as 0; a negative value
  // never becomes the tax. ">= 0.0" is also false for a NaN.
  // A "-0" comes back as 0, never shown as "-0.00".
  if (keys.salesTax.has_value() && *keys.salesTax >= 0.0) values.salesTax = *keys.salesTax + 0.0;
  if (Is(keys.rememberProgramSettings, "TRUE")) values.rememberProgramSettings = 1;
  if (Is(keys.rememberFrameSize, "TRUE")) values.rememberFrameSize = 1;
  // Without RememberProgramSettings the view flags and the geometry keep their defaults, even when
  // RememberFrameSize was TRUE.
  if (values.rememberProgramSettings != 1) return;

  if (Is(keys.viewStatusWindow, "FALSE")) values.viewStatusWindow = 0;
  if (Is(keys.viewRowLabels, "TRUE")) values.viewRowLabels = 1;
  if (Is(keys.viewColLabels, "FALSE")) values.viewColLabels = 0;
  if (Is(keys.viewToolBar, "FALSE")) values.viewToolBar = 0;
  if (Is(keys.toolBarOrientation, "Vertical")) values.toolBarHorizontal = 0;
  if (values.rememberFrameSize != 1) return;

  // The position keys are not range-checked, so an absent key, read as 0, moves the frame to 0,0.
  values.frameX = keys.mainFrameX;
  values.frameY = keys.mainFrameY;
  // A width of 99 is refused and 735 is kept; 100 is taken.
  if (keys.mainFrameWidth >= SETTINGS_MIN_FRAME_SIZE) values.frameWidth = keys.mainFrameWidth;
  if (keys.mainFrameHeight >= SETTINGS_MIN_FRAME_SIZE) values.frameHeight = keys.mainFrameHeight;
  if (keys.splitterPosition >= SETTINGS_MIN_SPLITTER_POSITION) {
    values.splitterPosition = keys.splitterPosition;
  }
}

PrintKeyEffects ApplyPrintKeys(const SettingsKeys& keys, PrintValues& values) {
  PrintKeyEffects effects;
  // A size or margin of 0 or below, which includes an absent key, keeps the default.
  if (keys.printFontSize > 0) values.fontSize = keys.printFontSize;
  if (keys.printLeftMargin > 0) values.leftMargin = static_cast<float>(keys.printLeftMargin);
  if (keys.printOrientation.has_value()) {
    if (EqualsIgnoringCase(*keys.printOrientation, "PORTRAIT")) values.portrait = 1;
    if (EqualsIgnoringCase(*keys.printOrientation, "LANDSCAPE")) values.portrait = 0;
    // Set even for an unknown word, so the caller pushes the unchanged portrait value into the
    // print data.
    effects.applyOrientation = true;
  }
  if (keys.printPaperSize.has_value()) {
    const int paper = IndexOf(*keys.printPaperSize, kPaperWords, PRINT_PAPER_TYPE_COUNT);
    if (paper >= 0) values.paperType = paper;
    effects.applyPaperType = true;
  }
  if (keys.printFont.has_value()) {
    const int font = IndexOf(*keys.printFont, kFontWords, PRINT_FONT_FAMILY_COUNT);
    // The font needs no effect flag; an unknown word simply leaves the family as it was.
    if (font >= 0) values.fontFamily = font;
  }
  return effects;
}
