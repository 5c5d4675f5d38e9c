/*
 * Turns the JSON settings text into an AdSettings value, field by field. LoadFromContent reads the
 * file and hands its text to Parse, which starts from the defaults and overwrites a field only
 * when its value passes the check for its type and range. A bad field is therefore logged and
 * costs nothing but itself; the other fields still apply.
 */
#include "engine/services/AdSettings.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

namespace nova {
namespace {

// The position of a name is the numeric value of its enumerator, for reading and for Name alike.
// Keep both arrays in the order of the enums in the header.
constexpr std::array<const char*, 3> kReadinessNames{"AfterDelay", "Always", "Never"};
constexpr std::array<const char*, 4> kOutcomeNames{"Player", "Finish", "Skip", "Fail"};

// The match is exact, including case. "Skip" is found at index 2 of kOutcomeNames and becomes
// AdOutcome::Skip; without a match `out` is left alone.
template <typename E, std::size_t N>
bool ReadEnum(const nlohmann::json& v, const std::array<const char*, N>& names, E& out) {
    if (!v.is_string()) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (v.get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

bool ReadSeconds(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return false;
    double s = v.get<double>();
    // Zero and 3600 are both accepted. Written as a negated range because every comparison with
    // NaN is false.
    if (!(s >= 0 && s <= 3600)) return false;  // also refuses NaN
    out = s;
    return true;
}

}  // namespace

const char* AdSettings::Name(AdReadiness r) { return kReadinessNames[static_cast<std::size_t>(r)]; }
const char* AdSettings::Name(AdOutcome o) { return kOutcomeNames[static_cast<std::size_t>(o)]; }

AdSettings AdSettings::Parse(const std::string& text, const std::string& source) {
    AdSettings s;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value,
    // tested next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::error("{}: not a JSON object; the advertising settings keep their defaults", source);
        return s;
    }
    for (const auto& [key, v] : root.items()) {
        bool ok = true;
        if (key == "gameId") {
            // An empty identifier counts as a bad value here, as AdService::Initialize would
            // refuse it.
            ok = v.is_string() && !v.get<std::string>().empty();
            if (ok) s.gameId = v.get<std::string>();
        } else if (key == "testMode") {
            ok = v.is_boolean();
            if (ok) s.testMode = v.get<bool>();
        } else if (key == "initializationSucceeds") {
            ok = v.is_boolean();
            if (ok) s.initializationSucceeds = v.get<bool>();
        } else if (key == "initializeSeconds") {
            ok = ReadSeconds(v, s.initializeSeconds);
        } else if (key == "readiness") {
            ok = ReadEnum(v, kReadinessNames, s.readiness);
        } else if (key == "readyDelaySeconds") {
            ok = ReadSeconds(v, s.readyDelaySeconds);
        } else if (key == "outcome") {
            ok = ReadEnum(v, kOutcomeNames, s.outcome);
        } else if (key == "rewardedVideoSeconds") {
            ok = ReadSeconds(v, s.rewardedVideoSeconds);
        } else if (key == "interstitialSeconds") {
            ok = ReadSeconds(v, s.interstitialSeconds);
        } else if (key == "skipAfterSeconds") {
            // Not compared with the video lengths; AdService::Show limits it to the length of the
            // video.
            ok = ReadSeconds(v, s.skipAfterSeconds);
        } else if (key.rfind("_", 0) == 0) {
            continue;  // comments
        } else {
            Log::error("{}: unknown field \"{}\" ignored", source, key);
            continue;
        }
        if (!ok) Log::error("{}: field \"{}\" has a bad value ({}); its default is used", source, key, v.dump());
    }
    return s;
}

AdSettings AdSettings::LoadFromContent() {
    const std::string path = ContentPath::Resolve("config/AdSettings.json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("{}: not found; the advertising settings keep their defaults", path);
        // Missing is a warning, while a file that exists but is empty goes through Parse and is
        // logged as an error. Both end in the defaults.
        return AdSettings{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace nova
