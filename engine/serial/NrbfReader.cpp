/*
 * Parses an MS-NRBF byte stream into an NrbfGraph and throws NrbfError at the first thing it
 * cannot accept. NrbfReader::read gives each stream its own Parser, whose run loop takes the
 * header and then top-level records until MessageEnd. Class and array records recurse through
 * readValue for their contents, and define puts the finished nodes into the graph. Libraries and
 * class layouts are remembered by id because later records refer back to them, so records must be
 * handled strictly in stream order. The root is set only after the checks for undefined objects
 * and reference cycles have passed.
 */
#include "engine/serial/NrbfReader.h"

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfInput.h"

#include <fmt/format.h>

#include <limits>
#include <unordered_map>

namespace nova {
namespace {

// Bounds the number of length and lower-bound fields that readArray takes from a stream.
constexpr std::int32_t kMaxRank = 32;

using RT = NrbfRecordType;

// Good for one run only, because run() moves the graph out and leaves the id tables filled.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}
    NrbfGraph run();

private:
    // The offset is that of the record begun last, so a failure in an outer object after a nested
    // record names the nested one.
    [[noreturn]] void fail(const std::string& what) const {
        throw NrbfError(fmt::format("{} (record at offset {})", what, recordStart_));
    }

    void readHeader();
    void readLibrary();
    NrbfNodeId readClass(std::uint8_t type);
    NrbfNodeId readString();
    NrbfNodeId readArray(std::uint8_t type);
    void readElements(NrbfNode& array, std::uint64_t total);
    // One record in a member or array slot. Null runs are allowed only in arrays and
    // come back through `nullRun` (0 when the record was not a run).
    NrbfValue readValue(bool inArray, std::uint32_t* nullRun);
    NrbfValue readMemberValue(const NrbfMemberType& type);
    NrbfValue readPrimitive(NrbfPrimitiveType type);
    NrbfMemberType readTypeInfo(NrbfBinaryType binaryType);
    NrbfBinaryType readBinaryType();
    NrbfPrimitiveType readValuePrimitiveType();
    const std::string& libraryName(std::int32_t id);
    std::int32_t readCount(const char* what, std::size_t bytesPerItem);

    NrbfNodeId nodeFor(std::int32_t id);
    NrbfNodeId define(std::int32_t id, NrbfNode node);
    void checkResolved();
    void checkAcyclic();

    // Guards the call stack: readClass and readArray reach themselves again through readValue, so
    // a stream could otherwise nest as deep as its bytes allow. A guard must be alive around each
    // of those calls, and its destructor gives the level back on return.
    struct Nesting {
        explicit Nesting(Parser& p) : parser(p) {
            if (++parser.depth_ > NrbfReader::kMaxNesting)
                parser.fail(fmt::format("objects are nested deeper than {} levels", NrbfReader::kMaxNesting));
        }
        ~Nesting() { --parser.depth_; }
        Parser& parser;
    };

