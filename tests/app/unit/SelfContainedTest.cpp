// A fresh clone builds and tests with nothing beside it: no build or test file
// names a folder outside the repository.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Written in pieces so this file does not match itself.
const std::regex& Outside() {
    // The leading std::string turns each + into string concatenation; two bare literals could not
    // be added. Comments in this file must not spell out a matching path either, as they are
    // scanned too.
    static const std::regex outside(std::string(R"((\.\./)+sha)") + "red|" + "NOVA_" + "SHARED|\\$\\{(PROJECT|CMAKE)_SOURCE_DIR\\}/\\.\\.");
    return outside;
}

// CMakeLists.txt and run are matched by whole name, because their extensions (".txt" and none)
// would not pick them out.
bool IsBuildOrTestFile(const fs::path& p) {
    const std::string name = p.filename().string();
    const std::string ext = p.extension().string();
    return name == "CMakeLists.txt" || name == "run" || ext == ".cmake" || ext == ".cpp" || ext == ".h" ||
           ext == ".sh" || ext == ".cs";
}

}  // namespace

TEST(SelfContained, NoBuildOrTestFileReadsBesideTheRepository) {
    const fs::path root = NOVA_SOURCE_DIR;
    std::vector<std::string> offenders;
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == ".git" || name.rfind("build", 0) == 0 || name == "content")) {
            // Without this, continue would skip only the folder's own entry and the walk would
            // still go down into it. The call needs the iterator itself, hence no range-based
            // loop.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsBuildOrTestFile(it->path())) continue;
        ++files;
        std::ifstream in(it->path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, Outside())) offenders.push_back(it->path().string() + ":" + std::to_string(n));
    }
    // Guards against an empty pass: with a wrong root or too many folders skipped, there would be
    // no offenders either.
    EXPECT_GT(files, 100);
    for (const auto& o : offenders) ADD_FAILURE() << o << " names a folder outside the repository";
}

TEST(SelfContained, PatternCatchesPathsBesideTheRepository) {
    // Checks the pattern itself, since one that matched nothing would let the scan above pass. The
    // samples are split like the pattern, to keep this file off its own list.
    EXPECT_TRUE(std::regex_search(std::string("    NOVA_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}/.") + "./x\"", Outside()));
    EXPECT_TRUE(std::regex_search(std::string("readBytes(\"../../sha") + "red/nrbf/a.dat\")", Outside()));
    EXPECT_FALSE(std::regex_search(std::string("${PROJECT_SOURCE_DIR}/tests/fixtures/saves"), Outside()));
}
