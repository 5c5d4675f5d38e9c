/*
 * Parses a serialized object stream into a NrbfGraph in a single forward pass. Run checks the
 * header, then dispatches on each record's type byte; ReadClass and ReadArray read their slots
 * through ReadValue, which calls back into them for nested objects. Objects are tied together by
 * stream id: NodeFor hands out a placeholder node on first mention and Define fills it, so
 * references may point forward. Libraries and class layouts, by contrast, must come before their
 * use. Checks that need the whole graph wait for the MessageEnd record.
 */
#include "engine/serial/NrbfReader.h"

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfInput.h"

#include <fmt/format.h>

#include <limits>
#include <unordered_map>

namespace nova {
namespace {

constexpr std::int32_t kMaxRank = 32;

using RT = NrbfRecordType;

// State of one parse. Run moves the graph out at the end, so an instance serves for a single call.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}
    NrbfGraph Run();

private:
    [[noreturn]] void Fail(const std::string& what) const {
        // recordStart_ is the offset of the record begun last, which may be one nested inside the
        // record being finished.
        throw NrbfError(fmt::format("{} (record at offset {})", what, recordStart_));
    }

    void ReadHeader();
    void ReadLibrary();
    NrbfNodeId ReadClass(std::uint8_t type);
    NrbfNodeId ReadString();
    NrbfNodeId ReadArray(std::uint8_t type);
    void ReadElements(NrbfNode& array, std::uint64_t total);
    // One record in a member or array slot. Null runs are allowed only in arrays and
    // come back through `nullRun` (0 when the record was not a run).
    NrbfValue ReadValue(bool inArray, std::uint32_t* nullRun);
    NrbfValue ReadMemberValue(const NrbfMemberType& type);
    NrbfValue ReadPrimitive(NrbfPrimitiveType type);
    NrbfMemberType ReadTypeInfo(NrbfBinaryType binaryType);
    NrbfBinaryType ReadBinaryType();
    NrbfPrimitiveType ReadValuePrimitiveType();
    const std::string& LibraryName(std::int32_t id);
    std::int32_t ReadCount(const char* what, std::size_t bytesPerItem);

    NrbfNodeId NodeFor(std::int32_t id);
    NrbfNodeId Define(std::int32_t id, NrbfNode node);
    void CheckResolved();
    void CheckAcyclic();

    // Counts one level for as long as a class or array record is being read. Such records recurse
    // through ReadValue, so the limit bounds the use of the call stack. The destructor gives the
    // level back, so siblings do not add up: a top-level array of 1000 flat objects reaches depth
    // 2.
    struct Nesting {
        explicit Nesting(Parser& p) : parser(p) {
            if (++parser.depth_ > NrbfReader::kMaxNesting)
                parser.Fail(fmt::format("objects are nested deeper than {} levels", NrbfReader::kMaxNesting));
        }
        ~Nesting() { --parser.depth_; }
        Parser& parser;
    };

