// Writes the career screen's track pictures (see CMakeLists.txt).
#include "engine/core/Log.h"
#include "scenery/track/TrackLoader.h"
#include "tools/trackpictures/TrackPicture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <set>
#include <vector>

using nova::Log;
namespace fs = std::filesystem;

// Exits with 2 when there is no track folder, 1 when the index cannot be parsed or any track or
// picture failed, and 0 otherwise. One bad track does not stop the others.
int main(int argc, char** argv) {
    const fs::path content = argc > 1 ? fs::path(argv[1]) : fs::path("content");
    const fs::path tracks = content / "tracks", out = content / "textures" / "TrackImages";
    const fs::path index = content / "config" / "TrackImages.json";
    std::error_code ec;
    if (!fs::is_directory(tracks, ec)) {
        std::cerr << "nova_trackpictures: no track folder at " << tracks << "\n";
        return 2;
    }
    fs::create_directories(out, ec);
    // The empty list stands in when there is no index yet, as on a first run.
    nlohmann::json images = nlohmann::json::object({{"trackImages", nlohmann::json::array()}});
    if (std::ifstream in(index); in) {
        try {
            images = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            std::cerr << "nova_trackpictures: " << index << " is not valid JSON: " << e.what() << "\n";
            // Stops before anything is drawn, so a damaged index is left as it is rather than
            // replaced by a fresh list.
            return 1;
        }
    }
    std::set<std::string> listed;
    // If the parsed object lacks this key, the lookup inserts a null, which iterates as empty and
    // turns into an array on the first push_back.
    for (const auto& e : images["trackImages"]) listed.insert(e.value("trackName", ""));
    int written = 0, failed = 0, added = 0;
    std::vector<nova::PixelImage> larges;  // for the picture between races
    // Directory iteration has no defined order. The sorted set keeps new index entries and the
    // slices of the ending picture in the same order on each run.
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(tracks)) files.insert(entry.path());
    for (const fs::path& file : files) {
        if (file.extension() != ".json") continue;
        nova::TrackLoadResult r = nova::TrackLoader::LoadFile(file.string());
        const std::string name = file.stem().string();
        if (!r.Ok()) {
            for (const auto& e : r.errors) std::cerr << e << "\n";
            ++failed;
            continue;
        }
        nova::PixelImage large = nova::TrackPicture::Draw(*r.track, 800, 450);
        // The small picture is drawn anew rather than scaled down, so its glows and stars suit its
        // size.
        const bool ok = nova::TrackPicture::Draw(*r.track, 320, 180).WritePng((out / (name + "_Small.png")).string()) &&
                        large.WritePng((out / (name + "_Large.png")).string());
        // Moved only after the PNG is written, and kept even if writing failed, so the track still
        // gets its slice below.
        larges.push_back(std::move(large));
        if (!ok) {
            std::cerr << "nova_trackpictures: cannot write the pictures of " << name << "\n";
            ++failed;
            continue;
        }
        ++written;
        // The increment sits behind the lookup, so it counts new names only and is never zero when
        // tested. Entries already listed keep their content.
        if (!listed.count(name) && ++added)
            images["trackImages"].push_back({{"trackName", name},
                                             {"smallTrackImage", "TrackImages/" + name + "_Small"},
                                             {"largeTrackImage", "TrackImages/" + name + "_Large"}});
    }
    if (added > 0) std::ofstream(index) << images.dump(2) << "\n";
    // "LevelEndingImage", shown while the next race loads from a race's end:
    // a slice of every track side by side.
    if (!larges.empty()) {
        nova::PixelImage ending(800, 450, 4);
        const int n = static_cast<int>(larges.size());
        for (int x = 0; x < 800; ++x) {
            const int i = std::min(n - 1, x * n / 800);
            // With 4 tracks each slice is 200 wide: x = 250 falls in track 1, 50 columns in, and
            // reads column 400 - 100 + 50 = 350.
            const int from = 400 - 400 / n + (x - i * 800 / n);  // the middle slice of track i
            for (int y = 0; y < 450; ++y) ending.SetPixel(x, y, larges[static_cast<std::size_t>(i)].GetPixel(std::clamp(from, 0, 799), y));
        }
        if (!ending.WritePng((content / "textures" / "LevelEndingImage.png").string())) ++failed;
    }
    std::cout << "nova_trackpictures: " << written << " tracks drawn into " << out.string() << "\n";
    return failed == 0 ? 0 : 1;
}
