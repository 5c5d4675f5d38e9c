/*
 * Turns a graph into the bytes of one stream. Write builds an Emitter, whose Run looks up the
 * root, writes the header and then drains a queue; writing one node may append the nodes it refers
 * to. The id counter, library list and class descriptions are shared by the whole run and depend
 * on the order of lookups, so moving a Find or LibraryId call changes the output bytes. Library
 * records go out before the class or array record that needs them.
 */
#include "engine/serial/NrbfWriter.h"

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfOutput.h"

#include <fmt/format.h>

#include <deque>
#include <map>

namespace nova {
namespace {

using RT = NrbfRecordType;

// Serves a single run: the counter, the tables and the output buffer are not reset, and Run moves
// the buffer out. It holds references and pointers into the graph, which must outlive it
// unchanged.
class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph) : graph_(graph), ids_(graph.NodeCount(), 0) {}
    std::vector<std::uint8_t> Run();

private:
    struct Lookup {
        std::int32_t id;
        bool isNew;
    };
    // Ids follow the runtime's counter (see the header).
    Lookup Find(NrbfNodeId node);
    // Returns the library's id, writing its BinaryLibrary record first if the library is new, so
    // call it only between records unless the library is already known.
    std::int32_t LibraryId(const std::string& library);

    void WriteQueued(NrbfNodeId node);
    void WriteObject(const NrbfNode& node, std::int32_t id);
    void WriteClassHeader(const NrbfClassInfo& info, std::int32_t id);
    void WriteTypeInfo(const NrbfMemberType& type);
    void WriteArray(const NrbfNode& node, std::int32_t id);
    void WriteElements(const NrbfNode& node);
    void WriteNullRun(std::uint64_t count);
    void WriteMemberValue(const NrbfMemberType& type, const NrbfValue& value);
    void WriteValueRecord(const NrbfValue& value);
    void WritePrimitive(NrbfPrimitiveType type, const NrbfValue& value);
    void NeedLibraries(const NrbfMemberType& type);

    const NrbfGraph& graph_;
    NrbfOutput out_;
    // Stream id of each node, indexed by node id. 0 means none given yet, which works because the
    // counter starts at 1.
    std::vector<std::int32_t> ids_;
    std::deque<NrbfNodeId> queue_;
    // 64 bits wide so that Find can see it pass the int32 limit before narrowing it.
    std::int64_t counter_ = 1;
    // Key of the last object looked up: a node index, or -1 - library index.
    std::int64_t previousKey_ = std::numeric_limits<std::int64_t>::min();
    std::int32_t previousId_ = 0;
    std::vector<std::pair<std::string, std::int32_t>> libraries_;
    // The object that last described a class in full: its stream id, which ClassWithId refers to,
    // and the class info it was written with.
    struct Described {
        std::int32_t id;
        const NrbfClassInfo* info;
    };
    // Keyed by class name and library name, so classes of the same name in two libraries stay
    // apart.
    std::map<std::pair<std::string, std::string>, Described> described_;
};

std::vector<std::uint8_t> Emitter::Run() {
    const NrbfNodeId root = graph_.Root();
    // An empty graph also ends here, since no root index is below a count of 0.
    if (root >= graph_.NodeCount()) throw NrbfError("the graph has no root");
    if (graph_.Node(root).valueType) throw NrbfError("the root cannot be a value type");
    out_.Reserve(graph_.NodeCount() * 24 + 64);
    // The root must be looked up before anything else so that it takes id 1, which the header then
    // carries.
    const std::int32_t rootId = Find(root).id;
    out_.U8(static_cast<std::uint8_t>(RT::SerializedStreamHeader));
    out_.I32(rootId);
    out_.I32(-1);
    out_.I32(1);
    out_.I32(0);
    queue_.push_back(root);
    // Taking from the front and appending at the back gives the breadth-first order. A node is
    // queued only on its first lookup, so reference cycles end.
    while (!queue_.empty()) {
        const NrbfNodeId next = queue_.front();
        queue_.pop_front();
        WriteQueued(next);
    }
    out_.U8(static_cast<std::uint8_t>(RT::MessageEnd));
    return std::move(out_.Bytes());
}