    NrbfInput in_;
    NrbfGraph graph_;
    std::unordered_map<std::int32_t, NrbfNodeId> nodes_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record spelled the layout out.
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> layouts_;
    std::int32_t rootId_ = 0;
    std::size_t recordStart_ = 0;
    int depth_ = 0;
};

NrbfGraph Parser::Run() {
    recordStart_ = 0;
    if (in_.AtEnd()) Fail("the stream is empty");
    if (in_.U8() != static_cast<std::uint8_t>(RT::SerializedStreamHeader))
        Fail("the stream does not start with a SerializedStreamHeader record");
    ReadHeader();
    for (;;) {
        // Set before the type byte is read, so messages point at the start of the record.
        recordStart_ = in_.Offset();
        if (in_.AtEnd()) Fail("the stream ends without a MessageEnd record");
        const std::uint8_t type = in_.U8();
        switch (static_cast<RT>(type)) {
            case RT::MessageEnd:
                if (!in_.AtEnd()) Fail(fmt::format("{} bytes follow the MessageEnd record", in_.Remaining()));
                // This has to wait for the end because a later record may still define an id. It
                // comes before the root lookup, where a placeholder would otherwise pass as the
                // root object.
                CheckResolved();
                CheckAcyclic();
                {
                    auto it = nodes_.find(rootId_);
                    if (it == nodes_.end()) Fail(fmt::format("the root object {} is missing", rootId_));
                    graph_.SetRoot(it->second);
                }
                return std::move(graph_);
            case RT::BinaryLibrary: ReadLibrary(); break;
            case RT::ClassWithId:
            case RT::SystemClassWithMembers:
            case RT::ClassWithMembers:
            case RT::SystemClassWithMembersAndTypes:
            case RT::ClassWithMembersAndTypes: {
                Nesting nest(*this);
                ReadClass(type);
                break;
            }
            // Strings hold no further records, so they need no Nesting.
            case RT::BinaryObjectString: ReadString(); break;
            case RT::BinaryArray:
            case RT::ArraySinglePrimitive:
            case RT::ArraySingleObject:
            case RT::ArraySingleString: {
                Nesting nest(*this);
                ReadArray(type);
                break;
            }
            default:
                if (NrbfRecordName(type) != "unknown")
                    Fail(fmt::format("a {} record cannot stand at the top level", NrbfRecordName(type)));
                Fail(fmt::format("unknown record type 0x{:02x}", type));
        }
    }
}

void Parser::ReadHeader() {
    rootId_ = in_.I32();
    in_.I32();  // header id: -1 for a plain object graph
    const std::int32_t major = in_.I32();
    const std::int32_t minor = in_.I32();
    if (major != 1 || minor != 0) Fail(fmt::format("unsupported format version {}.{}", major, minor));
    if (rootId_ == 0) Fail("the header names no root object");
}

void Parser::ReadLibrary() {
    const std::int32_t id = in_.I32();
    std::string name = in_.LengthPrefixedString();
    // emplace leaves an existing entry alone and reports it, so a second declaration cannot rename
    // a library that earlier types used.
    if (!libraries_.emplace(id, std::move(name)).second) Fail(fmt::format("library id {} is declared twice", id));
}

const std::string& Parser::LibraryName(std::int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail(fmt::format("library id {} was never declared", id));
    return it->second;
}

std::int32_t Parser::ReadCount(const char* what, std::size_t bytesPerItem) {
    const std::int32_t n = in_.I32();
    // Guards the reserve calls that follow: an item takes at least bytesPerItem bytes, so 50
    // members with 20 bytes left are refused. The product is formed in 64 bits so that a large
    // count does not wrap.
    if (n < 0 || static_cast<std::uint64_t>(n) * bytesPerItem > in_.Remaining())
        Fail(fmt::format("{} {} is more than the {} remaining bytes can hold", what, n, in_.Remaining()));
    return n;
}

NrbfNodeId Parser::NodeFor(std::int32_t id) {
    if (id == 0) Fail("a reference to object id 0");
    // Inserts only when the id is new, so later mentions get the same node.
    auto [it, inserted] = nodes_.try_emplace(id, kNrbfNoNode);
    if (inserted) {
        NrbfNode placeholder;
        placeholder.objectId = id;
        it->second = graph_.AddNode(std::move(placeholder));
    }
    return it->second;
}

NrbfNodeId Parser::Define(std::int32_t id, NrbfNode node) {
    node.objectId = id;
    const NrbfNodeId at = NodeFor(id);
    NrbfNode& slot = graph_.Node(at);
    // A forward reference leaves the slot Unresolved; another kind here means that the id already
    // has an object.
    if (slot.kind != NrbfNodeKind::Unresolved) Fail(fmt::format("object id {} is defined twice", id));
    // Overwrites the placeholder in place, so values that already refer to this node stay valid.
    slot = std::move(node);
    return at;
}

NrbfBinaryType Parser::ReadBinaryType() {
    const std::uint8_t b = in_.U8();
    if (b > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) Fail(fmt::format("unknown member type {}", b));
    return static_cast<NrbfBinaryType>(b);
}

NrbfPrimitiveType Parser::ReadValuePrimitiveType() {
    const std::uint8_t b = in_.U8();
    if (!NrbfIsKnownPrimitive(b) || !NrbfIsValuePrimitive(static_cast<NrbfPrimitiveType>(b)))
        Fail(fmt::format("primitive type {} is not a value type", b));
    return static_cast<NrbfPrimitiveType>(b);
}

NrbfMemberType Parser::ReadTypeInfo(NrbfBinaryType binaryType) {
    NrbfMemberType t;
    t.binaryType = binaryType;
    switch (binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: t.primitiveType = ReadValuePrimitiveType(); break;
        case NrbfBinaryType::SystemClass: t.typeName = in_.LengthPrefixedString(); break;
        case NrbfBinaryType::Class:
            t.typeName = in_.LengthPrefixedString();
            t.libraryName = LibraryName(in_.I32());
            break;
        default: break;
    }
    return t;
}

// Reads a class record and the member values after it. A full record spells out names and types
// and stores them in layouts_ under its own id; ClassWithId gives just the id of such a record and
// reuses its layout. The node is defined after its members, so a member that refers back to this
// id meets a placeholder.
NrbfNodeId Parser::ReadClass(std::uint8_t type) {
    const std::int32_t id = in_.I32();
    if (id == 0) Fail("a class record with object id 0");
    std::shared_ptr<const NrbfClassInfo> info;
    if (static_cast<RT>(type) == RT::ClassWithId) {
        const std::int32_t metadataId = in_.I32();
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end())
            Fail(fmt::format("ClassWithId {} refers to metadata {}, which no earlier class record described", id,
                             metadataId));
        info = it->second;
    } else {
        auto c = std::make_shared<NrbfClassInfo>();
        c->name = in_.LengthPrefixedString();
        // One byte per member is the least possible, since even an empty name has its length byte.
        const std::int32_t count = ReadCount("member count", 1);
        c->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) c->memberNames.push_back(in_.LengthPrefixedString());
        const bool typed = static_cast<RT>(type) == RT::SystemClassWithMembersAndTypes ||
                           static_cast<RT>(type) == RT::ClassWithMembersAndTypes;
        if (typed) {
            in_.Need(static_cast<std::size_t>(count));
            std::vector<NrbfBinaryType> kinds;
            kinds.reserve(static_cast<std::size_t>(count));
            // The type bytes of all members come first and the extra type data follows in the same
            // order, hence two loops.
            for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
            c->memberTypes.reserve(kinds.size());
            for (NrbfBinaryType k : kinds) c->memberTypes.push_back(ReadTypeInfo(k));
        } else {
            // Untyped records give no member types, so each value is read as a full record by
            // ReadValue.
            c->memberTypes.assign(static_cast<std::size_t>(count), NrbfMemberType::Object());
        }
        if (static_cast<RT>(type) == RT::ClassWithMembers || static_cast<RT>(type) == RT::ClassWithMembersAndTypes)
            c->libraryName = LibraryName(in_.I32());
        // Stored before the members are read, so a nested object of the same class, such as the
        // next node of a linked chain, can already use ClassWithId.
        if (!layouts_.emplace(id, c).second) Fail(fmt::format("object id {} is defined twice", id));
        info = std::move(c);
    }
    NrbfNode node;
    node.kind = NrbfNodeKind::Object;
    node.valueType = id < 0;
    node.members.reserve(info->memberTypes.size());
    // info keeps the layout alive while nested records add to layouts_, so it is moved into the
    // node only after this loop.
    for (const NrbfMemberType& memberType : info->memberTypes) node.members.push_back(ReadMemberValue(memberType));
    node.classInfo = std::move(info);
    return Define(id, std::move(node));
}

