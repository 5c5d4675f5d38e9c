/*
 * Chooses the save folder and creates it on request. DefaultPath takes the environment lookup as a
 * parameter, so a caller can supply its own values.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace nova {

// "/saves//" becomes "/saves", and an empty path stays empty.
std::string DataFolder::Normalise(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string DataFolder::DefaultPath(const GetEnv& getEnv) {
#if defined(__ANDROID__)
    (void)getEnv;
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return Normalise(internal);
    return "files";
#else
    const char* xdg = getEnv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (xdg && xdg[0] == '/') return Normalise(std::string(xdg)) + "/" + kAppFolder;
    const char* home = getEnv("HOME");
    if (home && home[0] == '/') return Normalise(std::string(home)) + "/.local/share/" + kAppFolder;
    Log::warning("Neither XDG_DATA_HOME nor HOME is an absolute path; saving under the working folder");
    return std::string(kAppFolder) + "Data";
#endif
}

bool DataFolder::Ensure(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    // This call sets ec anew, so an error from the lookup above, such as a missing path, doesn't
    // count as a failure.
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        Log::error("Could not create the data folder '{}': {}", path, ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace nova
