/*
 * Answers the game's platform queries from one process-wide state guarded by a single mutex. A
 * query that has a replacement set returns it, and otherwise asks the real source. Creating
 * folders, starting programs and joining the monitor thread happen after the lock is released, so
 * they don't hold up other callers. Shutdown ends the background reachability check, and the next
 * query without a fake starts a new one.
 */
#include "engine/platform/AppServices.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace nova {

namespace {

struct ServiceState {
    std::mutex mutex;
    std::string dataPathOverride;
    // For this and fakeReachability, an empty optional means that the real source is asked.
    std::optional<std::string> fakeLanguage;
    std::optional<NetworkReachability> fakeReachability;
    std::unique_ptr<ReachabilityMonitor> monitor;
    std::string opener = "xdg-open";
    UrlOpener::Launcher launcher;
    bool quitRequested = false;
    bool keepAwake = false;
    // Kept apart from fakeApiLevel because an empty level is itself a valid fake: the optional
    // alone couldn't tell a faked failure from no fake at all.
    bool apiLevelFaked = false;
    std::optional<int> fakeApiLevel;
};

// A local static is built on first use, even when several threads arrive at once, so callers need
// no set-up step.
ServiceState& State() {
    static ServiceState state;
    return state;
}

}  // namespace

std::string AppServices::PersistentDataPath() {
    std::string path;
    {
        std::lock_guard lock(State().mutex);
        path = State().dataPathOverride;
    }
    if (path.empty()) path = DataFolder::DefaultPath([](const char* name) { return std::getenv(name); });
    // A failure here is logged but not reported to the caller, who gets the path either way.
    DataFolder::Ensure(path);
    return path;
}

void AppServices::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(State().mutex);
    State().dataPathOverride = path.empty() ? std::string() : DataFolder::Normalise(path);
}

std::string AppServices::ContentPath() { return nova::ContentPath::Root(); }

std::string AppServices::SystemLanguage() {
    {
        std::lock_guard lock(State().mutex);
        if (State().fakeLanguage) return *State().fakeLanguage;
    }
    return nova::SystemLanguage::Detect();
}

void AppServices::FakeSystemLanguage(std::optional<std::string> name) {
    std::lock_guard lock(State().mutex);
    State().fakeLanguage = std::move(name);
}

NetworkReachability AppServices::InternetReachability() {
    // Held while the monitor is created, so two first calls at once can't start two threads.
    // Status is just an atomic read, so the lock is short afterwards.
    std::lock_guard lock(State().mutex);
    ServiceState& s = State();
    if (s.fakeReachability) return *s.fakeReachability;
    if (!s.monitor) s.monitor = std::make_unique<ReachabilityMonitor>();
    return s.monitor->Status();
}

void AppServices::FakeInternetReachability(std::optional<NetworkReachability> status) {
    std::lock_guard lock(State().mutex);
    State().fakeReachability = status;
}

bool AppServices::OpenUrl(const std::string& url) {
    // Checked before a command is built, so a refused address reaches neither the launcher nor
    // Spawn.
    if (!UrlOpener::IsWebAddress(url)) {
        Log::error("Refusing to open '{}': only http and https addresses are opened", url);
        return false;
    }
    std::vector<std::string> argv;
    UrlOpener::Launcher launcher;
    {
        // Copies what is needed and lets go of the lock, so a launcher may call back into this
        // class without deadlocking.
        std::lock_guard lock(State().mutex);
        argv = UrlOpener::Command(State().opener, url);
        launcher = State().launcher;
    }
    bool started = launcher ? launcher(argv) : UrlOpener::Spawn(argv);
    if (started) Log::info("Opened {}", url);
    return started;
}

void AppServices::SetUrlOpenerProgram(const std::string& program) {
    std::lock_guard lock(State().mutex);
    State().opener = program.empty() ? "xdg-open" : program;
}

void AppServices::SetLauncher(UrlOpener::Launcher launcher) {
    std::lock_guard lock(State().mutex);
    State().launcher = std::move(launcher);
}

void AppServices::RequestQuit() {
    std::lock_guard lock(State().mutex);
    State().quitRequested = true;
}

bool AppServices::QuitRequested() {
    std::lock_guard lock(State().mutex);
    return State().quitRequested;
}

void AppServices::ClearQuitRequest() {
    std::lock_guard lock(State().mutex);
    State().quitRequested = false;
}

void AppServices::SetKeepScreenAwake(bool awake) {
    {
        std::lock_guard lock(State().mutex);
        State().keepAwake = awake;
    }
    // Reads the setting back through KeepScreenAwake, which takes the same non-recursive mutex, so
    // the block above must have ended first.
    ApplyScreenSettings();
}

bool AppServices::KeepScreenAwake() {
    std::lock_guard lock(State().mutex);
    return State().keepAwake;
}

void AppServices::ApplyScreenSettings() {
    // The setting stays stored, so a later call can apply it once SDL video is up.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (KeepScreenAwake())
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::optional<int> AppServices::OperatingSystemApiLevel() {
    {
        std::lock_guard lock(State().mutex);
        if (State().apiLevelFaked) return State().fakeApiLevel;
    }
#if defined(__ANDROID__)
    int level = SDL_GetAndroidSDKVersion();
    // A level of zero or less counts as a failed read and gives the empty result.
    if (level > 0) return level;
#endif
    return std::nullopt;
}

void AppServices::FakeApiLevel(std::optional<int> level) {
    std::lock_guard lock(State().mutex);
    State().apiLevelFaked = true;
    State().fakeApiLevel = level;
}

void AppServices::Shutdown() {
    std::unique_ptr<ReachabilityMonitor> monitor;
    {
        std::lock_guard lock(State().mutex);
        // Taking the monitor out of the state lets a query that arrives during the join create a
        // fresh one.
        monitor = std::move(State().monitor);
    }
    monitor.reset();  // joins the thread outside the lock
}

void AppServices::ResetForTests() {
    // Shutdown takes the mutex itself, so it has to run before the lock below.
    Shutdown();
    std::lock_guard lock(State().mutex);
    ServiceState& s = State();
    s.dataPathOverride.clear();
    s.fakeLanguage.reset();
    s.fakeReachability.reset();
    s.opener = "xdg-open";
    s.launcher = nullptr;
    s.quitRequested = false;
    s.keepAwake = false;
    s.apiLevelFaked = false;
    s.fakeApiLevel.reset();
}

}  // namespace nova
