#pragma once
// The enumerations of the MS-NRBF format and the type of one class member.
#include <cstdint>
#include <string>
#include <string_view>

namespace nova {

// First byte of every record.
enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class NrbfPrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The declared type of a class member or of an array's elements.
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;  // Primitive, PrimitiveArray
    std::string typeName;                                       // SystemClass, Class
    std::string libraryName;                                    // Class

    static NrbfMemberType Primitive(NrbfPrimitiveType type);
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type);
    static NrbfMemberType String();
    static NrbfMemberType Object();
    static NrbfMemberType SystemClass(std::string name);
    static NrbfMemberType UserClass(std::string name, std::string library);

    bool operator==(const NrbfMemberType&) const = default;
};

// Fixed byte size of a primitive value; 0 for Char and Decimal (variable) and for
// the types that are not primitive values (None, Null, String).
int NrbfPrimitiveSize(NrbfPrimitiveType type);
// True for the primitive types a value can carry (not None, Null or String).
bool NrbfIsValuePrimitive(NrbfPrimitiveType type);
// True for a byte that names any PrimitiveTypeEnumeration entry.
bool NrbfIsKnownPrimitive(std::uint8_t code);
std::string_view NrbfPrimitiveName(NrbfPrimitiveType type);
std::string_view NrbfRecordName(std::uint8_t code);
bool NrbfIsOffsetShape(NrbfArrayShape shape);

}  // namespace nova
