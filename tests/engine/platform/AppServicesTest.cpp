/*
 * Checks the platform services by calling their static functions and reading back results, log
 * messages and files. AppServices keeps state for the whole process, so the fixture resets it
 * around each of its tests and hands every test its own temporary folder. Functions that take
 * their whole input as arguments, such as IsWebAddress and Classify, are run from tables without
 * the fixture. Failure paths are observed through a LogCapture, which has to exist before the call
 * whose message it should record.
 */
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace nova;
namespace fs = std::filesystem;

namespace {

class AppServicesTest : public ::testing::Test {
protected:
    // The reset comes first so that settings from an earlier test cannot leak in. The folder name
    // joins the process id and the test name, which keeps parallel runs apart; a leftover folder
    // of the same name is emptied before use.
    void SetUp() override {
        AppServices::ResetForTests();
        dir = fs::temp_directory_path() / ("nova-services-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        AppServices::ResetForTests();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Polls a file that another process is still writing. It reopens the file on each try and returns
// the content once it holds at least atLeast bytes. After 200 tries of 10 ms, about two seconds,
// it gives up and returns an empty string, so the caller's comparison fails instead of hanging.
std::string ReadWhenWritten(const fs::path& file, std::size_t atLeast) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        if (s.str().size() >= atLeast) return s.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

}  // namespace

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // A trailing slash must not double up, and a relative or empty XDG_DATA_HOME counts as unset,
    // so the third and fourth cases fall back to HOME. With neither variable the result is a
    // relative folder name.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data/me"}, {"HOME", "/home/me"}}, "/data/me/NovaCircuit"},
        {{{"XDG_DATA_HOME", "/data/me/"}, {"HOME", "/home/me"}}, "/data/me/NovaCircuit"},
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/me"}}, "/home/me/.local/share/NovaCircuit"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/me/"}}, "/home/me/.local/share/NovaCircuit"},
        {{}, "NovaCircuitData"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // Stands in for getenv: nullptr means the variable is unset, while a variable set to
        // nothing yields an empty string. The returned pointer stays valid because the map belongs
        // to the case.
        auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataFolder::DefaultPath(get), c.expected);
    }
    EXPECT_TRUE(log.contains("HOME", LogLevel::Warning));
}

TEST_F(AppServicesTest, DataFolderOverrideIsCreatedAndHasNoTrailingSlash) {
    // Two missing levels, so the parents have to be created as well.
    fs::path wanted = dir / "saves" / "deeper";
    AppServices::SetPersistentDataPath(wanted.string() + "/");
    std::string path = AppServices::PersistentDataPath();
    EXPECT_EQ(path, wanted.string());
    EXPECT_TRUE(fs::is_directory(wanted));
    std::ofstream(path + "/g7H3b5XYCu49agH.dat") << "x";  // file names are appended as "/name"
    EXPECT_TRUE(fs::exists(wanted / "g7H3b5XYCu49agH.dat"));

    AppServices::SetPersistentDataPath("");
    EXPECT_NE(AppServices::PersistentDataPath(), wanted.string()) << "an empty path restores the default";
}

// A regular file stands where a parent folder is needed, which makes creation fail whatever the
// user's permissions are.
TEST_F(AppServicesTest, DataFolderThatCannotBeCreatedIsLogged) {
    std::ofstream(dir / "a-file") << "x";
    AppServices::SetPersistentDataPath((dir / "a-file" / "saves").string());
    // The capture starts after the path is set, so the error has to come from asking for the path.
    LogCapture log;
    AppServices::PersistentDataPath();
    EXPECT_TRUE(log.contains("Could not create the data folder", LogLevel::Error));
}

