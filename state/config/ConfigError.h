#pragma once
// A broken configuration entry; carries "<entry path>: <problem>". The loader
// prefixes the file name and turns it into an error result.
#include <stdexcept>
#include <string>

namespace nova {

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nova