    NrbfInput in_;
    NrbfGraph graph_;
    // Maps stream object ids to graph positions. An entry may point to an Unresolved placeholder
    // until the object's own record has been read.
    std::unordered_map<std::int32_t, NrbfNodeId> nodes_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Class layouts by the id of the object that first described them. ClassWithId records look
    // them up here, so objects of one class share a single layout.
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> layouts_;
    std::int32_t rootId_ = 0;
    std::size_t recordStart_ = 0;
    int depth_ = 0;
};

NrbfGraph Parser::run() {
    recordStart_ = 0;
    if (in_.atEnd()) fail("the stream is empty");
    if (in_.u8() != static_cast<std::uint8_t>(RT::SerializedStreamHeader))
        fail("the stream does not start with a SerializedStreamHeader record");
    readHeader();
    for (;;) {
        // Set before the type byte is read, so that messages point to the start of the record.
        recordStart_ = in_.offset();
        if (in_.atEnd()) fail("the stream ends without a MessageEnd record");
        const std::uint8_t type = in_.u8();
        switch (static_cast<RT>(type)) {
            case RT::MessageEnd:
                if (!in_.atEnd()) fail(fmt::format("{} bytes follow the MessageEnd record", in_.remaining()));
                // Both checks need the whole stream, as a reference may come before the object it
                // names. Their failures report the offset of the MessageEnd record.
                checkResolved();
                checkAcyclic();
                {
                    // A plain lookup is needed here: nodeFor would add an empty placeholder for a
                    // missing root and hide the error.
                    auto it = nodes_.find(rootId_);
                    if (it == nodes_.end()) fail(fmt::format("the root object {} is missing", rootId_));
                    graph_.setRoot(it->second);
                }
                // The explicit move is needed because graph_ is a member, which a return statement
                // would copy.
                return std::move(graph_);
            case RT::BinaryLibrary: readLibrary(); break;
            case RT::ClassWithId:
            case RT::SystemClassWithMembers:
            case RT::ClassWithMembers:
            case RT::SystemClassWithMembersAndTypes:
            case RT::ClassWithMembersAndTypes: {
                Nesting nest(*this);
                // The returned id can be dropped, since define has already entered the object in
                // nodes_.
                readClass(type);
                break;
            }
            case RT::BinaryObjectString: readString(); break;
            case RT::BinaryArray:
            case RT::ArraySinglePrimitive:
            case RT::ArraySingleObject:
            case RT::ArraySingleString: {
                Nesting nest(*this);
                readArray(type);
                break;
            }
            default:
                // Tells a known record in the wrong place apart from a byte that is no record type
                // at all.
                if (nrbfRecordName(type) != "unknown")
                    fail(fmt::format("a {} record cannot stand at the top level", nrbfRecordName(type)));
                fail(fmt::format("unknown record type 0x{:02x}", type));
        }
    }
}

void Parser::readHeader() {
    rootId_ = in_.i32();
    in_.i32();  // header id: -1 for a plain object graph
    const std::int32_t major = in_.i32();
    const std::int32_t minor = in_.i32();
    if (major != 1 || minor != 0) fail(fmt::format("unsupported format version {}.{}", major, minor));
    if (rootId_ == 0) fail("the header names no root object");
}

void Parser::readLibrary() {
    const std::int32_t id = in_.i32();
    std::string name = in_.lengthPrefixedString();
    // emplace leaves an existing entry alone and reports it, which is how a repeated id is
    // noticed.
    if (!libraries_.emplace(id, std::move(name)).second) fail(fmt::format("library id {} is declared twice", id));
}

const std::string& Parser::libraryName(std::int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) fail(fmt::format("library id {} was never declared", id));
    return it->second;
}

// Reads a count and checks it against the bytes left before the caller reserves memory for it.
// With one byte per item and 10 bytes left, a count of 11 is refused. The product is formed in 64
// bits so that it cannot wrap at 32.
std::int32_t Parser::readCount(const char* what, std::size_t bytesPerItem) {
    const std::int32_t n = in_.i32();
    if (n < 0 || static_cast<std::uint64_t>(n) * bytesPerItem > in_.remaining())
        fail(fmt::format("{} {} is more than the {} remaining bytes can hold", what, n, in_.remaining()));
    return n;
}

// Gives the graph node for a stream id, making an Unresolved placeholder on first sight. That lets
// a reference come before its object: the reference keeps this node id, and define later fills the
// same node.
NrbfNodeId Parser::nodeFor(std::int32_t id) {
    if (id == 0) fail("a reference to object id 0");
    auto [it, inserted] = nodes_.try_emplace(id, kNrbfNoNode);
    if (inserted) {
        NrbfNode placeholder;
        placeholder.objectId = id;
        it->second = graph_.addNode(std::move(placeholder));
    }
    return it->second;
}

NrbfNodeId Parser::define(std::int32_t id, NrbfNode node) {
    node.objectId = id;
    const NrbfNodeId at = nodeFor(id);
    // The slot is fetched only after nodeFor, which may add a node and move the vector. An
    // Unresolved kind means the id was at most referenced so far; any other kind means a second
    // definition.
    NrbfNode& slot = graph_.node(at);
    if (slot.kind != NrbfNodeKind::Unresolved) fail(fmt::format("object id {} is defined twice", id));
    slot = std::move(node);
    return at;
}

