// A save file's bytes: read, decoded as whichever record it holds, repaired,
// written again; the written file must read back to the same bytes (compared
// as bytes, since a NaN never equals itself).
#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "state/save/ProgressCodec.h"
#include "state/save/ProgressShape.h"
#include "state/save/SaveFormatError.h"
#include "state/save/SaveRepair.h"
#include "state/save/SaveSchema.h"
#include "state/save/SettingsCodec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace nova;

namespace {

// The shape of the reference first save: 2 worlds of 3 levels, 3 ships, 3 + 2 tiers.
const ProgressShape& Shape() {
    static const ProgressShape shape = [] {
        PlayerData fresh;
        for (int w = 0; w < 2; ++w) {
            WorldData world;
            for (int l = 0; l < 3; ++l) world.levelData.push_back(SaveRepair::FreshLevel(std::string("Level")));
            fresh.worldData.push_back(world);
        }
        fresh.shipData.resize(3);
        fresh.medalsData.resize(2);
        fresh.medalsData[0].medalsAchieved.resize(3);
        fresh.medalsData[1].medalsAchieved.resize(2);
        return ProgressShape::Of(fresh);
    }();
    return shape;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const NrbfGraph graph = NrbfReader::Read(bytes);
        const NrbfNode& root = graph.Node(graph.Root());
        const bool progress = root.kind == NrbfNodeKind::Object && root.classInfo->name == SaveSchema::kPlayerData;
        if (progress) {
            PlayerData record = ProgressCodec::FromGraph(graph);
            SaveRepair::RepairProgress(record, Shape());
            const auto written = ProgressCodec::Encode(record);
            Check(ProgressCodec::Encode(ProgressCodec::Decode(written)) == written);
        } else {
            PlayerGameSettings record = SettingsCodec::FromGraph(graph);
            SaveRepair::RepairSettings(record.gameSettings);
            const auto written = SettingsCodec::Encode(record);
            Check(SettingsCodec::Encode(SettingsCodec::Decode(written)) == written);
        }
    } catch (const NrbfError&) {
    } catch (const SaveFormatError&) {
    }
    return 0;
}
