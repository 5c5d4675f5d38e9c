#pragma once
// What the game asks of the operating system: the persistent data folder, the
// content folder, the system language, internet reachability, opening a web
// address in another app, quitting, keeping the screen awake and the OS API
// level. Every answer can be replaced for tests (the Set.../Fake... calls;
// ResetForTests puts the real ones back). Focus lost and regained arrive as
// input events (InputSystem) and reach components as OnApplicationFocus.
#include "engine/platform/ReachabilityMonitor.h"
#include "engine/platform/UrlOpener.h"

#include <optional>
#include <string>

namespace nova {

class AppServices {
public:
    /// The folder for save files, without a trailing slash; created when missing.
    static std::string PersistentDataPath();
    /// Replaces the folder (the --data-dir option); an empty path restores the default.
    static void SetPersistentDataPath(const std::string& path);

    /// The authored content folder (the application's data path).
    static std::string ContentPath();

    /// "English", "Turkish", "ChineseSimplified", ... (see SystemLanguage).
    static std::string SystemLanguage();
    static void FakeSystemLanguage(std::optional<std::string> name);

    /// The latest reachability status; never waits. The first call starts the background check.
    static NetworkReachability InternetReachability();
    static bool IsInternetReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
    static void FakeInternetReachability(std::optional<NetworkReachability> status);

    /// Opens a web address (a setting, never text built from input) in the browser.
    /// Refuses anything but an http(s) address. False when refused or the opener could not start.
    static bool OpenUrl(const std::string& url);
    /// The program that opens addresses (default "xdg-open").
    static void SetUrlOpenerProgram(const std::string& program);
    /// Replaces the process start (tests); an empty launcher restores posix_spawnp.
    static void SetLauncher(UrlOpener::Launcher launcher);

    /// Asks the main loop to end after the current frame.
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    /// Keeps the display from sleeping while the game runs (applied now if SDL video
    /// is up, else by ApplyScreenSettings once the window exists).
    static void SetKeepScreenAwake(bool awake);
    static bool KeepScreenAwake();
    static void ApplyScreenSettings();

    /// The operating system's API level (Android's SDK_INT); empty on the desktop.
    static std::optional<int> OperatingSystemApiLevel();
    /// Makes OperatingSystemApiLevel answer `level` (empty = a failed read).
    static void FakeApiLevel(std::optional<int> level);

    /// Stops the background check (clean shutdown). It starts again when asked.
    static void Shutdown();
    /// Drops every replacement and override.
    static void ResetForTests();
};

}  // namespace nova
