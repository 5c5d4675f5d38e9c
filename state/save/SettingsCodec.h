#pragma once
// PlayerGameSettings to and from the graph and bytes of a settings file, exactly
// as stored: no repairs (see SaveRepair).
#include "engine/serial/NrbfGraph.h"
#include "state/save/PlayerGameSettings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace nova {

class SettingsCodec {
public:
    static NrbfGraph ToGraph(const PlayerGameSettings& settings);
    // Throws SaveFormatError when the graph does not hold a PlayerGameSettings.
    static PlayerGameSettings FromGraph(const NrbfGraph& graph);

    static std::vector<std::uint8_t> Encode(const PlayerGameSettings& settings);
    // Throws NrbfError for a damaged stream, SaveFormatError for other records.
    static PlayerGameSettings Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace nova
