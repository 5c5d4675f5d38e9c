// Damaged and hostile streams end in an NrbfError that names the fault; nothing
// crashes, loops or allocates beyond the input's size.
#include "StreamBuilder.h"

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace nova {
namespace {

using test::StreamBuilder;

// The bytes come from a function, so a stream is built only when its case runs, inside that case's
// trace. The message is searched for as a substring, so the rest of the error text may change
// freely.
struct DamageCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    const char* message;  // fragment of the expected error
};

// Catches NrbfError alone: any other exception escapes and fails the test. The text for an
// accepted stream contains none of the fragments in the table, so a case that is read without an
// error fails too.
std::string errorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        NrbfReader::Read(bytes);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "(no error)";
}

// One root object "R" of library 2 with one Object-typed member whose value
// record(s) the case supplies.
StreamBuilder rootWith() {
    // The member slot is left open: the caller has to append one value and then end(), unless the
    // gap is the damage under test. The library comes before the class because the class refers to
    // it by id 2, and the object gets id 1 because the header names 1 as the root.
    StreamBuilder s;
    s.header(1).library(2).objectClass(1, "R", {"m"}, 2);
    return s;
}

const std::vector<DamageCase>& cases() {
    // Where a stream goes on to end() after its fault, a missing MessageEnd cannot be what is
    // reported. String lengths carry seven bits per byte, lowest first: 80 80 80 80 08 is 8 << 28
    // = 2^31, one too many, while ff ff ff ff 07 is 2^31-1, a legal length that only the missing
    // data can refute. In the array of 2^32 elements each length is valid alone; only the product
    // 65536 * 65536 is too large, and it would wrap to 0 in 32 bits.
    static const std::vector<DamageCase> table{
        {"empty stream", [] { return std::vector<std::uint8_t>{}; }, "empty"},
        {"no header record", [] { return StreamBuilder().library(2).end().build(); }, "does not start"},
        {"header cut short", [] { return StreamBuilder().u8(0).i32(1).u8(0xff).build(); }, "cut short"},
        {"format version 2.0", [] { return StreamBuilder().u8(0).i32(1).i32(-1).i32(2).i32(0).end().build(); },
         "version 2.0"},
        {"header without a root", [] { return StreamBuilder().header(0).end().build(); }, "no root"},
        {"no MessageEnd", [] { return rootWith().u8(10).build(); }, "without a MessageEnd"},
        {"library record cut short", [] { return StreamBuilder().header().u8(12).i32(2).u8(20).raw({'a'}).build(); },
         "cut short"},
        {"unknown record type", [] { return StreamBuilder().header().u8(0x2a).end().build(); }, "unknown record type 0x2a"},
        {"unknown record in a member slot", [] { return rootWith().u8(0x13).end().build(); },
         "unknown record type 0x13"},
        {"remoting call record", [] { return StreamBuilder().header().u8(21).end().build(); }, "MethodCall"},
        {"reference at the top level", [] { return StreamBuilder().header().ref(1).end().build(); },
         "cannot stand at the top level"},
        {"string length 2^31", [] { return rootWith().u8(6).i32(3).raw({0x80, 0x80, 0x80, 0x80, 0x08}).end().build(); },
         "out of range"},
        {"string length 2^31-1 beyond the data",
         [] { return rootWith().u8(6).i32(3).raw({0xff, 0xff, 0xff, 0xff, 0x07}).raw({'a', 'b'}).end().build(); },
         "cut short"},
        {"length prefix over five bytes",
         [] { return rootWith().u8(6).i32(3).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).end().build(); }, "five bytes"},
        {"member count 2^31-1",
         [] { return StreamBuilder().header().library(2).u8(5).i32(1).str("R").i32(0x7fffffff).end().build(); },
         "member count"},
        {"primitive array length -2^31",
         [] { return StreamBuilder().header().u8(15).i32(1).i32(INT32_MIN).u8(8).end().build(); }, "array length"},
        {"primitive array longer than the data",
         [] { return StreamBuilder().header().u8(15).i32(1).i32(1000000000).u8(8).i32(1).end().build(); },
         "more than the"},
        {"object array length -1", [] { return StreamBuilder().header().u8(16).i32(1).i32(-1).end().build(); },
         "negative array length"},
        {"array rank 0", [] { return StreamBuilder().header().u8(7).i32(1).u8(0).i32(0).end().build(); }, "rank 0"},
        {"array rank 2^31-1",
         [] { return StreamBuilder().header().u8(7).i32(1).u8(2).i32(0x7fffffff).end().build(); }, "rank"},
        {"array of 2^32 elements",
         [] { return StreamBuilder().header().u8(7).i32(1).u8(2).i32(2).i32(65536).i32(65536).u8(0).u8(1).end().build(); },
         "2^31-1"},
        {"array bounds past 2^31",
         [] {
             // One dimension of length 2 with lower bound 2^31-1: length and bound are each valid,
             // but the second element would have index 2^31, which does not fit an Int32.
             return StreamBuilder().header().u8(7).i32(1).u8(3).i32(1).i32(2).i32(0x7fffffff).u8(0).u8(8).i32(1).i32(2)
                 .end().build();
         },
         "bounds"},
        {"unknown array shape", [] { return StreamBuilder().header().u8(7).i32(1).u8(9).i32(1).i32(0).end().build(); },
         "shape 9"},
        {"reference to a missing id", [] { return rootWith().ref(99).end().build(); }, "object 99, which the stream never"},
        {"reference to id 0", [] { return rootWith().ref(0).end().build(); }, "id 0"},
        {"reference cycle",
         [] { return rootWith().ref(5).objectClass(5, "N", {"next"}, 2).ref(1).end().build(); }, "cycle"},
        {"self reference", [] { return rootWith().ref(1).end().build(); }, "cycle"},
        {"object id defined twice",
         [] { return rootWith().ref(5).u8(6).i32(5).str("a").u8(6).i32(5).str("b").end().build(); }, "defined twice"},
        {"ClassWithId of unknown metadata", [] { return rootWith().u8(1).i32(5).i32(77).end().build(); },
         "metadata 77"},
        {"class of an undeclared library",
         [] { return StreamBuilder().header().intClass(1, "R", {"n"}, 9).i32(1).end().build(); }, "library id 9"},
        {"library declared twice", [] { return StreamBuilder().header().library(2).library(2).end().build(); },
         "declared twice"},
        {"unknown member type",
         [] { return StreamBuilder().header().library(2).u8(5).i32(1).str("R").i32(1).str("m").u8(9).end().build(); },
         "unknown member type 9"},
        {"primitive type 4",
         [] {
             // The member type byte 0 announces a primitive, so the byte after it is read as the
             // primitive type, and 4 is a gap in the format's numbering.
             return StreamBuilder().header().library(2).u8(5).i32(1).str("R").i32(1).str("m").u8(0).u8(4).end().build();
         },
         "primitive type 4"},
        {"primitive type String in a primitive slot",
         [] {
             // 18 is a number the format does define, so the reader has to reject it for this slot
             // and not just as an unknown value.
             return StreamBuilder().header().library(2).u8(5).i32(1).str("R").i32(1).str("m").u8(0).u8(18).end().build();
         },
         "primitive type 18"},
        {"null run in a member slot", [] { return rootWith().u8(13).u8(2).end().build(); }, "member slot"},
        {"null run past the array end",
         [] { return StreamBuilder().header().u8(16).i32(1).i32(3).u8(13).u8(4).end().build(); }, "passes the end"},
        {"null run of 2^31-1 in a short array",
         [] { return StreamBuilder().header().u8(16).i32(1).i32(3).u8(14).i32(0x7fffffff).end().build(); },
         "passes the end"},
        {"null run of zero", [] { return StreamBuilder().header().u8(16).i32(1).i32(3).u8(13).u8(0).end().build(); },
         "null run of 0"},
        {"bad UTF-8 character",
         [] {
             // 0xc3 opens a two-byte character, but 0x41 is not a continuation byte, which would
             // have to lie between 0x80 and 0xbf.
             return StreamBuilder().header().library(2).u8(5).i32(1).str("R").i32(1).str("c").u8(0).u8(3).i32(2)
                 .u8(0xc3).u8(0x41).end().build();
         },
         "UTF-8"},
        {"objects nested 100 deep",
         [] {
             // Each object stands in the "next" slot of the one before, so all 100 are open at
             // once. The null fills the innermost slot and end() closes the stream, which leaves
             // the depth as the only thing to refuse.
             StreamBuilder s;
             s.header(1).library(2);
             for (int i = 1; i <= 100; ++i) s.objectClass(i, "N", {"next"}, 2);
             s.u8(10);
             return s.end().build();
         },
         "nested deeper"},
        {"bytes after MessageEnd", [] { return rootWith().u8(10).end().raw({0, 0}).build(); }, "follow the MessageEnd"},
        {"root id never defined", [] { return StreamBuilder().header(7).library(2).objectClass(1, "R", {}, 2).end().build(); },
         "root object 7"},
    };
    return table;
}

