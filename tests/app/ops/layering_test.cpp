// The layers of the application: model <- state <- ops <- ui, and print
// beside ui. No source file includes a header of a layer above its own, and
// the model includes nothing of the toolkit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The app/ folders a source file in each folder may include from.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"model", {"model"}},
    {"state", {"model", "state"}},
    {"ops", {"model", "state", "ops"}},
    {"print", {"model", "state", "ops", "print"}},
    {"ui", {"model", "state", "ops", "print", "ui"}},
};

TEST(LayeringTest, NoIncludeRunsUpTheLayers) {
  const std::filesystem::path app = std::filesystem::path(QUILLCART_SOURCE_DIR) / "app";
  std::vector<std::string> wrong;
  int files = 0;
  for (const auto& [folder, allowed] : kAllowed) {
    for (const auto& entry : std::filesystem::directory_iterator(app / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        const std::string own = "#include \"app/";
        const std::string where = folder + "/" + entry.path().filename().string() + ": ";
        if (line.rfind(own, 0) == 0) {
          const size_t end = line.find('/', own.size());
          if (allowed.count(line.substr(own.size(), end - own.size())) == 0) {
            wrong.push_back(where + line);
          }
        } else if (folder == "model" && line.rfind("#include <wx/", 0) == 0) {
          wrong.push_back(where + line);
        }
      }
    }
  }
  EXPECT_GT(files, 100) << "the sources were not found under " << app;
  EXPECT_EQ(std::vector<std::string>{}, wrong);
}

}  // namespace