NrbfBinaryType Parser::readBinaryType() {
    const std::uint8_t b = in_.u8();
    // Accepts each byte up to PrimitiveArray, so a type numbered above it would need this bound
    // raised.
    if (b > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) fail(fmt::format("unknown member type {}", b));
    return static_cast<NrbfBinaryType>(b);
}

NrbfPrimitiveType Parser::readValuePrimitiveType() {
    const std::uint8_t b = in_.u8();
    if (!nrbfIsKnownPrimitive(b) || !nrbfIsValuePrimitive(static_cast<NrbfPrimitiveType>(b)))
        fail(fmt::format("primitive type {} is not a value type", b));
    return static_cast<NrbfPrimitiveType>(b);
}

// Reads the extra data that follows a binary type. Primitives and primitive arrays have one type
// byte, a system class a name, and other classes a name and the id of a library already declared;
// the remaining types have nothing, so no bytes are consumed for them.
NrbfMemberType Parser::readTypeInfo(NrbfBinaryType binaryType) {
    NrbfMemberType t;
    t.binaryType = binaryType;
    switch (binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: t.primitiveType = readValuePrimitiveType(); break;
        case NrbfBinaryType::SystemClass: t.typeName = in_.lengthPrefixedString(); break;
        case NrbfBinaryType::Class:
            t.typeName = in_.lengthPrefixedString();
            t.libraryName = libraryName(in_.i32());
            break;
        default: break;
    }
    return t;
}

// Takes the layout from an earlier record or reads a new one, then reads one value per member. The
// node is built in a local variable and stored at the end, because nested members add nodes and
// could move a reference into the graph.
NrbfNodeId Parser::readClass(std::uint8_t type) {
    const std::int32_t id = in_.i32();
    if (id == 0) fail("a class record with object id 0");
    std::shared_ptr<const NrbfClassInfo> info;
    if (static_cast<RT>(type) == RT::ClassWithId) {
        const std::int32_t metadataId = in_.i32();
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end())
            fail(fmt::format("ClassWithId {} refers to metadata {}, which no earlier class record described", id,
                             metadataId));
        info = it->second;
    } else {
        auto c = std::make_shared<NrbfClassInfo>();
        c->name = in_.lengthPrefixedString();
        // Each member name takes at least its one length byte, so one byte per item is a sound
        // lower limit.
        const std::int32_t count = readCount("member count", 1);
        c->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) c->memberNames.push_back(in_.lengthPrefixedString());
        const bool typed = static_cast<RT>(type) == RT::SystemClassWithMembersAndTypes ||
                           static_cast<RT>(type) == RT::ClassWithMembersAndTypes;
        if (typed) {
            in_.need(static_cast<std::size_t>(count));
            std::vector<NrbfBinaryType> kinds;
            kinds.reserve(static_cast<std::size_t>(count));
            // The stream holds all the binary types first and the extra data for them afterwards,
            // so this takes two passes.
            for (std::int32_t i = 0; i < count; ++i) kinds.push_back(readBinaryType());
            c->memberTypes.reserve(kinds.size());
            for (NrbfBinaryType k : kinds) c->memberTypes.push_back(readTypeInfo(k));
        } else {
            // Without type information each member value is a full record, which is how
            // readMemberValue treats Object.
            c->memberTypes.assign(static_cast<std::size_t>(count), NrbfMemberType::object());
        }
        if (static_cast<RT>(type) == RT::ClassWithMembers || static_cast<RT>(type) == RT::ClassWithMembersAndTypes)
            c->libraryName = libraryName(in_.i32());
        // The layout must be registered before the members are read, because a member may be an
        // object of the same class written as ClassWithId with this id.
        if (!layouts_.emplace(id, c).second) fail(fmt::format("object id {} is defined twice", id));
        info = std::move(c);
    }
    NrbfNode node;
    node.kind = NrbfNodeKind::Object;
    // Negative ids mark value types, which are written inline where they are used.
    node.valueType = id < 0;
    node.members.reserve(info->memberTypes.size());
    for (const NrbfMemberType& memberType : info->memberTypes) node.members.push_back(readMemberValue(memberType));
    // Moved only now, since the loop above still walks the layout through info.
    node.classInfo = std::move(info);
    return define(id, std::move(node));
}

