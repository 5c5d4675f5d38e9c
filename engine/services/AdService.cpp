/*
 * Simulates video advertisements with timers and configured outcomes. Initialize starts a clock,
 * IsReady derives readiness from it, and Show records the video and starts a worker thread that
 * waits for its end and reports the result through the callback. State is guarded by mutex_, and
 * methods ending in Locked expect the caller to hold it. worker_ is joined outside the lock,
 * because the worker needs the mutex to finish.
 */
#include "engine/services/AdService.h"

#include "engine/core/Log.h"

namespace nova {
namespace {
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr const char* kInterstitialPlacement = "video";
// A failing video gives up this long after it started (or at once when shorter).
constexpr double kFailAfterSeconds = 0.25;

double Seconds(AdService::Clock::duration d) { return std::chrono::duration<double>(d).count(); }
AdService::Clock::duration Duration(double s) {
    return std::chrono::duration_cast<AdService::Clock::duration>(std::chrono::duration<double>(s));
}
}  // namespace

const char* AdShowResultName(AdShowResult r) {
    switch (r) {
        case AdShowResult::Failed: return "Failed";
        case AdShowResult::Skipped: return "Skipped";
        case AdShowResult::Finished: return "Finished";
    }
    return "?";
}

AdService& AdService::Get() {
    static AdService service;
    return service;
}

AdService::~AdService() { Shutdown(); }

// A running video keeps the lengths copied when it started; a new configuration affects later
// calls.
void AdService::Configure(const AdSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

AdSettings AdService::Settings() {
    std::lock_guard lock(mutex_);
    EnsureSettingsLocked();
    return *settings_;
}

// Loads from content only if nothing is set, so settings given to Configure earlier take
// precedence.
void AdService::EnsureSettingsLocked() {
    if (!settings_) settings_ = AdSettings::LoadFromContent();
}

// The first accepted call fixes the start time and later ones are ignored. A refused empty
// identifier leaves the service free to be initialised later.
void AdService::Initialize(const std::string& gameId, bool testMode) {
    if (gameId.empty()) {
        Log::error("Advertising service: initialisation without a game identifier refused");
        return;
    }
    std::lock_guard lock(mutex_);
    EnsureSettingsLocked();
    if (initRequested_) return;
    initRequested_ = true;
    initAt_ = Clock::now();
    Log::info("Advertising service: initialising (game {}, test mode {}, readiness {}, outcome {})", gameId,
              testMode ? "on" : "off", AdSettings::Name(settings_->readiness), AdSettings::Name(settings_->outcome));
}

// Initialisation is computed from elapsed time on each query; no thread or timer completes it.
bool AdService::IsInitializedLocked(Clock::time_point now) const {
    return initRequested_ && settings_ && settings_->initializationSucceeds &&
           now >= initAt_ + Duration(settings_->initializeSeconds);
}

bool AdService::IsInitialized() {
    std::lock_guard lock(mutex_);
    return IsInitializedLocked(Clock::now());
}

// No placement is ready while a video shows. With AfterDelay, 1 second to initialise and a delay
// of 2, a placement is ready 3 seconds after Initialize; if its video ends at second 40, it is
// ready again at 42.
bool AdService::IsReadyLocked(const std::string& placement, Clock::time_point now) const {
    if (placement != kRewardedPlacement && placement != kInterstitialPlacement) return false;
    if (!IsInitializedLocked(now) || video_) return false;
    switch (settings_->readiness) {
        case AdReadiness::Always: return true;
        case AdReadiness::Never: return false;
        case AdReadiness::AfterDelay: break;
    }
    Clock::time_point loaded = initAt_ + Duration(settings_->initializeSeconds);
    if (auto it = reloadedAt_.find(placement); it != reloadedAt_.end()) loaded = it->second;
    return now >= loaded + Duration(settings_->readyDelaySeconds);
}

bool AdService::IsReady(const std::string& placement) {
    std::lock_guard lock(mutex_);
    return IsReadyLocked(placement, Clock::now());
}

void AdService::JoinWorker() {
    // Only ever called on the thread that shows videos; the worker never joins itself.
    if (worker_.joinable()) worker_.join();
}

// Returns without waiting for the video. The callback runs on another thread, for refusals too.
void AdService::Show(const std::string& placement, ShowCallback callback) {
    Mode mode = Mode::Play;
    int id = 0;
    {
        std::unique_lock lock(mutex_);
        EnsureSettingsLocked();
        const Clock::time_point now = Clock::now();
        if (video_) {
            Log::warning("Advertising service: \"{}\" asked for while a video is showing; failed", placement);
            mode = Mode::FailNow;
        } else if (!IsReadyLocked(placement, now)) {
            Log::info("Advertising service: \"{}\" is not ready; failed", placement);
            mode = Mode::FailNow;
        }
        if (mode == Mode::Play) {
            Video v;
            v.id = id = ++nextId_;
            v.placement = placement;
            v.start = now;
            v.length = placement == kRewardedPlacement ? settings_->rewardedVideoSeconds : settings_->interstitialSeconds;
            // Keeps the skip point within the video: a skip time of 5 with a length of 3 gives 3.
            v.skipAfter = std::min(settings_->skipAfterSeconds, v.length);
            video_ = v;
            ++shows_;
        }
        // Joining the worker here would block the caller until the running video ends. The extra
        // thread captures only the callback and touches no service state.
        if (mode == Mode::FailNow && worker_.joinable() && video_) {
            // The running video's worker stays; report this refusal from a thread of its own.
            std::thread([callback] {
                if (callback) callback(AdShowResult::Failed);
            }).detach();
            return;
        }
    }
    JoinWorker();  // the previous video's worker has finished (no video is showing)
    worker_ = std::thread([this, id, mode, callback = std::move(callback)]() mutable {
        Run(id, mode, std::move(callback));
    });
}

// Waits until the video's planned end or an earlier event, settles the result under the lock, then
// reports it. In FailNow mode it goes straight to the callback with Failed.
void AdService::Run(int id, Mode mode, ShowCallback callback) {
    AdShowResult result = AdShowResult::Failed;
    if (mode == Mode::Play) {
        std::unique_lock lock(mutex_);
        const AdOutcome outcome = settings_->outcome;
        const Video& v = *video_;
        double endAfter = v.length;
        if (outcome == AdOutcome::Skip) endAfter = v.skipAfter;
        if (outcome == AdOutcome::Fail) endAfter = std::min(kFailAfterSeconds, v.length);
        // Counted from the recorded start, not from when this thread began to run.
        const Clock::time_point deadline = v.start + Duration(endAfter);
        const bool playerMaySkip = outcome == AdOutcome::Player;
        // Waiting releases the mutex, so Skip and Shutdown can get in. The predicate guards
        // against spurious wakes and lets a skip end the wait only when the outcome is Player.
        wake_.wait_until(lock, deadline, [&] {
            return stopping_ || !video_ || video_->id != id || (playerMaySkip && video_->skipRequested);
        });
        // Shutdown is tested first, so it gives Failed even if a skip was also requested.
        if (stopping_) result = AdShowResult::Failed;
        else if (playerMaySkip && video_ && video_->skipRequested) result = AdShowResult::Skipped;
        else if (outcome == AdOutcome::Skip) result = AdShowResult::Skipped;
        else if (outcome == AdOutcome::Fail) result = AdShowResult::Failed;
        else result = AdShowResult::Finished;
        if (video_ && video_->id == id) {
            // Restarts the AfterDelay countdown for this placement only.
            reloadedAt_[video_->placement] = Clock::now();
            video_.reset();
        }
        // Set under the same lock that clears video_, so IsShowing stays true without a gap until
        // the callback has returned.
        reporting_ = true;
    }
    // Called without the lock, because the callback may query the service and the mutex is not
    // recursive.
    if (callback) callback(result);
    if (mode == Mode::Play) {
        std::lock_guard lock(mutex_);
        reporting_ = false;
    }
}

bool AdService::IsShowing() {
    std::lock_guard lock(mutex_);
    return video_.has_value() || reporting_;
}

// Returns a snapshot. Elapsed time is capped at the length, as the worker may clear the video
// slightly after its end.
AdService::VideoState AdService::CurrentVideo() {
    std::lock_guard lock(mutex_);
    VideoState s;
    if (!video_) return s;
    s.showing = true;
    s.placement = video_->placement;
    s.length = video_->length;
    s.elapsed = std::min(Seconds(Clock::now() - video_->start), video_->length);
    s.skippable = s.elapsed >= video_->skipAfter;
    return s;
}

// True means the request was recorded; Run acts on it only when the outcome is Player. False means
// no video is showing or the skip point is not reached yet.
bool AdService::Skip() {
    std::lock_guard lock(mutex_);
    if (!video_) return false;
    if (Seconds(Clock::now() - video_->start) < video_->skipAfter) return false;
    video_->skipRequested = true;
    wake_.notify_all();
    return true;
}

int AdService::ShowCount() {
    std::lock_guard lock(mutex_);
    return shows_;
}

// Ends a running video early with Failed and waits for its callback to return.
void AdService::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    JoinWorker();
    std::lock_guard lock(mutex_);
    // Cleared only after the join, so the worker can't miss it and a later Show works normally.
    stopping_ = false;
    video_.reset();
    reporting_ = false;
}

// nextId_ is left alone, so video ids are not reused after a reset.
void AdService::ResetForTests() {
    Shutdown();
    std::lock_guard lock(mutex_);
    settings_.reset();
    initRequested_ = false;
    reloadedAt_.clear();
    shows_ = 0;
}

}  // namespace nova
