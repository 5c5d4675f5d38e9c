#include "app/save_tool/SaveTool.h"

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "state/save/AtomicFile.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SaveFiles.h"
#include "state/save/SaveFormatError.h"
#include "state/save/SaveJson.h"
#include "state/save/SaveSchema.h"
#include "state/save/SettingsCodec.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>
#include <sstream>

namespace nova {
namespace {

constexpr const char* kName = "novacircuit-save";

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::ostream& err) {
    AtomicFile::ReadResult r = AtomicFile::Read(path, SaveFiles::kMaxFileBytes);
    switch (r.status) {
        case AtomicFile::ReadResult::Status::Read: bytes = std::move(r.bytes); return true;
        case AtomicFile::ReadResult::Status::Missing: err << kName << ": " << path << ": no such file\n"; return false;
        default: err << kName << ": " << path << ": cannot read: " << r.error << "\n"; return false;
    }
}

}  // namespace

int SaveTool::usage(std::ostream& err) {
    err << "usage: " << kName << " dump FILE\n"
        << "       " << kName << " write progress|settings IN.json OUT.dat\n";
    return 2;
}

int SaveTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Argument counts must match exactly: "dump a b" or an unknown record kind falls through to
    // the usage text and status 2.
    if (args.size() == 2 && args[0] == "dump") return dump(args[1], out, err);
    if (args.size() == 4 && args[0] == "write" && (args[1] == "progress" || args[1] == "settings"))
        return write(args[1], args[2], args[3], err);
    return usage(err);
}

int SaveTool::dump(const std::string& path, std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes, err)) return 1;
    try {
        const NrbfGraph graph = NrbfReader::Read(bytes);
        const NrbfNode& root = graph.Node(graph.Root());
        const std::string rootClass = root.kind == NrbfNodeKind::Object ? root.classInfo->name : std::string();
        nlohmann::ordered_json json;
        if (rootClass == SaveSchema::kPlayerData) {
            std::vector<std::string> nullLists;
            json = SaveJson::ToJson(ProgressCodec::FromGraph(graph, &nullLists));
            // A null list shows as it is stored, not as the empty list the game reads.
            for (const std::string& at : nullLists) json[nlohmann::ordered_json::json_pointer(at)] = nullptr;
        } else if (rootClass == SaveSchema::kPlayerGameSettings) {
            json = SaveJson::ToJson(SettingsCodec::FromGraph(graph));
        } else {
            err << kName << ": " << path << ": damaged: the root is "
                << (rootClass.empty() ? std::string("not an object") : "a " + rootClass)
                << ", neither a progress nor a settings record\n";
            return 1;
        }
        out << SaveJson::Dump(json) << "\n";
        return 0;
    } catch (const NrbfError& e) {
        err << kName << ": " << path << ": damaged: " << e.what() << "\n";
    } catch (const SaveFormatError& e) {
        err << kName << ": " << path << ": damaged: " << e.what() << "\n";
    }
    return 1;
}

int SaveTool::write(const std::string& kind, const std::string& in, const std::string& outPath, std::ostream& err) {
    std::vector<std::uint8_t> text;
    if (!readFile(in, text, err)) return 1;
    std::vector<std::uint8_t> bytes;
    try {
        const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end());
        bytes = kind == "progress" ? ProgressCodec::Encode(SaveJson::ProgressFromJson(json))
                                   : SettingsCodec::Encode(SaveJson::SettingsFromJson(json));
    } catch (const nlohmann::json::exception& e) {
        err << kName << ": " << in << ": not valid JSON: " << e.what() << "\n";
        return 1;
    } catch (const SaveFormatError& e) {
        err << kName << ": " << in << ": not a " << kind << " record: " << e.what() << "\n";
        return 1;
    } catch (const NrbfError& e) {
        err << kName << ": " << in << ": cannot encode: " << e.what() << "\n";
        return 1;
    }
    if (!AtomicFile::Write(outPath, bytes)) {
        err << kName << ": " << outPath << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

}  // namespace nova
