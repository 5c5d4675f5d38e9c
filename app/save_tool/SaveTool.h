#pragma once
// novacircuit-save: shows and writes the game's save files as JSON, records as
// stored (no repairs).
//   novacircuit-save dump FILE
//   novacircuit-save write progress|settings IN.json OUT.dat
// Exit status: 0 done, 1 a file could not be read or written, 2 bad usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace nova {

class SaveTool {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int dump(const std::string& path, std::ostream& out, std::ostream& err);
    static int write(const std::string& kind, const std::string& in, const std::string& outPath, std::ostream& err);
    static int usage(std::ostream& err);
};

}  // namespace nova