NrbfNodeId Parser::ReadString() {
    const std::int32_t id = in_.I32();
    NrbfNode node;
    node.kind = NrbfNodeKind::String;
    node.text = in_.LengthPrefixedString();
    return Define(id, std::move(node));
}

NrbfNodeId Parser::ReadArray(std::uint8_t type) {
    const std::int32_t id = in_.I32();
    NrbfNode node;
    node.lowerBounds = {0};
    switch (static_cast<RT>(type)) {
        case RT::ArraySinglePrimitive: {
            const std::int32_t length = in_.I32();
            const NrbfPrimitiveType p = ReadValuePrimitiveType();
            // At least one byte per element is assumed where the size is smaller, so the length is
            // bounded by the bytes left before reserve runs.
            const std::size_t size = static_cast<std::size_t>(std::max(NrbfPrimitiveSize(p), 1));
            if (length < 0 || static_cast<std::uint64_t>(length) * size > in_.Remaining())
                Fail(fmt::format("array length {} is more than the {} remaining bytes can hold", length,
                                 in_.Remaining()));
            node.kind = NrbfNodeKind::PrimitiveArray;
            node.lengths = {length};
            node.elementType = NrbfMemberType::Primitive(p);
            node.primitives.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) node.primitives.push_back(ReadPrimitive(p));
            return Define(id, std::move(node));
        }
        case RT::ArraySingleObject:
        case RT::ArraySingleString: {
            const std::int32_t length = in_.I32();
            // The length is not compared with the remaining bytes, because a single null run can
            // stand for many elements and nulls are not stored.
            if (length < 0) Fail(fmt::format("negative array length {}", length));
            node.kind = NrbfNodeKind::ObjectArray;
            node.lengths = {length};
            node.elementType = static_cast<RT>(type) == RT::ArraySingleString ? NrbfMemberType::String()
                                                                               : NrbfMemberType::Object();
            ReadElements(node, static_cast<std::uint64_t>(length));
            return Define(id, std::move(node));
        }
        default: break;
    }
    // BinaryArray
    const std::uint8_t shape = in_.U8();
    if (shape > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset))
        Fail(fmt::format("unknown array shape {}", shape));
    node.shape = static_cast<NrbfArrayShape>(shape);
    const std::int32_t rank = in_.I32();
    if (rank < 1 || rank > kMaxRank) Fail(fmt::format("array rank {} is out of range", rank));
    std::uint64_t total = 1;
    node.lengths.clear();
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::int32_t length = in_.I32();
        if (length < 0) Fail(fmt::format("negative array length {}", length));
        node.lengths.push_back(length);
        total *= static_cast<std::uint64_t>(length);
        // Testing after each factor keeps the product below 2^62, so it cannot wrap: 65536 x 32768
        // gives 2^31 and is refused. The limit also lets element indexes fit the 32-bit keys of
        // items.
        if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail("the array has more than 2^31-1 elements");
    }
    node.lowerBounds.assign(static_cast<std::size_t>(rank), 0);
    if (NrbfIsOffsetShape(node.shape)) {
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t lower = in_.I32();
            // Widened to 64 bits because the sum can pass the int range: lower 2147483647 with
            // length 2 gives 2147483648 and is refused. Length 0 gives lower - 1, which passes.
            const std::int64_t upper = static_cast<std::int64_t>(lower) + node.lengths[i] - 1;
            if (upper > std::numeric_limits<std::int32_t>::max())
                Fail(fmt::format("array bounds {}..{} are out of range", lower, upper));
            node.lowerBounds[i] = lower;
        }
    }
    node.elementType = ReadTypeInfo(ReadBinaryType());
    if (node.elementType.binaryType == NrbfBinaryType::Primitive) {
        const NrbfPrimitiveType p = node.elementType.primitiveType;
        const std::uint64_t size = static_cast<std::uint64_t>(std::max(NrbfPrimitiveSize(p), 1));
        if (total * size > in_.Remaining())
            Fail(fmt::format("{} array elements are more than the {} remaining bytes can hold", total,
                             in_.Remaining()));
        node.kind = NrbfNodeKind::PrimitiveArray;
        node.primitives.reserve(static_cast<std::size_t>(total));
        for (std::uint64_t i = 0; i < total; ++i) node.primitives.push_back(ReadPrimitive(p));
    } else {
        node.kind = NrbfNodeKind::ObjectArray;
        ReadElements(node, total);
    }
    return Define(id, std::move(node));
}