NrbfNodeId Parser::readString() {
    const std::int32_t id = in_.i32();
    NrbfNode node;
    node.kind = NrbfNodeKind::String;
    node.text = in_.lengthPrefixedString();
    return define(id, std::move(node));
}

NrbfNodeId Parser::readArray(std::uint8_t type) {
    const std::int32_t id = in_.i32();
    NrbfNode node;
    node.lowerBounds = {0};
    switch (static_cast<RT>(type)) {
        case RT::ArraySinglePrimitive: {
            const std::int32_t length = in_.i32();
            const NrbfPrimitiveType p = readValuePrimitiveType();
            // Types whose size is given as less than 1 count as one byte per element, so the
            // length check still limits the reservation below.
            const std::size_t size = static_cast<std::size_t>(std::max(nrbfPrimitiveSize(p), 1));
            if (length < 0 || static_cast<std::uint64_t>(length) * size > in_.remaining())
                fail(fmt::format("array length {} is more than the {} remaining bytes can hold", length,
                                 in_.remaining()));
            node.kind = NrbfNodeKind::PrimitiveArray;
            node.lengths = {length};
            node.elementType = NrbfMemberType::primitive(p);
            node.primitives.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) node.primitives.push_back(readPrimitive(p));
            return define(id, std::move(node));
        }
        case RT::ArraySingleObject:
        case RT::ArraySingleString: {
            // The length is not compared with the remaining bytes, because a few bytes of null run
            // can stand for many elements. Nothing is reserved for it either, so memory grows only
            // with the elements actually present.
            const std::int32_t length = in_.i32();
            if (length < 0) fail(fmt::format("negative array length {}", length));
            node.kind = NrbfNodeKind::ObjectArray;
            node.lengths = {length};
            node.elementType = static_cast<RT>(type) == RT::ArraySingleString ? NrbfMemberType::string()
                                                                               : NrbfMemberType::object();
            readElements(node, static_cast<std::uint64_t>(length));
            return define(id, std::move(node));
        }
        default: break;
    }
    // BinaryArray
    const std::uint8_t shape = in_.u8();
    if (shape > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset))
        fail(fmt::format("unknown array shape {}", shape));
    node.shape = static_cast<NrbfArrayShape>(shape);
    const std::int32_t rank = in_.i32();
    if (rank < 1 || rank > kMaxRank) fail(fmt::format("array rank {} is out of range", rank));
    std::uint64_t total = 1;
    node.lengths.clear();
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::int32_t length = in_.i32();
        if (length < 0) fail(fmt::format("negative array length {}", length));
        node.lengths.push_back(length);
        // The product cannot wrap: total is at most 2^31-1 before each step and so is length,
        // which keeps the result below 2^62. Lengths 65536 and 32768 give 2^31 and are refused.
        total *= static_cast<std::uint64_t>(length);
        if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            fail("the array has more than 2^31-1 elements");
    }
    node.lowerBounds.assign(static_cast<std::size_t>(rank), 0);
    if (nrbfIsOffsetShape(node.shape)) {
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t lower = in_.i32();
            // The last index is worked out in 64 bits: lower bound 5 with length 3 gives 7. A
            // lower bound of 2147483647 passes with length 1 but not with length 2.
            const std::int64_t upper = static_cast<std::int64_t>(lower) + node.lengths[i] - 1;
            if (upper > std::numeric_limits<std::int32_t>::max())
                fail(fmt::format("array bounds {}..{} are out of range", lower, upper));
            node.lowerBounds[i] = lower;
        }
    }
    node.elementType = readTypeInfo(readBinaryType());
    // Primitive elements follow as bare values with no record bytes, so they are read densely and
    // their total can be checked against the bytes left.
    if (node.elementType.binaryType == NrbfBinaryType::Primitive) {
        const NrbfPrimitiveType p = node.elementType.primitiveType;
        const std::uint64_t size = static_cast<std::uint64_t>(std::max(nrbfPrimitiveSize(p), 1));
        if (total * size > in_.remaining())
            fail(fmt::format("{} array elements are more than the {} remaining bytes can hold", total,
                             in_.remaining()));
        node.kind = NrbfNodeKind::PrimitiveArray;
        node.primitives.reserve(static_cast<std::size_t>(total));
        for (std::uint64_t i = 0; i < total; ++i) node.primitives.push_back(readPrimitive(p));
    } else {
        node.kind = NrbfNodeKind::ObjectArray;
        readElements(node, total);
    }
    return define(id, std::move(node));
}

