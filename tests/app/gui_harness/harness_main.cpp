// Entry point of the GUI tests: GoogleTest run from inside the wx event loop.
//
//   app_gui_tests [--harness-file=ui/some_test.cpp] [gtest flags]
//
// --harness-file runs only the tests defined in that source file (matched by
// the end of its path); CTest runs the binary once per test file this way, so
// no test listing (which would need a display) happens at build time.
#include "gui_harness/harness.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace harness {
void InstallDialogHook();
}  // namespace harness

namespace {

constexpr char kFileFlag[] = "--harness-file=";

// A failed wx assertion is a failed test (or, between tests, a failed run).
void FailOnAssert(const wxString& file, int line, const wxString& func,
                  const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line)
      << "wx assertion failed in " << func.utf8_str() << ": "
      << cond.utf8_str() << " " << msg.utf8_str();
}

// The program's log errors and warnings would pop up as boxes at idle time in
// the real program: here they fail the test. Other messages go to stderr.
class FailingLog : public wxLog {
 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
    if (level <= wxLOG_Warning) {
      ADD_FAILURE_AT(info.filename != nullptr ? info.filename : "?", info.line)
          << "wx log " << (level == wxLOG_Warning ? "warning" : "error") << ": "
          << msg.utf8_str();
      return;
    }
    std::fprintf(stderr, "wx log: %s\n", static_cast<const char*>(msg.utf8_str()));
  }
};

bool EndsWithPath(const std::string& path, const std::string& tail) {
  if (path.size() < tail.size()) return false;
  if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// Restricts the run to the tests of one source file. Returns false when the
// file holds no test at all (a helper file: nothing to run).
bool SelectTestsOfFile(const std::string& file) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  std::string filter;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(j);
      if (!EndsWithPath(info.file(), file)) continue;
      if (!filter.empty()) filter += ':';
      filter += std::string(info.test_suite_name()) + "." + info.name();
    }
  }
  if (filter.empty()) return false;
  GTEST_FLAG_SET(filter, filter);
  return true;
}

class HarnessApp : public wxApp {
 public:
  // The base class's OnInit would parse the command line as the program's.
  bool OnInit() override {
    // Tests open and close program frames; the last one closing must not end
    // the run.
    SetExitOnFrameDelete(false);
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new FailingLog);
    harness::InstallDialogHook();
    CallAfter([this] {
      result_ = RUN_ALL_TESTS();
      ExitMainLoop();
    });
    return true;
  }

  int OnRun() override {
    wxApp::OnRun();
    return result_;
  }

 private:
  int result_ = 1;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(HarnessApp);

int main(int argc, char** argv) {
  std::string file;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], kFileFlag, std::strlen(kFileFlag)) == 0) {
      file = argv[i] + std::strlen(kFileFlag);
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  ::testing::InitGoogleTest(&count, args.data());
  if (!file.empty() && !SelectTestsOfFile(file)) {
    std::printf("%s defines no tests\n", file.c_str());
    return 0;
  }
  return wxEntry(count, args.data());
}
