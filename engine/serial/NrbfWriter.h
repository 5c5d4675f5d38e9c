#pragma once
// Writes a graph as one MS-NRBF stream, making the same choices as the .NET
// runtime's BinaryFormatter so that the same graph gives the same bytes:
// - records breadth-first from the root; an object met for the first time in a
//   member or array slot is queued and its slot gets a MemberReference; strings
//   and value types (enum values) are written in place;
// - one id counter from 1: every lookup of a string or object uses up a number,
//   even when the object already has an id, except a repeat of the very last
//   object looked up; a value type takes the next number negated; the library
//   record takes a number the first time it is needed;
// - a class is described in full by its first object, later objects use
//   ClassWithId; runs of nulls in arrays are one record each (1: ObjectNull,
//   2-255: ObjectNullMultiple256, more: ObjectNullMultiple).
#include "engine/serial/NrbfGraph.h"

#include <cstdint>
#include <vector>

namespace nova {

class NrbfWriter {
public:
    // Throws NrbfError when the graph is inconsistent (a member count or type that
    // does not match its class, a dangling node, a value type reached as the root).
    static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
};

}  // namespace nova
