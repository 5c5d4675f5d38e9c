/*
 * Backs the type model that the writer and the value class share. The factories fill an
 * NrbfMemberType with just the fields its binary type uses and leave the rest at their defaults,
 * so the defaulted comparison treats two equal descriptions as equal. The functions after them
 * classify and name type, record and shape codes; they hold no state and can be called in any
 * order.
 */
#include "engine/serial/NrbfTypes.h"

namespace nova {

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::Primitive;
    t.primitiveType = type;
    return t;
}

// Describes a slot that refers to an array of the given type, whereas Primitive describes one
// whose value sits in the slot itself.
NrbfMemberType NrbfMemberType::PrimitiveArray(NrbfPrimitiveType type) {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::PrimitiveArray;
    t.primitiveType = type;
    return t;
}

NrbfMemberType NrbfMemberType::String() {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::String;
    return t;
}

// The defaults already mean Object with no primitive type and empty names.
NrbfMemberType NrbfMemberType::Object() {
    return NrbfMemberType{};
}

// Leaves libraryName empty, as the type info the writer emits for a system class is its name
// alone.
NrbfMemberType NrbfMemberType::SystemClass(std::string name) {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::SystemClass;
    t.typeName = std::move(name);
    return t;
}

NrbfMemberType NrbfMemberType::UserClass(std::string name, std::string library) {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::Class;
    t.typeName = std::move(name);
    t.libraryName = std::move(library);
    return t;
}

// The writer passes this as the byte count for fixed-size values, so a wrong entry shifts
// everything that follows in the stream.
int NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte: return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// Size alone can't decide this: Char and String both have size 0, yet Char is a value and String
// is not.
bool NrbfIsValuePrimitive(NrbfPrimitiveType type) {
    return NrbfPrimitiveSize(type) > 0 || type == NrbfPrimitiveType::Char ||
           type == NrbfPrimitiveType::Decimal;
}

// Code 4 is a gap in the enumeration. 17 (Null) and 18 (String) pass here although
// NrbfIsValuePrimitive rejects them, so this is no test for a storable value.
bool NrbfIsKnownPrimitive(std::uint8_t code) {
    return code >= 1 && code <= 18 && code != 4;
}

std::string_view NrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::None: return "None";
        case NrbfPrimitiveType::Boolean: return "Boolean";
        case NrbfPrimitiveType::Byte: return "Byte";
        case NrbfPrimitiveType::Char: return "Char";
        case NrbfPrimitiveType::Decimal: return "Decimal";
        case NrbfPrimitiveType::Double: return "Double";
        case NrbfPrimitiveType::Int16: return "Int16";
        case NrbfPrimitiveType::Int32: return "Int32";
        case NrbfPrimitiveType::Int64: return "Int64";
        case NrbfPrimitiveType::SByte: return "SByte";
        case NrbfPrimitiveType::Single: return "Single";
        case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
        case NrbfPrimitiveType::DateTime: return "DateTime";
        case NrbfPrimitiveType::UInt16: return "UInt16";
        case NrbfPrimitiveType::UInt32: return "UInt32";
        case NrbfPrimitiveType::UInt64: return "UInt64";
        case NrbfPrimitiveType::Null: return "Null";
        case NrbfPrimitiveType::String: return "String";
    }
    // Reached only by a value outside the enumerators, such as a cast from 4.
    return "unknown";
}

// Takes the raw byte, so a code that matches no record type can still be put in a message; 18 to
// 20 give "unknown".
std::string_view NrbfRecordName(std::uint8_t code) {
    switch (code) {
        case 0: return "SerializedStreamHeader";
        case 1: return "ClassWithId";
        case 2: return "SystemClassWithMembers";
        case 3: return "ClassWithMembers";
        case 4: return "SystemClassWithMembersAndTypes";
        case 5: return "ClassWithMembersAndTypes";
        case 6: return "BinaryObjectString";
        case 7: return "BinaryArray";
        case 8: return "MemberPrimitiveTyped";
        case 9: return "MemberReference";
        case 10: return "ObjectNull";
        case 11: return "MessageEnd";
        case 12: return "BinaryLibrary";
        case 13: return "ObjectNullMultiple256";
        case 14: return "ObjectNullMultiple";
        case 15: return "ArraySinglePrimitive";
        case 16: return "ArraySingleObject";
        case 17: return "ArraySingleString";
        case 21: return "MethodCall";
        case 22: return "MethodReturn";
        default: return "unknown";
    }
}

// These shapes carry lower bounds in the stream; WriteArray writes bounds only when this returns
// true.
bool NrbfIsOffsetShape(NrbfArrayShape shape) {
    return shape == NrbfArrayShape::SingleOffset || shape == NrbfArrayShape::JaggedOffset ||
           shape == NrbfArrayShape::RectangularOffset;
}

}  // namespace nova
