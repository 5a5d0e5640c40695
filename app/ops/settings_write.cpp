/*
 * Reports a failed settings write, naming the settings file, in the status window.
 */
#include "app/ops/settings_write.h"

#include "app/ops/status_line.h"
#include "app/state/app_settings.h"

void ReportSettingsWrite(bool written) {
  if (written || appSettings == nullptr) return;
  Feedback().StatusText(SETTINGS_WRITE_ERROR_TEXT);
  StatusTextLine(appSettings->settingsPath);
}
