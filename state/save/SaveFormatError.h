#pragma once
// A save stream that is well-formed MS-NRBF but does not hold the expected
// records: another root class, a missing member, a member of the wrong type.
#include <stdexcept>
#include <string>

namespace nova {

class SaveFormatError : public std::runtime_error {
public:
    explicit SaveFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nova