// Fills the sparse items of an object array, where a null run moves the index on without storing
// anything. For a total of 10, a value, a run of 8 and another value store items 0 and 9. Each
// pass consumes at least one byte, so a short stream cannot cause a long loop.
void Parser::readElements(NrbfNode& array, std::uint64_t total) {
    std::uint64_t index = 0;
    while (index < total) {
        std::uint32_t run = 0;
        NrbfValue v = readValue(true, &run);
        if (run) {
            // Since index is below total here, the subtraction cannot wrap, and comparing this way
            // avoids adding the run first.
            if (run > total - index)
                fail(fmt::format("a run of {} nulls passes the end of a {}-element array", run, total));
            index += run;
            continue;
        }
        // A single null is skipped as well, which keeps items limited to non-null values in rising
        // index order.
        if (!v.isNull()) array.items.emplace_back(static_cast<std::uint32_t>(index), std::move(v));
        ++index;
    }
}

NrbfValue Parser::readMemberValue(const NrbfMemberType& type) {
    // A member declared primitive has no record type byte in front of it; the other kinds start
    // with one.
    if (type.binaryType == NrbfBinaryType::Primitive) return readPrimitive(type.primitiveType);
    return readValue(false, nullptr);
}

NrbfValue Parser::readPrimitive(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Char: return NrbfValue::fromBits(type, in_.utf8Char());
        // A decimal is written as text. It gets a string node of its own, which has no stream id
        // and is therefore not entered in nodes_.
        case NrbfPrimitiveType::Decimal: return NrbfValue::decimal(graph_.addString(in_.lengthPrefixedString()));
        default: return NrbfValue::fromBits(type, in_.fixed(nrbfPrimitiveSize(type)));
    }
}

NrbfValue Parser::readValue(bool inArray, std::uint32_t* nullRun) {
    for (;;) {
        recordStart_ = in_.offset();
        const std::uint8_t type = in_.u8();
        switch (static_cast<RT>(type)) {
            // A library declaration may stand before the record that needs it. It fills no slot,
            // so the loop goes on to the next record.
            case RT::BinaryLibrary: readLibrary(); continue;
            case RT::ObjectNull: return NrbfValue::null();
            case RT::ObjectNullMultiple256:
            case RT::ObjectNullMultiple: {
                // This test must come before the write through nullRun, which is null for member
                // slots.
                if (!inArray) fail(fmt::format("a null run ({}) stands in a member slot", nrbfRecordName(type)));
                const std::int64_t count =
                    static_cast<RT>(type) == RT::ObjectNullMultiple256 ? in_.u8() : in_.i32();
                // Zero has to be refused, because readElements takes a run of 0 to mean that no
                // run was read.
                if (count < 1) fail(fmt::format("a null run of {} elements", count));
                *nullRun = static_cast<std::uint32_t>(count);
                return NrbfValue::null();
            }
            // The target may not have been read yet, in which case nodeFor supplies a placeholder.
            case RT::MemberReference: return NrbfValue::reference(nodeFor(in_.i32()));
            case RT::BinaryObjectString: return NrbfValue::reference(readString());
            case RT::MemberPrimitiveTyped: return readPrimitive(readValuePrimitiveType());
            case RT::ClassWithId:
            case RT::SystemClassWithMembers:
            case RT::ClassWithMembers:
            case RT::SystemClassWithMembersAndTypes:
            case RT::ClassWithMembersAndTypes: {
                Nesting nest(*this);
                return NrbfValue::reference(readClass(type));
            }
            case RT::BinaryArray:
            case RT::ArraySinglePrimitive:
            case RT::ArraySingleObject:
            case RT::ArraySingleString: {
                Nesting nest(*this);
                return NrbfValue::reference(readArray(type));
            }
            default:
                if (nrbfRecordName(type) != "unknown")
                    fail(fmt::format("a {} record stands where a value belongs", nrbfRecordName(type)));
                fail(fmt::format("unknown record type 0x{:02x}", type));
        }
    }
}

