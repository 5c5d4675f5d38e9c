#pragma once
// The reference save files in tests/fixtures/saves/, written by the .NET
// runtime's own BinaryFormatter (tools/savegen/make-fixtures.sh makes them).
// A missing or unreadable fixture throws with its path and the reason, so a
// test reports that instead of comparing against nothing.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace nova::test {

inline std::string saveFixturePath(const std::string& name) {
    return std::string(NOVA_SOURCE_DIR) + "/tests/fixtures/saves/" + name;
}

inline std::vector<std::uint8_t> saveFixtureBytes(const std::string& name) {
    const std::string path = saveFixturePath(name);
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        throw std::runtime_error("cannot read the save fixture " + path + ": " + std::strerror(errno) +
                                 " (tools/savegen/make-fixtures.sh writes it)");
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
    if (bytes.empty()) throw std::runtime_error("the save fixture " + path + " is empty");
    return bytes;
}

inline std::string saveFixtureText(const std::string& name) {
    const auto bytes = saveFixtureBytes(name);
    return {bytes.begin(), bytes.end()};
}

}  // namespace nova::test
