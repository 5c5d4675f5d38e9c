/*
 * Turns a graph into an MS-NRBF byte stream, breadth first from the root. A node gets its id when
 * it is first referenced; objects and arrays are then queued and their bodies written later, while
 * strings and value types are written where they occur. Since a node is queued only when its id is
 * new, shared nodes are written once and a cycle through queued nodes ends. All records draw ids
 * from one counter, so the order of calls decides the numbers in the output. Library records must
 * come before the record that names them. Invalid graphs end in an NrbfError.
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

// Holds the state of one stream. Nothing is reset after run(), so each stream needs its own
// Emitter.
class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph) : graph_(graph), ids_(graph.nodeCount(), 0) {}
    std::vector<std::uint8_t> run();

private:
    struct Lookup {
        std::int32_t id;
        // True when this lookup gave the node its id, which means its body has yet to be written.
        bool isNew;
    };
    // Ids follow the runtime's counter (see the header).
    Lookup lookup(NrbfNodeId node);
    std::int32_t libraryId(const std::string& library);

    void writeQueued(NrbfNodeId node);
    void writeObject(const NrbfNode& node, std::int32_t id);
    void writeClassHeader(const NrbfClassInfo& info, std::int32_t id);
    void writeTypeInfo(const NrbfMemberType& type);
    void writeArray(const NrbfNode& node, std::int32_t id);
    void writeElements(const NrbfNode& node);
    void writeNullRun(std::uint64_t count);
    void writeMemberValue(const NrbfMemberType& type, const NrbfValue& value);
    void writeValueRecord(const NrbfValue& value);
    void writePrimitive(NrbfPrimitiveType type, const NrbfValue& value);
    void needLibraries(const NrbfMemberType& type);

    // Held by reference, as are the class infos in described_, so the graph must outlive the
    // Emitter and stay unchanged.
    const NrbfGraph& graph_;
    NrbfOutput out_;
    // Stream id by node index; 0 means none yet, which works because the counter starts at 1.
    std::vector<std::int32_t> ids_;
    std::deque<NrbfNodeId> queue_;
    // Wider than the ids it gives out, so lookup can test for the 32-bit limit without overflowing
    // first.
    std::int64_t counter_ = 1;
    // Key of the last object looked up: a node index, or -1 - library index.
    std::int64_t previousKey_ = std::numeric_limits<std::int64_t>::min();
    std::int32_t previousId_ = 0;
    std::vector<std::pair<std::string, std::int32_t>> libraries_;
    struct Described {
        std::int32_t id;
        const NrbfClassInfo* info;
    };
    // The last full description written for each class name and library, with the id of the object
    // that carried it.
    std::map<std::pair<std::string, std::string>, Described> described_;
};

std::vector<std::uint8_t> Emitter::run() {
    const NrbfNodeId root = graph_.root();
    // This also catches kNrbfNoNode, the largest node id.
    if (root >= graph_.nodeCount()) throw NrbfError("the graph has no root");
    // Value types are written inline under negative ids and never queued, so one cannot start the
    // stream.
    if (graph_.node(root).valueType) throw NrbfError("the root cannot be a value type");
    out_.reserve(graph_.nodeCount() * 24 + 64);
    // The header carries the root's id, so the id is taken before anything is written. As the
    // first lookup, it gets 1.
    const std::int32_t rootId = lookup(root).id;
    out_.u8(static_cast<std::uint8_t>(RT::SerializedStreamHeader));
    out_.i32(rootId);
    out_.i32(-1);
    out_.i32(1);
    out_.i32(0);
    // lookup doesn't queue anything itself, so the root is pushed by hand.
    queue_.push_back(root);
    while (!queue_.empty()) {
        const NrbfNodeId next = queue_.front();
        queue_.pop_front();
        writeQueued(next);
    }
    out_.u8(static_cast<std::uint8_t>(RT::MessageEnd));
    return std::move(out_.bytes());
}

// Every lookup uses up a number, even for a node that already has an id, unless it repeats the one
// just before. Looking up A, B, A, C gives 1, 2, 1 and 4: the second A spends 3. Dropping either
// rule would renumber the stream.
Emitter::Lookup Emitter::lookup(NrbfNodeId node) {
    if (node >= ids_.size()) throw NrbfError(fmt::format("a reference to node {}, which the graph lacks", node));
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

// Returns the library's id and, on first use, writes its BinaryLibrary record at once. A new
// library must therefore not turn up while another record is half written.
std::int32_t Emitter::libraryId(const std::string& library) {
    for (const auto& [name, id] : libraries_)
        if (name == library) return id;
    const std::int32_t id = static_cast<std::int32_t>(counter_++);
    // The first library gets key -1, the second -2, so they can't match a node index. A new
    // library also ends a run of repeated lookups.
    previousKey_ = -1 - static_cast<std::int64_t>(libraries_.size());
    previousId_ = id;
    libraries_.emplace_back(library, id);
    out_.u8(static_cast<std::uint8_t>(RT::BinaryLibrary));
    out_.i32(id);
    out_.lengthPrefixedString(library);
    return id;
}

void Emitter::needLibraries(const NrbfMemberType& type) {
    if (type.binaryType == NrbfBinaryType::Class) libraryId(type.libraryName);
}

void Emitter::writeQueued(NrbfNodeId id) {
    const NrbfNode& node = graph_.node(id);
    switch (node.kind) {
        // Only a root string gets here, as writeValueRecord writes other strings in place.
        case NrbfNodeKind::String:
            out_.u8(static_cast<std::uint8_t>(RT::BinaryObjectString));
            out_.i32(ids_[id]);
            out_.lengthPrefixedString(node.text);
            break;
        case NrbfNodeKind::Object: writeObject(node, ids_[id]); break;
        case NrbfNodeKind::PrimitiveArray:
        case NrbfNodeKind::ObjectArray: writeArray(node, ids_[id]); break;
        case NrbfNodeKind::Unresolved: throw NrbfError(fmt::format("node {} was never filled in", id));
    }
}

// Serves queued objects, with their positive id, and inline value types, with a negative one. The
// size checks come first because the loop below indexes both lists by the same position.
void Emitter::writeObject(const NrbfNode& node, std::int32_t id) {
    if (!node.classInfo) throw NrbfError("an object without a class");
    const NrbfClassInfo& info = *node.classInfo;
    if (info.memberTypes.size() != info.memberNames.size() || node.members.size() != info.memberNames.size())
        throw NrbfError(fmt::format("object of {} has {} values for {} members", info.name, node.members.size(),
                                    info.memberNames.size()));
    writeClassHeader(info, id);
    for (std::size_t i = 0; i < node.members.size(); ++i) writeMemberValue(info.memberTypes[i], node.members[i]);
}

void Emitter::writeClassHeader(const NrbfClassInfo& info, std::int32_t id) {
    // Libraries go out before the class record opens. For a root of a user class, the root has id
    // 1, its library takes 2, and the BinaryLibrary record precedes the class record.
    const std::int32_t ownLibrary = info.isSystemClass() ? 0 : libraryId(info.libraryName);
    for (const NrbfMemberType& t : info.memberTypes) needLibraries(t);
    const auto key = std::make_pair(info.name, info.libraryName);
    auto it = described_.find(key);
    // An object whose class was already described with the same members just names the earlier
    // object's id. If the members differ under the same name, the full description is written
    // again and replaces the old one for later objects.
    if (it != described_.end() &&
        (it->second.info == &info ||
         (it->second.info->memberNames == info.memberNames && it->second.info->memberTypes == info.memberTypes))) {
        out_.u8(static_cast<std::uint8_t>(RT::ClassWithId));
        out_.i32(id);
        out_.i32(it->second.id);
        return;
    }
    described_.insert_or_assign(key, Described{id, &info});
    out_.u8(static_cast<std::uint8_t>(info.isSystemClass() ? RT::SystemClassWithMembersAndTypes
                                                           : RT::ClassWithMembersAndTypes));
    out_.i32(id);
    out_.lengthPrefixedString(info.name);
    out_.i32(static_cast<std::int32_t>(info.memberNames.size()));
    for (const std::string& name : info.memberNames) out_.lengthPrefixedString(name);
    // The format wants all type codes first and then all the extra type details, hence two loops.
    for (const NrbfMemberType& t : info.memberTypes) out_.u8(static_cast<std::uint8_t>(t.binaryType));
    for (const NrbfMemberType& t : info.memberTypes) writeTypeInfo(t);
    if (!info.isSystemClass()) out_.i32(ownLibrary);
}

void Emitter::writeTypeInfo(const NrbfMemberType& t) {
    switch (t.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            if (!nrbfIsValuePrimitive(t.primitiveType)) throw NrbfError("a primitive member without a value type");
            out_.u8(static_cast<std::uint8_t>(t.primitiveType));
            break;
        case NrbfBinaryType::SystemClass: out_.lengthPrefixedString(t.typeName); break;
        case NrbfBinaryType::Class:
            out_.lengthPrefixedString(t.typeName);
            // needLibraries has already registered this library, so this only finds the id and
            // writes no record in the middle of this one.
            out_.i32(libraryId(t.libraryName));
            break;
        // String, Object and the object and string array kinds have no further details.
        default: break;
    }
}

// Picks the shortest record that fits. One-dimensional arrays without a lower bound use the
// ArraySingle records when their elements are primitives, objects or strings; everything else,
// such as an array of a named class, becomes a BinaryArray.
void Emitter::writeArray(const NrbfNode& node, std::int32_t id) {
    const bool single = node.shape == NrbfArrayShape::Single && node.lengths.size() == 1;
    if (node.lengths.empty() || node.lowerBounds.size() != node.lengths.size())
        throw NrbfError("an array without dimensions");
    if (node.kind == NrbfNodeKind::PrimitiveArray) {
        if (node.primitives.size() != node.elementCount())
            throw NrbfError("a primitive array whose element count does not match its lengths");
    }
    const NrbfBinaryType elementKind = node.elementType.binaryType;
    if (single && node.kind == NrbfNodeKind::PrimitiveArray) {
        out_.u8(static_cast<std::uint8_t>(RT::ArraySinglePrimitive));
        out_.i32(id);
        out_.i32(node.lengths[0]);
        out_.u8(static_cast<std::uint8_t>(node.elementType.primitiveType));
        for (const NrbfValue& v : node.primitives) writePrimitive(node.elementType.primitiveType, v);
        return;
    }
    if (single && (elementKind == NrbfBinaryType::Object || elementKind == NrbfBinaryType::String)) {
        out_.u8(static_cast<std::uint8_t>(elementKind == NrbfBinaryType::Object ? RT::ArraySingleObject
                                                                                 : RT::ArraySingleString));
        out_.i32(id);
        out_.i32(node.lengths[0]);
        writeElements(node);
        return;
    }
    needLibraries(node.elementType);
    out_.u8(static_cast<std::uint8_t>(RT::BinaryArray));
    out_.i32(id);
    out_.u8(static_cast<std::uint8_t>(node.shape));
    out_.i32(static_cast<std::int32_t>(node.lengths.size()));
    for (std::int32_t l : node.lengths) out_.i32(l);
    if (nrbfIsOffsetShape(node.shape))
        for (std::int32_t b : node.lowerBounds) out_.i32(b);
    out_.u8(static_cast<std::uint8_t>(elementKind));
    writeTypeInfo(node.elementType);
    if (node.kind == NrbfNodeKind::PrimitiveArray) {
        for (const NrbfValue& v : node.primitives) writePrimitive(node.elementType.primitiveType, v);
        return;
    }
    writeElements(node);
}

// Items are sparse, and gaps become null runs. With 6 elements and items at 1 and 4, it writes one
// null, the item, a run of two nulls, the item and one last null. Explicit null items are skipped
// so that they join the run around them; a repeated or descending index throws.
void Emitter::writeElements(const NrbfNode& node) {
    const std::uint64_t total = node.elementCount();
    std::uint64_t next = 0;
    for (const auto& [index, value] : node.items) {
        if (value.isNull()) continue;
        if (index < next || index >= total) throw NrbfError("array items out of order or past the end");
        writeNullRun(index - next);
        writeValueRecord(value);
        next = static_cast<std::uint64_t>(index) + 1;
    }
    writeNullRun(total - next);
}

void Emitter::writeNullRun(std::uint64_t count) {
    if (count == 0) return;
    if (count == 1) {
        out_.u8(static_cast<std::uint8_t>(RT::ObjectNull));
    } else if (count < 256) {
        out_.u8(static_cast<std::uint8_t>(RT::ObjectNullMultiple256));
        out_.u8(static_cast<std::uint8_t>(count));
    } else {
        out_.u8(static_cast<std::uint8_t>(RT::ObjectNullMultiple));
        out_.i32(static_cast<std::int32_t>(count));
    }
}

// A primitive member is written as bare bytes, since the class description already gives its type.
// Any other member needs a record that says what it is.
void Emitter::writeMemberValue(const NrbfMemberType& type, const NrbfValue& value) {
    if (type.binaryType == NrbfBinaryType::Primitive) {
        if (!value.isPrimitive(type.primitiveType))
            throw NrbfError(fmt::format("a {} member holds another kind of value", nrbfPrimitiveName(type.primitiveType)));
        writePrimitive(type.primitiveType, value);
        return;
    }
    writeValueRecord(value);
}

void Emitter::writeValueRecord(const NrbfValue& value) {
    if (value.isNull()) {
        out_.u8(static_cast<std::uint8_t>(RT::ObjectNull));
        return;
    }
    if (value.isPrimitive()) {
        out_.u8(static_cast<std::uint8_t>(RT::MemberPrimitiveTyped));
        out_.u8(static_cast<std::uint8_t>(value.primitiveType()));
        writePrimitive(value.primitiveType(), value);
        return;
    }
    const NrbfNodeId target = value.node();
    const NrbfNode& node = graph_.node(target);
    if (node.kind == NrbfNodeKind::Object && node.valueType) {
        // An inline value type spends a number and uses its negative: number 5 gives id -5. The id
        // isn't kept in ids_, so each occurrence is written in full.
        const std::int64_t number = counter_++;
        writeObject(node, static_cast<std::int32_t>(-number));
        return;
    }
    const Lookup l = lookup(target);
    // A string's first occurrence carries its text; later ones become references.
    if (node.kind == NrbfNodeKind::String && l.isNew) {
        out_.u8(static_cast<std::uint8_t>(RT::BinaryObjectString));
        out_.i32(l.id);
        out_.lengthPrefixedString(node.text);
        return;
    }
    // The reference may point forward: the body follows once the queue reaches it.
    if (l.isNew) queue_.push_back(target);
    out_.u8(static_cast<std::uint8_t>(RT::MemberReference));
    out_.i32(l.id);
}

void Emitter::writePrimitive(NrbfPrimitiveType type, const NrbfValue& value) {
    // Array elements arrive here unchecked, so the type is tested again even though
    // writeMemberValue did so for members.
    if (!value.isPrimitive(type))
        throw NrbfError(fmt::format("a {} element holds another kind of value", nrbfPrimitiveName(type)));
    switch (type) {
        case NrbfPrimitiveType::Char: out_.utf8Char(static_cast<std::uint32_t>(value.bits())); break;
        case NrbfPrimitiveType::Decimal: out_.lengthPrefixedString(graph_.node(value.node()).text); break;
        default: out_.fixed(value.bits(), nrbfPrimitiveSize(type)); break;
    }
}

}  // namespace

// The bytes are returned only after the whole graph is written, so an error leaves the caller with
// no partial stream.
std::vector<std::uint8_t> NrbfWriter::write(const NrbfGraph& graph) {
    return Emitter(graph).run();
}

}  // namespace nova
