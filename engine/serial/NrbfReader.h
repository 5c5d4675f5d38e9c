#pragma once
// Reads one MS-NRBF stream into a graph.
//
// The reader takes input as untrusted: a truncated stream, an unknown or
// misplaced record, a length or count beyond what the remaining bytes can hold,
// array bounds that overflow, an object id defined twice, a reference to an id
// the stream never defines, a reference cycle, or nesting deeper than
// kMaxNesting all end in an NrbfError that names the fault and its byte offset.
// No allocation is larger than a small multiple of the input's size.
#include "engine/serial/NrbfGraph.h"

#include <cstdint>
#include <span>

namespace nova {

class NrbfReader {
public:
    static constexpr int kMaxNesting = 64;

    static NrbfGraph Read(std::span<const std::uint8_t> bytes);
};

}  // namespace nova
