#pragma once
// The one error the MS-NRBF reader and writer raise: a damaged or unsupported
// stream, or a graph that cannot be written.
#include <stdexcept>
#include <string>

namespace nova {

class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nova
