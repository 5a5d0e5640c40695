// DatabaseTest: a GuiTest with the program's settings and database but no
// main frame, for the start-up, opening and index code.
//
// Start() runs the start-up read (LoadSettings) in the test's folder, so
// appSettings and printSettings exist and qcarts.qdb / qcarts.qix are open
// unless the test arranged otherwise. TearDown releases both.
#ifndef QUILLCART_TESTS_APP_GUI_HARNESS_DATABASE_FIXTURE_H_
#define QUILLCART_TESTS_APP_GUI_HARNESS_DATABASE_FIXTURE_H_

#include <sys/types.h>

#include <string>
#include <vector>

#include "gui_harness/harness.h"

class ObjectDatabase;

namespace harness {

// Writes an item through the library into db (which must use its index);
// returns the write's error code.
int AddItem(ObjectDatabase* db, const std::string& name, const std::string& brand = "",
            const std::string& store = "", const std::string& price = "0",
            const std::string& quantity = "0", const std::string& flag = "N");

// The names of index slot 0's keys, in key order.
std::vector<std::string> IndexNames(ObjectDatabase* db);

// Forks a process that holds the flock of the file at path, as another copy
// holding a list does, and returns once the lock is taken; -1 on failure.
// EndLockHolder kills and reaps it.
pid_t ForkLockHolder(const std::string& path);
void EndLockHolder(pid_t holder);

class DatabaseTest : public GuiTest {
 protected:
  void TearDown() override;

  // Creates printSettings and runs LoadSettings with these arguments (the
  // program's name is put first).
  void Start(const std::vector<std::string>& args = {});

  // Writes qcarts.ini with DBFileName=qcarts and the extra lines.
  void WriteDefaultSettings(const std::string& extraLines = "");

  // Releases appSettings (closing its database) and printSettings.
  void Stop();
};

// A DatabaseTest that starts on the default settings, its database open.
class OpenDatabaseTest : public DatabaseTest {
 protected:
  void SetUp() override;
};

}  // namespace harness

#endif  // QUILLCART_TESTS_APP_GUI_HARNESS_DATABASE_FIXTURE_H_
