/*
 * Locates the content folder on first use and keeps the answer for later calls. Calling SetRoot
 * beforehand avoids the search, and setting an empty root makes the next Root() search again.
 */
#include "engine/core/ContentPath.h"

#include <cstdlib>
#include <filesystem>

namespace nova {
namespace {
std::string& RootStorage() {
    static std::string root;
    return root;
}

std::string Discover() {
    if (const char* env = std::getenv("NOVA_CONTENT_DIR"); env && *env) return env;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    // Tries the working directory and up to five parents; the file system root is its own parent,
    // which ends the climb early.
    for (int i = 0; i < 6 && !p.empty(); ++i) {
        if (fs::is_directory(p / "content" / "config", ec) || fs::is_directory(p / "content" / "scenes", ec))
            return (p / "content").string();
        if (p == p.parent_path()) break;
        p = p.parent_path();
    }
#ifdef NOVA_DEFAULT_CONTENT_DIR
    return NOVA_DEFAULT_CONTENT_DIR;
#else
    return "content";
#endif
}
}  // namespace

const std::string& ContentPath::Root() {
    auto& r = RootStorage();
    if (r.empty()) r = Discover();
    return r;
}

void ContentPath::SetRoot(std::string root) { RootStorage() = std::move(root); }

std::string ContentPath::Resolve(const std::string& relative) { return Root() + "/" + relative; }

}  // namespace nova