// Returns the node's id and whether this lookup created it. For lookups A, B, A, A, C: A gets 1, B
// gets 2, the third lookup uses up 3 but returns 1, the fourth uses nothing, and C gets 4.
Emitter::Lookup Emitter::Find(NrbfNodeId node) {
    if (node >= ids_.size()) throw NrbfError(fmt::format("a reference to node {}, which the graph lacks", node));
    // This test comes before the counter moves, as an immediate repeat must not use up a number.
    if (previousKey_ == static_cast<std::int64_t>(node)) return {previousId_, false};
    const std::int64_t number = counter_++;
    if (number > std::numeric_limits<std::int32_t>::max()) throw NrbfError("too many objects for one stream");
    Lookup result{ids_[node], false};
    if (result.id == 0) {
        ids_[node] = static_cast<std::int32_t>(number);
        result = {static_cast<std::int32_t>(number), true};
    }
    previousKey_ = node;
    previousId_ = result.id;
    return result;
}

std::int32_t Emitter::LibraryId(const std::string& library) {
    for (const auto& [name, id] : libraries_)
        if (name == library) return id;
    const std::int32_t id = static_cast<std::int32_t>(counter_++);
    // Library keys are negative (-1 for the first, -2 for the second), so they never equal a node
    // index. A node looked up just before a new library therefore counts as a fresh lookup
    // afterwards. A known library returns above and changes neither counter nor key.
    previousKey_ = -1 - static_cast<std::int64_t>(libraries_.size());
    previousId_ = id;
    libraries_.emplace_back(library, id);
    out_.U8(static_cast<std::uint8_t>(RT::BinaryLibrary));
    out_.I32(id);
    out_.LengthPrefixedString(library);
    return id;
}

// Called ahead of a record for its side effect: it writes any missing library record while no
// other record is open.
void Emitter::NeedLibraries(const NrbfMemberType& type) {
    if (type.binaryType == NrbfBinaryType::Class) LibraryId(type.libraryName);
}

void Emitter::WriteQueued(NrbfNodeId id) {
    const NrbfNode& node = graph_.Node(id);
    switch (node.kind) {
        // Only a string root arrives here, because WriteValueRecord writes other strings in place
        // and does not queue them.
        case NrbfNodeKind::String:
            out_.U8(static_cast<std::uint8_t>(RT::BinaryObjectString));
            out_.I32(ids_[id]);
            out_.LengthPrefixedString(node.text);
            break;
        case NrbfNodeKind::Object: WriteObject(node, ids_[id]); break;
        case NrbfNodeKind::PrimitiveArray:
        case NrbfNodeKind::ObjectArray: WriteArray(node, ids_[id]); break;
        case NrbfNodeKind::Unresolved: throw NrbfError(fmt::format("node {} was never filled in", id));
    }
}

// The counts are checked before any byte of the object is written, because the values carry no
// names and are matched to members by position alone.
void Emitter::WriteObject(const NrbfNode& node, std::int32_t id) {
    if (!node.classInfo) throw NrbfError("an object without a class");
    const NrbfClassInfo& info = *node.classInfo;
    if (info.memberTypes.size() != info.memberNames.size() || node.members.size() != info.memberNames.size())
        throw NrbfError(fmt::format("object of {} has {} values for {} members", info.name, node.members.size(),
                                    info.memberNames.size()));
    WriteClassHeader(info, id);
    for (std::size_t i = 0; i < node.members.size(); ++i) WriteMemberValue(info.memberTypes[i], node.members[i]);
}

