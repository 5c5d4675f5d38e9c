#pragma once
// Where authored content lives. Defaults to NOVA_CONTENT_DIR from the
// environment, else the folder "content" found next to or above the executable's
// working directory.
#include <string>

namespace nova {

class ContentPath {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    static std::string Resolve(const std::string& relative);  // Root() + "/" + relative
};

}  // namespace nova