TEST(NrbfDamage, EveryCaseEndsInANamedError) {
    // Guards against a table that has lost its cases, since the loop would then pass without
    // checking much.
    ASSERT_GE(cases().size(), 20u);
    for (const DamageCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string error = errorOf(c.bytes());
        EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
    }
}

const char* const kReferenceFiles[] = {"progress-default.dat", "progress-played.dat", "settings-default.dat",
                                       "settings-custom.dat"};

TEST(NrbfDamage, EveryTruncationOfTheReferenceFilesIsAnError) {
    for (const char* name : kReferenceFiles) {
        SCOPED_TRACE(name);
        const auto bytes = test::saveFixtureBytes(name);
        // The loop below would prove nothing on an empty or tiny file.
        ASSERT_GT(bytes.size(), 100u);
        // The whole file has to be readable first; otherwise the throws below could come from
        // something other than the cut.
        EXPECT_NO_THROW(NrbfReader::Read(bytes));
        // Runs from the empty prefix to the one that lacks just the last byte. The full length is
        // left out because it is valid.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            // The prefix gets a vector of its own, so the reader is given n as the size and not
            // the length of the full file.
            const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(NrbfReader::Read(cut), NrbfError) << "cut at " << n;
        }
    }
}

TEST(NrbfDamage, EverySingleByteCorruptionIsReadOrRefused) {
    // Any other exception type (a bad allocation, an out-of-range access) or a
    // crash fails the test.
    for (const char* name : kReferenceFiles) {
        SCOPED_TRACE(name);
        const auto bytes = test::saveFixtureBytes(name);
        std::size_t refused = 0;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // Three fixed values, then the lowest and the highest bit flipped. A byte 0x01 becomes
            // 00, ff, 7f, 00 and 81; the repeated 00 is read and counted twice.
            for (std::uint8_t v : {std::uint8_t(0x00), std::uint8_t(0xff), std::uint8_t(0x7f),
                                   std::uint8_t(bytes[at] ^ 0x01), std::uint8_t(bytes[at] ^ 0x80)}) {
                // At most one of the fixed values can equal the byte, and a flipped bit always
                // changes it, so four or five streams are tried for each byte.
                if (v == bytes[at]) continue;
                // Starts from the intact bytes each time, so exactly one byte is wrong.
                auto copy = bytes;
                copy[at] = v;
                try {
                    // Success is a valid outcome here: a changed letter in a text or digit in a
                    // number can still leave a well-formed stream. The result is dropped because
                    // only the kind of exit matters.
                    NrbfReader::Read(copy);
                } catch (const NrbfError&) {
                    ++refused;
                }
            }
        }
        // The bound asks for more than one refusal per byte on average. For a file of 1000 bytes
        // that is over 1000 refusals out of 4000 to 5000 streams, so a reader that accepts nearly
        // everything fails even though it never crashes.
        EXPECT_GT(refused, bytes.size()) << "most corruptions must be caught";
    }
}

}  // namespace
}  // namespace nova
