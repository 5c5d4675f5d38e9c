#pragma once
// Where the game keeps its save files: $XDG_DATA_HOME/NovaCircuit, else
// ~/.local/share/NovaCircuit on Linux (the app's internal storage on Android).
// Paths have no trailing slash, so file names are appended as "/name".
#include <functional>
#include <string>

namespace nova {

class DataFolder {
public:
    using GetEnv = std::function<const char*(const char*)>;

    static constexpr const char* kAppFolder = "NovaCircuit";

    /// The default folder from the environment (XDG_DATA_HOME must be absolute to count).
    static std::string DefaultPath(const GetEnv& getEnv);
    /// Creates the folder (and its parents) when missing; false with a logged error.
    static bool Ensure(const std::string& path);
    /// Removes trailing slashes (keeps "/").
    static std::string Normalise(std::string path);
};

}  // namespace nova
