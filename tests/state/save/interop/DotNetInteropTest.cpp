// Files our writer produces, read by the .NET runtime's own BinaryFormatter
// (Debian's mono): it must see exactly our values, and writing the same objects
// again must give exactly our bytes; and the reference files it writes are the
// ones committed under tests/fixtures/saves/. scripts/deps.sh installs mono;
// where it is missing these tests are skipped (the committed files still serve).
#include "tests/state/save/SaveSamples.h"
#include "tests/state/save/SaveTestFiles.h"

#include "state/save/ProgressCodec.h"
#include "state/save/SaveJson.h"
#include "state/save/SettingsCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace nova {
namespace {

// Wraps the text in single quotes, inside which the shell takes characters literally. A single
// quote in the text has to close the quoting, stand escaped, and open it again: a'b becomes
// 'a'\''b'. An empty string becomes '' and so still counts as an argument.
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// std::system returns a wait status, not an exit code, so it is unpacked here. A shell that did
// not exit normally, or could not be started, gives -1, which no real exit status (0 to 255) can
// equal.
int shell(const std::string& cmd) {
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Tries three fixed directories in order and does not consult PATH. An empty string means "not
// found", and SetUpTestSuite tests for exactly that.
std::string findProgram(const char* name) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::string p = std::string(dir) + "/" + name;
        if (std::filesystem::exists(p)) return p;
    }
    return "";
}

// The compiled program and the temporary folder belong to the whole suite, because compiling for
// each test would be slow. The helpers reuse fixed file names in that folder, so they rely on the
// tests of one process running one after another.
class DotNetInterop : public testing::Test {
protected:
    // Runs once, before the first test. It reports no problem itself: it leaves the outcome in
    // skipReason_ or setupError_, and SetUp turns that into a skip or a failure for each test.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder();
        mono_ = findProgram("mono");
        const std::string mcs = findProgram("mcs");
        if (mono_.empty() || mcs.empty()) {
            skipReason_ = "mono and mcs are not installed (Debian packages mono-runtime and mono-mcs; scripts/deps.sh "
                          "installs them)";
            return;
        }
        // The assembly must be called NovaCircuit: that is the library our files name.
        exe_ = folder_->file("NovaCircuit.exe");
        const std::string log = folder_->file("mcs.log");
        // Each path is quoted separately, so a source folder with a space in its name still yields
        // one argument per file. The directory order is unspecified, which does no harm because a
        // C# compilation does not depend on the order of its sources.
        std::string sources;
        for (const auto& e : std::filesystem::directory_iterator(NOVA_SAVEGEN_DIR))
            if (e.path().extension() == ".cs") sources += " " + shellQuote(e.path().string());
        // Standard output is redirected first and 2>&1 then follows it, so both streams land in
        // the log. In the other order the compiler's errors would miss the file and setupError_
        // would lack them.
        if (shell(shellQuote(mcs) + " -nologo -out:" + shellQuote(exe_) + sources + " >" + shellQuote(log) + " 2>&1") != 0) {
            const auto text = test::readBytes(log);
            setupError_ = "compiling tools/savegen failed: " + std::string(text.begin(), text.end());
        }
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // gtest does not run a test's body after a skip or a fatal failure in SetUp, so the tests can
    // use exe_ and mono_ without checking them again.
    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        if (!setupError_.empty()) FAIL() << setupError_;
    }

    // The runtime's reading of `bytes`: its root class and the values as JSON.
    static nlohmann::json runtimeDump(const std::vector<std::uint8_t>& bytes) {
        // The names are the same for each call, so one sample's files overwrite those of the
        // sample before. The JSON is parsed from standard output, and errors go to a separate file
        // so that a runtime message cannot mix with it.
        const std::string in = folder_->file("in.dat");
        const std::string out = folder_->file("out.json");
        const std::string err = folder_->file("err.txt");
        test::writeBytes(in, bytes);
        const int status =
            shell(shellQuote(mono_) + " " + shellQuote(exe_) + " dump " + shellQuote(in) + " >" + shellQuote(out) + " 2>" + shellQuote(err));
        const auto errText = test::readBytes(err);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void. After a failed run the parse below may throw as well; gtest reports that as a
        // failure of the same test.
        EXPECT_EQ(status, 0) << std::string(errText.begin(), errText.end());
        return nlohmann::json::parse(test::readBytes(out));
    }

    // What the runtime writes after reading `bytes`.
    static std::vector<std::uint8_t> runtimeRewrite(const std::vector<std::uint8_t>& bytes) {
        const std::string in = folder_->file("in.dat");
        const std::string out = folder_->file("rewritten.dat");
        const std::string err = folder_->file("err.txt");
        test::writeBytes(in, bytes);
        // Removes the previous sample's output. Without this, a run that wrote nothing could be
        // judged by an older file.
        std::filesystem::remove(out);
        const int status = shell(shellQuote(mono_) + " " + shellQuote(exe_) + " reserialize " + shellQuote(in) + " " + shellQuote(out) +
                                 " 2>" + shellQuote(err));
        const auto errText = test::readBytes(err);
        EXPECT_EQ(status, 0) << std::string(errText.begin(), errText.end());
        return test::readBytes(out);
    }

    static void expectSameBytes(const std::vector<std::uint8_t>& runtime, const std::vector<std::uint8_t>& ours) {
        // The sizes are compared first so that the loop can index both vectors. ASSERT stops at
        // the first differing byte, giving one message with its offset instead of thousands; it
        // leaves this helper only, and the calling test goes on.
        ASSERT_EQ(runtime.size(), ours.size());
        for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(runtime[i], ours[i]) << "first difference at " << i;
    }

    // Static because gtest builds a new fixture object for each test, while SetUpTestSuite runs
    // without one.
    static test::TempFolder* folder_;
    static std::string mono_;
    static std::string exe_;
    // Empty means that compiling succeeded or was not tried.
    static std::string setupError_;
    static std::string skipReason_;
};

