#pragma once
// PlayerData to and from the graph and bytes of a progress file, exactly as
// stored: no repairs (see SaveRepair).
#include "engine/serial/NrbfGraph.h"
#include "state/save/PlayerData.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nova {

class ProgressCodec {
public:
    static NrbfGraph ToGraph(const PlayerData& data);
    // Throws SaveFormatError when the graph does not hold a PlayerData. A null
    // list reads as empty; `nullLists` gets the JSON pointer of each.
    static PlayerData FromGraph(const NrbfGraph& graph, std::vector<std::string>* nullLists = nullptr);

    static std::vector<std::uint8_t> Encode(const PlayerData& data);
    // Throws NrbfError for a damaged stream, SaveFormatError for other records.
    static PlayerData Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace nova
