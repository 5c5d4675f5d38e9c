#pragma once
// Our layer over the advertising SDK: initialise with the game identifier,
// ask whether a placement ("rewardedVideo", "video") has a video ready, show
// one with a result callback. This build has no network SDK; a local provider
// keeps the SDK's contract: placements become ready after a configurable delay,
// a shown video runs for a while (AdVideoOverlay draws it as a full-screen
// card with a countdown and a skip button) and its result (failed, skipped,
// finished) is delivered FROM A WORKER THREAD, as the real SDK does. Callers
// must therefore only queue work in the callback.
//
// The behaviour comes from AdSettings (content/config/AdSettings.json unless
// Configure is called first).
#include "engine/services/AdSettings.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace nova {

enum class AdShowResult { Failed, Skipped, Finished };
const char* AdShowResultName(AdShowResult r);

class AdService {
public:
    using ShowCallback = std::function<void(AdShowResult)>;
    using Clock = std::chrono::steady_clock;

    static AdService& Get();
    ~AdService();

    // Replaces the settings (tests, the command line); otherwise they are read
    // from the content folder at first use.
    void Configure(const AdSettings& settings);
    AdSettings Settings();

    // Initialisation completes initializeSeconds later (or never when the
    // settings say it fails). A second call while initialising or initialised
    // does nothing. An empty game identifier is refused.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized();
    bool IsReady(const std::string& placement);

    // Starts showing a video. The callback runs exactly once, on a worker
    // thread: Failed at once when the service is not initialised, the placement
    // is not ready or another video is showing.
    void Show(const std::string& placement, ShowCallback callback);

    // The video on screen, for the overlay that draws it.
    struct VideoState {
        bool showing = false;
        std::string placement;
        double elapsed = 0;
        double length = 0;
        bool skippable = false;
    };
    VideoState CurrentVideo();
    // True from the start of a video until its result has been handed to the
    // caller's callback, so "not showing" means the outcome is known.
    bool IsShowing();
    // The player's skip button. False when nothing is showing or skipping is not allowed yet.
    bool Skip();

    int ShowCount();  // videos actually started since the last reset

    // Ends a running video (its callback gets Failed), waits for the worker and
    // forgets initialisation and settings.
    void ResetForTests();
    // Ends a running video and waits for the worker (process shutdown).
    void Shutdown();

private:
    AdService() = default;
    struct Video {
        int id = 0;
        std::string placement;
        Clock::time_point start;
        double length = 0;
        double skipAfter = 0;
        bool skipRequested = false;
    };
    enum class Mode { FailNow, Play };

    void EnsureSettingsLocked();
    bool IsInitializedLocked(Clock::time_point now) const;
    bool IsReadyLocked(const std::string& placement, Clock::time_point now) const;
    void JoinWorker();
    void Run(int id, Mode mode, ShowCallback callback);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<AdSettings> settings_;
    bool initRequested_ = false;
    Clock::time_point initAt_;
    std::map<std::string, Clock::time_point> reloadedAt_;  // a placement's last video ended
    std::optional<Video> video_;
    bool stopping_ = false;
    int nextId_ = 0;
    int shows_ = 0;
    bool reporting_ = false;  // a finished video's callback is still running
    std::thread worker_;
};

}  // namespace nova