// Looks for placeholders that define never filled. Their objectId was set when they were made, so
// the message can name the missing object.
void Parser::checkResolved() {
    for (std::size_t i = 0; i < graph_.nodeCount(); ++i) {
        const NrbfNode& n = graph_.node(static_cast<NrbfNodeId>(i));
        if (n.kind == NrbfNodeKind::Unresolved)
            fail(fmt::format("a reference points to object {}, which the stream never defines", n.objectId));
    }
}

// Rejects graphs in which an object can reach itself. Sharing is allowed: if two objects refer to
// a third, it is already marked 2 on the second visit and is passed over. The explicit stack keeps
// long reference chains off the call stack, which matters because references can link objects far
// deeper than their records are nested.
void Parser::checkAcyclic() {
    // Iterative depth-first search: 0 unvisited, 1 on the current path, 2 done.
    const std::size_t count = graph_.nodeCount();
    std::vector<std::uint8_t> state(count, 0);
    struct Frame {
        NrbfNodeId node;
        std::size_t next;
    };
    std::vector<Frame> stack;
    // Gives the i-th outgoing value of a node, or false when there are no more. Strings and
    // primitive arrays yield none, and sparse arrays are walked by stored item, so null gaps cost
    // no time.
    auto edge = [&](const NrbfNode& n, std::size_t i, NrbfValue const** out) {
        if (n.kind == NrbfNodeKind::Object && i < n.members.size()) {
            *out = &n.members[i];
            return true;
        }
        if (n.kind == NrbfNodeKind::ObjectArray && i < n.items.size()) {
            *out = &n.items[i].second;
            return true;
        }
        return false;
    };
    // Starts from each unvisited node and not just from the root, so cycles the root cannot reach
    // are found too.
    for (std::size_t start = 0; start < count; ++start) {
        if (state[start]) continue;
        stack.push_back({static_cast<NrbfNodeId>(start), 0});
        state[start] = 1;
        while (!stack.empty()) {
            Frame& f = stack.back();
            const NrbfNode& n = graph_.node(f.node);
            const NrbfValue* v = nullptr;
            if (!edge(n, f.next, &v)) {
                // With its values used up, the node leaves the current path and need not be
                // searched again.
                state[f.node] = 2;
                stack.pop_back();
                continue;
            }
            // Advanced before a child is pushed, both to resume at the next value later and
            // because the push may move the stack and invalidate f.
            ++f.next;
            if (!v->isReference()) continue;
            const NrbfNodeId to = v->node();
            // Meeting a node on the current path closes a cycle. With A to B to A, A is still
            // marked 1 when B's reference is followed.
            if (state[to] == 1)
                fail(fmt::format("a reference cycle runs through object {}", graph_.node(to).objectId));
            if (state[to] == 0) {
                state[to] = 1;
                stack.push_back({to, 0});
            }
        }
    }
}

}  // namespace

// The bytes need to live only for this call, as the graph holds its own copies of text and values.
NrbfGraph NrbfReader::read(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).run();
}

}  // namespace nova