test::TempFolder* DotNetInterop::folder_ = nullptr;
std::string DotNetInterop::mono_;
std::string DotNetInterop::exe_;
std::string DotNetInterop::setupError_;
std::string DotNetInterop::skipReason_;

// Builds the record from the committed JSON, not from the .dat file, so the sample does not depend
// on our binary reader.
PlayerData referenceCareer(const char* json) {
    return SaveJson::ProgressFromJson(nlohmann::json::parse(test::saveFixtureText(json)));
}

TEST_F(DotNetInterop, RuntimeReadsOurProgressFilesAndWritesTheSameBytes) {
    const std::vector<std::pair<const char*, PlayerData>> samples{
        {"fresh", PlayerData{}},
        {"full career", test::fullCareer()},
        {"edge values", test::edgeCareer()},
        {"long lists", test::longCareer()},
        {"reference played", referenceCareer("progress-played.json")},
    };
    // For each sample our bytes go to the runtime twice: once to be dumped as JSON and compared by
    // value, once to be written again and compared byte by byte. The first finds values that are
    // misread, the second differences in layout that leave the values equal.
    for (const auto& [name, record] : samples) {
        SCOPED_TRACE(name);
        const auto ours = ProgressCodec::Encode(record);
        const nlohmann::json dump = runtimeDump(ours);
        // Fatal, since reading the values of another class as a PlayerData would only add
        // misleading failures.
        ASSERT_EQ(dump.value("class", ""), "PlayerData");
        EXPECT_EQ(SaveJson::ProgressFromJson(dump["value"]), record);
        const auto rewritten = runtimeRewrite(ours);
        expectSameBytes(rewritten, ours);
        EXPECT_EQ(ProgressCodec::Decode(rewritten), record);
    }
}

TEST_F(DotNetInterop, RuntimeReadsOurSettingsFilesAndWritesTheSameBytes) {
    PlayerGameSettings oddEnums;
    // A .NET enum can hold any value of its underlying integer type, so a number without a name
    // must pass through both programs unchanged.
    oddEnums.gameSettings.graphicsQuality = static_cast<GraphicsQuality>(7);
    const std::vector<std::pair<const char*, PlayerGameSettings>> samples{
        {"defaults", PlayerGameSettings{}},
        {"custom", test::customSettings()},
        {"null unit, empty language", test::emptyStringSettings()},
        {"enum outside its names", oddEnums},
    };
    for (const auto& [name, record] : samples) {
        SCOPED_TRACE(name);
        const auto ours = SettingsCodec::Encode(record);
        const nlohmann::json dump = runtimeDump(ours);
        ASSERT_EQ(dump.value("class", ""), "PlayerGameSettings");
        EXPECT_EQ(SaveJson::SettingsFromJson(dump["value"]), record);
        expectSameBytes(runtimeRewrite(ours), ours);
    }
}

// Checks the opposite direction: the C# program generates the fixtures afresh and they are
// compared with the committed ones. A change to that program or to a fixture alone makes this
// fail.
TEST_F(DotNetInterop, ReferenceProgramWritesTheCommittedFixtures) {
    const std::string out = folder_->file("fixtures");
    std::filesystem::create_directories(out);
    const std::string err = folder_->file("err.txt");
    ASSERT_EQ(shell(shellQuote(mono_) + " " + shellQuote(exe_) + " fixtures " + shellQuote(out) + " 2>" + shellQuote(err)), 0);
    for (const char* name : {"progress-default", "progress-played", "settings-default", "settings-custom"}) {
        SCOPED_TRACE(name);
        const std::string dat = std::string(name) + ".dat";
        const std::string json = std::string(name) + ".json";
        expectSameBytes(test::readBytes(out + "/" + dat), test::saveFixtureBytes(dat));
        // The JSON files are compared after parsing, so spacing and the order of keys do not
        // count, while the .dat files above must agree in each byte.
        EXPECT_EQ(nlohmann::json::parse(test::readBytes(out + "/" + json)), nlohmann::json::parse(test::saveFixtureText(json)));
    }
}

}  // namespace
}  // namespace nova