TEST(UrlOpener, OnlyPlainHttpAddressesAreAccepted) {
    // Accepted addresses need an http or https scheme in either case and a host. Refused ones
    // include other schemes, an empty host, a host starting with a dash, spaces, quotes,
    // backslashes, control characters and bytes outside ASCII. The long case exceeds
    // kMaximumLength by its 20-character prefix.
    const std::pair<std::string, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.nova", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path#frag", true},
        {"https://example.com:8443/a/b?c=d&e=%20f", true},
        {"https://[2001:db8::1]:8080/", true},
        {"https://www.youtube.com/channel/UC-abc_123", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:me@example.com", false},
        {"example.com", false},
        {"--help", false},
        {"https://", false},
        {"https:///path-only", false},
        {"https://-oProxyCommand=evil", false},
        {"https://example.com/a b", false},
        {"https://example.com/'quoted'", false},
        {"https://example.com/\"q\"", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/\nsecond-line", false},
        {"https://example.com/caf\xC3\xA9", false},
        {"https://example.com/<script>", false},
        {"https://example.com/" + std::string(UrlOpener::kMaximumLength, 'a'), false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(UrlOpener::IsWebAddress(url), ok) << url;
}

TEST_F(AppServicesTest, OpenUrlPassesTheAddressAsOneArgumentAndRefusesTheRest) {
    std::vector<std::vector<std::string>> launched;
    // The fake launcher records the argument list instead of starting a program, and returns true
    // to report a successful start.
    AppServices::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The semicolon and ampersand-style query characters are legal in an address, so they must
    // arrive inside the single second argument.
    EXPECT_TRUE(AppServices::OpenUrl("https://twitter.com/novacircuit?a=1;b=2"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://twitter.com/novacircuit?a=1;b=2"}));

    LogCapture log;
    EXPECT_FALSE(AppServices::OpenUrl("file:///home/me/.ssh/id_rsa"));
    // The space alone is enough to have this address refused.
    EXPECT_FALSE(AppServices::OpenUrl("https://x.com/$(reboot) now"));
    EXPECT_EQ(launched.size(), 1u) << "refused addresses never reach the launcher";
    EXPECT_TRUE(log.contains("Refusing to open", LogLevel::Error));
}

TEST_F(AppServicesTest, OpenUrlStartsTheOpenerWithoutAShell) {
    // If the command went through "sh -c", the ';' would end the echo and run touch.
    const fs::path marker = dir / "shell_ran";
    // A shell would expand $IFS to white space and $9 to nothing, giving a touch command with the
    // marker as its argument. This spelling is needed because an address with a real space would
    // be refused before launch.
    const std::string url = "https://example.com/?q=1;touch$IFS$9" + marker.string();
    ASSERT_TRUE(UrlOpener::IsWebAddress(url)) << url;
    AppServices::SetUrlOpenerProgram("echo");

    const fs::path captured = dir / "stdout.txt";
    // Flushing first keeps text already buffered by the test program out of the captured file.
    // Descriptor 1 is then pointed at the file, because a child process inherits descriptors and
    // not the stdout object.
    std::fflush(stdout);
    int saved = ::dup(1);
    std::FILE* out = std::fopen(captured.c_str(), "w");
    ASSERT_NE(out, nullptr);
    ::dup2(::fileno(out), 1);
    // No assertion stands between the redirection and its undoing, since an early return would
    // leave the test program's output going to the file.
    bool started = AppServices::OpenUrl(url);
    ::dup2(saved, 1);
    ::close(saved);
    std::fclose(out);

    ASSERT_TRUE(started);
    // The extra byte is the newline that echo adds. The child may still be running when OpenUrl
    // returns, hence the wait.
    EXPECT_EQ(ReadWhenWritten(captured, url.size() + 1), url + "\n") << "the opener saw the address unchanged";
    EXPECT_FALSE(fs::exists(marker)) << "no shell interpreted the address";
}

// The failed start has to be known by the time OpenUrl returns, because it is reported through the
// return value.
TEST_F(AppServicesTest, MissingOpenerProgramIsAFailureNotACrash) {
    AppServices::SetUrlOpenerProgram((dir / "no-such-opener").string());
    LogCapture log;
    EXPECT_FALSE(AppServices::OpenUrl("https://example.com/"));
    EXPECT_TRUE(log.contains("Could not start", LogLevel::Error));
}

TEST(ReachabilityMonitor, InterfacesThatCount) {
    using I = ReachabilityMonitor::Interface;
    using R = NetworkReachability;
    struct Case {
        const char* name;
        std::vector<I> interfaces;
        R expected;
    };
    // After the name, the flags mean up, running with a carrier, loopback, and having an address
    // that is not just link-local. An interface counts only if it is up, running, not loopback and
    // has such an address; a local network then beats a carrier one.
    const Case cases[] = {
        {"nothing", {}, R::NotReachable},
        {"loopback only", {{"lo", true, true, true, true}}, R::NotReachable},
        {"ethernet up", {{"lo", true, true, true, true}, {"eth0", true, true, false, true}}, R::ReachableViaLocalArea},
        {"wifi down", {{"wlan0", false, false, false, true}}, R::NotReachable},
        {"up but no carrier", {{"eth0", true, false, false, true}}, R::NotReachable},
        {"link-local address only", {{"eth0", true, true, false, false}}, R::NotReachable},
        {"mobile data", {{"rmnet_data0", true, true, false, true}}, R::ReachableViaCarrier},
        {"wifi wins over mobile data",
         {{"rmnet0", true, true, false, true}, {"wlan0", true, true, false, true}},
         R::ReachableViaLocalArea},
    };
    for (const Case& c : cases) EXPECT_EQ(ReachabilityMonitor::Classify(c.interfaces), c.expected) << c.name;
}

TEST(ReachabilityMonitor, FirstResultArrivesInTheBackground) {
    ReachabilityMonitor monitor(std::chrono::milliseconds(20));
    // Waits up to about two seconds for the background result and leaves as soon as it is there.
    for (int i = 0; i < 200 && !monitor.HasResult(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(monitor.HasResult());
    // Compares against a fresh listing, so the machine's network must not change between the two
    // readings.
    EXPECT_EQ(monitor.Status(), ReachabilityMonitor::Classify(ReachabilityMonitor::ListInterfaces()));
    bool hasLoopback = false;
    for (const auto& i : ReachabilityMonitor::ListInterfaces()) hasLoopback |= i.loopback;
    EXPECT_TRUE(hasLoopback) << "getifaddrs sees this machine's interfaces";
}

TEST_F(AppServicesTest, FakesReplaceTheRealAnswersUntilReset) {
    AppServices::FakeInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(AppServices::IsInternetReachable());
    AppServices::FakeInternetReachability(NetworkReachability::ReachableViaCarrier);
    EXPECT_TRUE(AppServices::IsInternetReachable());

    AppServices::FakeSystemLanguage("Turkish");
    EXPECT_EQ(AppServices::SystemLanguage(), "Turkish");

    EXPECT_FALSE(AppServices::OperatingSystemApiLevel().has_value()) << "the desktop has no API level";
    AppServices::FakeApiLevel(23);
    EXPECT_EQ(AppServices::OperatingSystemApiLevel(), std::optional<int>(23));
    // A faked nullopt is an answer in its own right and replaces the 23 set before.
    AppServices::FakeApiLevel(std::nullopt);
    EXPECT_FALSE(AppServices::OperatingSystemApiLevel().has_value()) << "a faked failed read";

    AppServices::RequestQuit();
    EXPECT_TRUE(AppServices::QuitRequested());
    AppServices::SetKeepScreenAwake(true);  // no video: only remembered
    EXPECT_TRUE(AppServices::KeepScreenAwake());

    AppServices::ResetForTests();
    EXPECT_FALSE(AppServices::QuitRequested());
    EXPECT_FALSE(AppServices::KeepScreenAwake());
    EXPECT_FALSE(AppServices::OperatingSystemApiLevel().has_value());
    // After the reset the answer comes from real detection again, whatever language this machine
    // uses.
    EXPECT_EQ(AppServices::SystemLanguage(), SystemLanguage::Detect());
}

TEST_F(AppServicesTest, ContentPathIsTheContentFolder) {
    EXPECT_TRUE(fs::is_directory(AppServices::ContentPath()));
    EXPECT_TRUE(fs::exists(fs::path(AppServices::ContentPath()) / "config"));
}