// Writes either a full class description or a short ClassWithId that points to the object holding
// one. Member values follow directly in both cases.
void Emitter::WriteClassHeader(const NrbfClassInfo& info, std::int32_t id) {
    // The class's own library comes first, then those of its members in order; this order decides
    // their ids.
    const std::int32_t ownLibrary = info.IsSystemClass() ? 0 : LibraryId(info.libraryName);
    for (const NrbfMemberType& t : info.memberTypes) NeedLibraries(t);
    const auto key = std::make_pair(info.name, info.libraryName);
    auto it = described_.find(key);
    // The pointer test is a shortcut for the common shared class info. Otherwise names and types
    // must match exactly, or the member values would be read against the wrong layout.
    if (it != described_.end() &&
        (it->second.info == &info ||
         (it->second.info->memberNames == info.memberNames && it->second.info->memberTypes == info.memberTypes))) {
        out_.U8(static_cast<std::uint8_t>(RT::ClassWithId));
        out_.I32(id);
        out_.I32(it->second.id);
        return;
    }
    // A class of the same name with different members replaces the entry, so later objects are
    // compared with the newest description.
    described_.insert_or_assign(key, Described{id, &info});
    out_.U8(static_cast<std::uint8_t>(info.IsSystemClass() ? RT::SystemClassWithMembersAndTypes
                                                           : RT::ClassWithMembersAndTypes));
    out_.I32(id);
    out_.LengthPrefixedString(info.name);
    out_.I32(static_cast<std::int32_t>(info.memberNames.size()));
    for (const std::string& name : info.memberNames) out_.LengthPrefixedString(name);
    // The format wants all the binary type bytes first and the extra type info after them, hence
    // two loops.
    for (const NrbfMemberType& t : info.memberTypes) out_.U8(static_cast<std::uint8_t>(t.binaryType));
    for (const NrbfMemberType& t : info.memberTypes) WriteTypeInfo(t);
    if (!info.IsSystemClass()) out_.I32(ownLibrary);
}

void Emitter::WriteTypeInfo(const NrbfMemberType& t) {
    switch (t.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            if (!NrbfIsValuePrimitive(t.primitiveType)) throw NrbfError("a primitive member without a value type");
            out_.U8(static_cast<std::uint8_t>(t.primitiveType));
            break;
        case NrbfBinaryType::SystemClass: out_.LengthPrefixedString(t.typeName); break;
        case NrbfBinaryType::Class:
            out_.LengthPrefixedString(t.typeName);
            // The library is already known here, since NeedLibraries ran before the record was
            // opened; this call only returns its id.
            out_.I32(LibraryId(t.libraryName));
            break;
        default: break;
    }
}

// Picks the most compact record that fits: ArraySinglePrimitive, ArraySingleObject or
// ArraySingleString for one dimension without offset, and BinaryArray for the rest, such as a
// rectangular array or one with a class as element type.
void Emitter::WriteArray(const NrbfNode& node, std::int32_t id) {
    const bool single = node.shape == NrbfArrayShape::Single && node.lengths.size() == 1;
    if (node.lengths.empty() || node.lowerBounds.size() != node.lengths.size())
        throw NrbfError("an array without dimensions");
    if (node.kind == NrbfNodeKind::PrimitiveArray) {
        if (node.primitives.size() != node.ElementCount())
            throw NrbfError("a primitive array whose element count does not match its lengths");
    }
    const NrbfBinaryType elementKind = node.elementType.binaryType;
    if (single && node.kind == NrbfNodeKind::PrimitiveArray) {
        out_.U8(static_cast<std::uint8_t>(RT::ArraySinglePrimitive));
        out_.I32(id);
        out_.I32(node.lengths[0]);
        out_.U8(static_cast<std::uint8_t>(node.elementType.primitiveType));
        for (const NrbfValue& v : node.primitives) WritePrimitive(node.elementType.primitiveType, v);
        return;
    }
    if (single && (elementKind == NrbfBinaryType::Object || elementKind == NrbfBinaryType::String)) {
        out_.U8(static_cast<std::uint8_t>(elementKind == NrbfBinaryType::Object ? RT::ArraySingleObject
                                                                                 : RT::ArraySingleString));
        out_.I32(id);
        out_.I32(node.lengths[0]);
        WriteElements(node);
        return;
    }
    NeedLibraries(node.elementType);
    out_.U8(static_cast<std::uint8_t>(RT::BinaryArray));
    out_.I32(id);
    out_.U8(static_cast<std::uint8_t>(node.shape));
    out_.I32(static_cast<std::int32_t>(node.lengths.size()));
    for (std::int32_t l : node.lengths) out_.I32(l);
    if (NrbfIsOffsetShape(node.shape))
        for (std::int32_t b : node.lowerBounds) out_.I32(b);
    out_.U8(static_cast<std::uint8_t>(elementKind));
    WriteTypeInfo(node.elementType);
    if (node.kind == NrbfNodeKind::PrimitiveArray) {
        for (const NrbfValue& v : node.primitives) WritePrimitive(node.elementType.primitiveType, v);
        return;
    }
    WriteElements(node);
}

