#pragma once
// How the local advertising provider behaves, read from content/config/AdSettings.json.
// The game identifier is a setting (never written into the code). Everything
// else chooses the provider's behaviour: when placements become ready and how a
// shown video ends, so tests and headless runs can pick an outcome.
#include <string>

namespace nova {

// When a placement has a video to show.
enum class AdReadiness {
    AfterDelay,  // readyDelaySeconds after initialisation and after each video
    Always,      // as soon as the service is initialised
    Never,       // no fill: nothing is ever ready
};

// How a shown video ends.
enum class AdOutcome {
    Player,  // plays to the end (finished) unless the player presses skip (skipped)
    Finish,  // plays to the end, skip ignored
    Skip,    // skipped as soon as skipping is allowed
    Fail,    // fails shortly after starting
};

struct AdSettings {
    std::string gameId = "0000000";  // the advertising service's game identifier
    bool testMode = false;
    bool initializationSucceeds = true;
    double initializeSeconds = 0.5;
    AdReadiness readiness = AdReadiness::AfterDelay;
    double readyDelaySeconds = 3.0;
    AdOutcome outcome = AdOutcome::Player;
    double rewardedVideoSeconds = 6.0;  // placement "rewardedVideo"
    double interstitialSeconds = 5.0;   // placement "video" (and any other)
    double skipAfterSeconds = 3.0;      // the skip button appears after this long

    // Parses the settings text. Anything wrong (bad JSON, unknown field, a value
    // of the wrong type or out of range) is logged naming `source` and the field,
    // and that field keeps its default.
    static AdSettings Parse(const std::string& text, const std::string& source);
    // content/config/AdSettings.json; defaults (logged) when it is missing.
    static AdSettings LoadFromContent();

    static const char* Name(AdReadiness r);
    static const char* Name(AdOutcome o);
};

}  // namespace nova