// Fills an array slot by slot, storing non-null values with their index and skipping nulls. Length
// 5 with a value, a run of 3 nulls and a value stores indexes 0 and 4. Entries are appended in
// increasing index order, which NrbfNode::Element needs for its binary search.
void Parser::ReadElements(NrbfNode& array, std::uint64_t total) {
    std::uint64_t index = 0;
    while (index < total) {
        std::uint32_t run = 0;
        NrbfValue v = ReadValue(true, &run);
        if (run) {
            if (run > total - index)
                Fail(fmt::format("a run of {} nulls passes the end of a {}-element array", run, total));
            index += run;
            continue;
        }
        if (!v.IsNull()) array.items.emplace_back(static_cast<std::uint32_t>(index), std::move(v));
        ++index;
    }
}

NrbfValue Parser::ReadMemberValue(const NrbfMemberType& type) {
    // A primitive member is stored bare, without a record type byte.
    if (type.binaryType == NrbfBinaryType::Primitive) return ReadPrimitive(type.primitiveType);
    return ReadValue(false, nullptr);
}

NrbfValue Parser::ReadPrimitive(NrbfPrimitiveType type) {
    switch (type) {
        // Char has a variable width and Decimal is stored as text, so neither can go through
        // Fixed.
        case NrbfPrimitiveType::Char: return NrbfValue::FromBits(type, in_.Utf8Char());
        case NrbfPrimitiveType::Decimal: return NrbfValue::Decimal(graph_.AddString(in_.LengthPrefixedString()));
        default: return NrbfValue::FromBits(type, in_.Fixed(NrbfPrimitiveSize(type)));
    }
}