// Items are sparse: slots without an item are null. With 5 elements and items at 1 and 3, this
// writes one null, the item, one null, the item and one null.
void Emitter::WriteElements(const NrbfNode& node) {
    const std::uint64_t total = node.ElementCount();
    std::uint64_t next = 0;
    for (const auto& [index, value] : node.items) {
        // An explicit null is skipped without moving next, so it joins the run of nulls around it.
        if (value.IsNull()) continue;
        if (index < next || index >= total) throw NrbfError("array items out of order or past the end");
        WriteNullRun(index - next);
        WriteValueRecord(value);
        next = static_cast<std::uint64_t>(index) + 1;
    }
    // Covers the nulls after the last item, or the whole array when it has no items.
    WriteNullRun(total - next);
}

// A count of 0 writes nothing. 255 is the largest count that fits the one-byte form; 256 switches
// to the four-byte form.
void Emitter::WriteNullRun(std::uint64_t count) {
    if (count == 0) return;
    if (count == 1) {
        out_.U8(static_cast<std::uint8_t>(RT::ObjectNull));
    } else if (count < 256) {
        out_.U8(static_cast<std::uint8_t>(RT::ObjectNullMultiple256));
        out_.U8(static_cast<std::uint8_t>(count));
    } else {
        out_.U8(static_cast<std::uint8_t>(RT::ObjectNullMultiple));
        out_.I32(static_cast<std::int32_t>(count));
    }
}

// A primitive member is written bare, without record or type byte, since the class header already
// gives its type. That is why the value must match the declared type exactly.
void Emitter::WriteMemberValue(const NrbfMemberType& type, const NrbfValue& value) {
    if (type.binaryType == NrbfBinaryType::Primitive) {
        if (!value.IsPrimitive(type.primitiveType))
            throw NrbfError(fmt::format("a {} member holds another kind of value", NrbfPrimitiveName(type.primitiveType)));
        WritePrimitive(type.primitiveType, value);
        return;
    }
    WriteValueRecord(value);
}

// Writes a value that has to describe itself, for non-primitive members and object array elements.
void Emitter::WriteValueRecord(const NrbfValue& value) {
    if (value.IsNull()) {
        out_.U8(static_cast<std::uint8_t>(RT::ObjectNull));
        return;
    }
    if (value.IsPrimitive()) {
        out_.U8(static_cast<std::uint8_t>(RT::MemberPrimitiveTyped));
        out_.U8(static_cast<std::uint8_t>(value.PrimitiveType()));
        WritePrimitive(value.PrimitiveType(), value);
        return;
    }
    const NrbfNodeId target = value.Node();
    const NrbfNode& node = graph_.Node(target);
    // A value type is written inside the slot and never queued. Its number is taken before
    // WriteObject runs, so with the counter at 5 it gets id -5 and a library it introduces gets 6.
    if (node.kind == NrbfNodeKind::Object && node.valueType) {
        const std::int64_t number = counter_++;
        WriteObject(node, static_cast<std::int32_t>(-number));
        return;
    }
    const Lookup l = Find(target);
    // Only the first use of a string carries its text; later uses fall through to a
    // MemberReference.
    if (node.kind == NrbfNodeKind::String && l.isNew) {
        out_.U8(static_cast<std::uint8_t>(RT::BinaryObjectString));
        out_.I32(l.id);
        out_.LengthPrefixedString(node.text);
        return;
    }
    if (l.isNew) queue_.push_back(target);
    out_.U8(static_cast<std::uint8_t>(RT::MemberReference));
    out_.I32(l.id);
}

// Char and Decimal have no fixed width, so they are handled apart; the default case relies on
// NrbfPrimitiveSize for the byte count.
void Emitter::WritePrimitive(NrbfPrimitiveType type, const NrbfValue& value) {
    if (!value.IsPrimitive(type))
        throw NrbfError(fmt::format("a {} element holds another kind of value", NrbfPrimitiveName(type)));
    switch (type) {
        case NrbfPrimitiveType::Char: out_.Utf8Char(static_cast<std::uint32_t>(value.Bits())); break;
        case NrbfPrimitiveType::Decimal: out_.LengthPrefixedString(graph_.Node(value.Node()).text); break;
        default: out_.Fixed(value.Bits(), NrbfPrimitiveSize(type)); break;
    }
}

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph) {
    return Emitter(graph).Run();
}

}  // namespace nova
