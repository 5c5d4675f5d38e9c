// The committed sound clips: every file the catalogue page lists exists, decodes,
// is neither silent nor clipped, and loops join without a jump.
#include "engine/audio/AudioClipCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace nova {
namespace {

const std::string Folder = std::string(NOVA_SOURCE_DIR) + "/content/sounds";

struct Listed {
    std::string stem, extension;
    bool loops;
};

// Reads the table rows of the README in the sounds folder. Lines that do not fit the pattern are
// skipped without a message, and a missing file gives an empty list.
std::vector<Listed> ReadCatalogue() {
    std::ifstream in(Folder + "/README.md");
    std::vector<Listed> out;
    std::regex row(R"(^\| `([a-z0-9_]+)\.(wav|ogg)` \| `[^`]+` \| [0-9.]+ s \| (yes|no) \|)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, row)) out.push_back({m[1], m[2], m[3] == "yes"});
    return out;
}

TEST(SoundContent, CatalogueListsEveryFileAndEveryListedFileIsThere) {
    auto listed = ReadCatalogue();
    // Guards the other tests as well: they loop over the same list and would pass without checking
    // anything if it were empty.
    ASSERT_GE(listed.size(), 40u);
    std::set<std::string> names, files;
    for (const auto& l : listed) names.insert(l.stem + "." + l.extension);
    for (const auto& e : std::filesystem::directory_iterator(Folder)) {
        auto ext = e.path().extension();
        if (ext == ".wav" || ext == ".ogg") files.insert(e.path().filename().string());
    }
    // Comparing whole sets catches both a file without a row and a row without a file.
    EXPECT_EQ(names, files);
    uintmax_t total = 0;
    for (const auto& f : files) total += std::filesystem::file_size(Folder + "/" + f);
    EXPECT_LT(total, 15u * 1024 * 1024);
}

TEST(SoundContent, EveryClipIsAudibleUnclippedAndLoopsAreSeamless) {
    AudioClipCache cache(Folder);
    for (const auto& l : ReadCatalogue()) {
        SCOPED_TRACE(l.stem);
        auto clip = cache.Load(l.stem);
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->Samples();
        const int ch = clip->Channels();
        double sum = 0;
        int clipped = 0;
        for (int16_t v : s) {
            sum += double(v) * v;
            clipped += std::abs(v) >= 32760;
        }
        // Level relative to full scale, so an RMS of 3277 is about -20 dB. An entirely silent clip
        // gives minus infinity and fails the check below.
        double rmsDb = 20 * std::log10(std::sqrt(sum / s.size()) / 32768.0);
        EXPECT_GT(rmsDb, -30.0);
        EXPECT_EQ(clipped, 0);
        if (!l.loops) continue;
        // Per channel: the jump from the last frame to the first, measured as the
        // departure from a straight continuation, against the clip's own 99.9th
        // percentile of the same measure.
        const int64_t n = clip->Frames();
        for (int c = 0; c < ch; ++c) {
            // Wraps the frame index around the loop, so -1 is the last frame. The remainder of a
            // negative number is negative in C++, hence the added n.
            auto at = [&](int64_t i) { return double(s[((i % n + n) % n) * ch + c]); };
            std::vector<double> d2;
            d2.reserve(n);
            // This difference is zero when three neighbouring samples lie on a straight line, so
            // it measures a bend or jump, not mere slope.
            for (int64_t i = 1; i + 1 < n; ++i) d2.push_back(std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)));
            std::nth_element(d2.begin(), d2.begin() + d2.size() * 999 / 1000, d2.end());
            // The floor of 1 keeps a very smooth or quiet clip from setting an impossibly small
            // limit.
            double p999 = std::max(1.0, d2[d2.size() * 999 / 1000]);
            // The two triples that cross the join, which the loop above leaves out of its
            // statistics.
            double seam = std::max(std::fabs(at(0) - 2 * at(-1) + at(-2)), std::fabs(at(1) - 2 * at(0) + at(-1)));
            EXPECT_LT(seam, p999) << "channel " << c;
        }
    }
}

// OpenAL does not position stereo buffers, so an effect with two channels would ignore its place
// in the scene. Clips with music in their name are expected to be stereo.
TEST(SoundContent, EffectsAreMonoSoTheyCanBePlacedInSpace) {
    AudioClipCache cache(Folder);
    for (const auto& l : ReadCatalogue()) {
        auto clip = cache.Load(l.stem);
        ASSERT_NE(clip, nullptr);
        bool music = l.stem.find("music") != std::string::npos;
        EXPECT_EQ(clip->Channels(), music ? 2 : 1) << l.stem;
    }
}

}  // namespace
}  // namespace nova