NrbfValue Parser::ReadValue(bool inArray, std::uint32_t* nullRun) {
    for (;;) {
        recordStart_ = in_.Offset();
        const std::uint8_t type = in_.U8();
        switch (static_cast<RT>(type)) {
            // A library record may precede the value that needs it; it fills no slot, so the loop
            // goes on to the next record.
            case RT::BinaryLibrary: ReadLibrary(); continue;
            case RT::ObjectNull: return NrbfValue::Null();
            case RT::ObjectNullMultiple256:
            case RT::ObjectNullMultiple: {
                // Also protects the write below, since member slots pass a null pointer for
                // nullRun.
                if (!inArray) Fail(fmt::format("a null Run ({}) stands in a member slot", NrbfRecordName(type)));
                const std::int64_t count =
                    static_cast<RT>(type) == RT::ObjectNullMultiple256 ? in_.U8() : in_.I32();
                // A run of 0 would look to ReadElements like a single null.
                if (count < 1) Fail(fmt::format("a null run of {} elements", count));
                *nullRun = static_cast<std::uint32_t>(count);
                return NrbfValue::Null();
            }
            case RT::MemberReference: return NrbfValue::Reference(NodeFor(in_.I32()));
            case RT::BinaryObjectString: return NrbfValue::Reference(ReadString());
            case RT::MemberPrimitiveTyped: return ReadPrimitive(ReadValuePrimitiveType());
            case RT::ClassWithId:
            case RT::SystemClassWithMembers:
            case RT::ClassWithMembers:
            case RT::SystemClassWithMembersAndTypes:
            case RT::ClassWithMembersAndTypes: {
                Nesting nest(*this);
                return NrbfValue::Reference(ReadClass(type));
            }
            case RT::BinaryArray:
            case RT::ArraySinglePrimitive:
            case RT::ArraySingleObject:
            case RT::ArraySingleString: {
                Nesting nest(*this);
                return NrbfValue::Reference(ReadArray(type));
            }
            default:
                if (NrbfRecordName(type) != "unknown")
                    Fail(fmt::format("a {} record stands where a value belongs", NrbfRecordName(type)));
                Fail(fmt::format("unknown record type 0x{:02x}", type));
        }
    }
}

void Parser::CheckResolved() {
    for (std::size_t i = 0; i < graph_.NodeCount(); ++i) {
        const NrbfNode& n = graph_.Node(static_cast<NrbfNodeId>(i));
        if (n.kind == NrbfNodeKind::Unresolved)
            Fail(fmt::format("a reference points to object {}, which the stream never defines", n.objectId));
    }
}

// The search keeps its own stack because kMaxNesting does not bound a reference chain: 100000
// top-level objects, each referring to the next, are nested only one level in the stream. Meeting
// a node on the current path is a cycle, while a finished node is merely shared. With A to B to A,
// B finds A in state 1 and the parse fails; with A to B and C, and both to D, C finds D in state 2
// and moves on.
void Parser::CheckAcyclic() {
    // Iterative depth-first search: 0 unvisited, 1 on the current path, 2 done.
    const std::size_t count = graph_.NodeCount();
    std::vector<std::uint8_t> state(count, 0);
    struct Frame {
        NrbfNodeId node;
        std::size_t next;
    };
    std::vector<Frame> stack;
    // Gives the i-th outgoing value, or false when there are no more. Strings and primitive arrays
    // have none.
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
    // Starts from each unvisited node, not just the root, so a cycle the root does not reach is
    // found too.
    for (std::size_t start = 0; start < count; ++start) {
        if (state[start]) continue;
        stack.push_back({static_cast<NrbfNodeId>(start), 0});
        state[start] = 1;
        while (!stack.empty()) {
            Frame& f = stack.back();
            const NrbfNode& n = graph_.Node(f.node);
            const NrbfValue* v = nullptr;
            if (!edge(n, f.next, &v)) {
                state[f.node] = 2;
                stack.pop_back();
                continue;
            }
            // Advanced before the push below, which may reallocate the stack and leave f dangling.
            ++f.next;
            if (!v->IsReference()) continue;
            const NrbfNodeId to = v->Node();
            if (state[to] == 1)
                Fail(fmt::format("a reference cycle runs through object {}", graph_.Node(to).objectId));
            if (state[to] == 0) {
                state[to] = 1;
                stack.push_back({to, 0});
            }
        }
    }
}

}  // namespace

// Each call gets its own Parser, so ids, libraries and layouts do not carry over between streams.
NrbfGraph NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).Run();
}

}  // namespace nova
