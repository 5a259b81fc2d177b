/*
 * Checks the storage layer through its own calls: byte encodings, the framed save file, the
 * takeover of older records from the preference store, single stored values, and the bug report
 * buffer. Tests that touch files or preferences create a TestDevice first, and its Restart stands
 * for the next launch over the same home folder. Counter is the small saveable object that carries
 * one number through the save and load paths. Logged errors gather in the device until TakeErrors
 * empties them, so an expected number of errors covers what happened since the last such call.
 */
#include <gmock/gmock.h>

#include "platform/core/base64.h"
#include "platform/core/fatal_end.h"
#include "platform/core/files.h"
#include "storage/array_util.h"
#include "storage/bug_reporter.h"
#include "storage/prefs_value.h"
#include "storage/save_manager.h"
#include "storage/serialize_util.h"
#include "support/device/old_record.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

using testing::SizeIs;

struct Counter : SaveManager::Listener {
    void read(BinaryReader& reader) override { count = reader.ReadInt32(); }
    void Save() const {
        SaveManager::Save("file", [this](BinaryWriter& writer) { writer.Write(count); }, "1");
    }
    // Asks for the older record "Old" of version "0.3" as well as the file of version "1". The
    // last callback writes the count back, so a value taken over from the old record lands in the
    // file.
    int Load() {
        SaveManager::LoadSupportOldData(
            "file", [this](BinaryReader& reader) { read(reader); }, *this, "Old", "0.3",
            [this](BinaryWriter& writer) { writer.Write(count); }, "1");
        return count;
    }

    std::string ToJson() const { return std::to_string(count); }
    void ReadJson(std::string_view text) { count = Text::ParseInt(text); }
    void ReadXml(const XmlRecord& xml) { xml.Read("count", count); }

    // Stays at -1 when a load delivers nothing, which tells a refused file from a stored count.
    int count = -1;
};

void SaveCount(int count) {
    Counter counter;
    counter.count = count;
    counter.Save();
}

TEST(Encodings, KeepTheirBytes) {
    const Bytes bytes = SerializeUtil::ToByteArray([](BinaryWriter& writer) {
        ArrayUtil::Write(writer, std::vector<std::string>{"ab", "c"});
        ArrayUtil::Write(writer, OrderedMap<std::string, int16_t>{{"z", -2}, {"a", 1}});
        writer.Write(std::string(200, 'x'));
    });
    // The list is its count in four bytes, lowest first, then each text after its length. The map
    // keeps the order of insertion, z before a, and -2 as int16_t is FE FF. The length 200 needs
    // two bytes of seven bits: 0xC8 holds 72 and the mark that more follows, then 1 * 128 makes
    // 200.
    const Bytes opening = {2, 0, 0, 0, 2, 'a', 'b', 1, 'c', 2, 0, 0, 0, 1, 'z', 0xFE, 0xFF, 1, 'a', 1, 0, 0xC8, 1};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end() - 200), opening);

    BinaryReader reader(bytes);
    EXPECT_EQ(ArrayUtil::ToString(ArrayUtil::ReadList<std::string>(reader)), "ab,c");
    EXPECT_EQ(ArrayUtil::ToString(ArrayUtil::ReadDic<std::string, int16_t>(reader)), "z=-2,a=1");
    EXPECT_EQ(reader.ReadString().size(), 200U);

    std::vector<bool> bits;
    // The value 4 takes three bits and packs into one byte. Reading it moves offset to 3, the end,
    // so even one further bit throws.
    SerializeUtil::AddToBools(bits, 3, 4);
    int offset = 0;
    EXPECT_EQ(SerializeUtil::PackBits(bits), Bytes{4});
    EXPECT_EQ(SerializeUtil::ReadBitArray(bits, 3, offset), 4);
    EXPECT_THROW(SerializeUtil::ReadBitArray(bits, 1, offset), std::out_of_range);
}

TEST(Encodings, BoundLengthsByWhatIsLeft) {
    const auto read = [](const Bytes& bytes) {
        BinaryReader reader(bytes);
        return ArrayUtil::ReadDic<std::string, bool>(reader).size();
    };
    // A count of -1 reads as an empty map.
    EXPECT_EQ(read({0xFF, 0xFF, 0xFF, 0xFF}), 0U);
    // The count is 2147483647 with two bytes left.
    EXPECT_ANY_THROW(read({0xFF, 0xFF, 0xFF, 0x7F, 0, 0})) << "a huge count";
    // Four bytes of seven set bits and then 7 make a text length of 2147483647, with one byte
    // left.
    EXPECT_ANY_THROW(read({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'})) << "a huge text";
    // Five length bytes in a row say that more follows, while 32 bits fit into five.
    EXPECT_ANY_THROW(read({1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 0})) << "an endless length";
    EXPECT_ANY_THROW(read({2, 0, 0, 0, 1, 'a', 0, 1, 'a', 1})) << "a repeated key";
}

TEST(SaveFile, IsFramedAndRefusesDamage) {
    TestDevice device;
    // The well-known check value of CRC-32, which pins the polynomial, the start value and the
    // final inversion.
    EXPECT_EQ(CRC32::Compute(AsBytes("123456789")), 0xCBF43926);
    SaveCount(7);
    const Bytes file = Files::Read(SaveManager::GetPath("file"));
    // The first four bytes are left out of the comparison. After four zeros come the version as a
    // text with its length, then the count 7 as four bytes, 14 bytes in all.
    EXPECT_EQ(Bytes(file.begin() + 4, file.end()), (Bytes{0, 0, 0, 0, 1, '1', 7, 0, 0, 0}));
    EXPECT_EQ(Counter().Load(), 7);

    for (size_t i = 0; i < file.size(); ++i) {
        Bytes changed = file;
        changed[i] ^= 1;
        // For each position, once the file with the lowest bit of that byte flipped and once only
        // the bytes before it, from an empty file up to one byte short.
        for (const ByteSpan damaged : {ByteSpan(changed), ByteSpan(file).first(i)}) {
            Files::Write(SaveManager::GetPath("file"), damaged);
            EXPECT_EQ(Counter().Load(), -1);
            EXPECT_THAT(device.TakeErrors(), SizeIs(1));
        }
    }
}

TEST(SaveFile, StaysWhenItsWriterFails) {
    const TestDevice device;
    SaveCount(7);
    // The failure reaches the caller, and the earlier file must still load.
    EXPECT_ANY_THROW(SaveManager::Save("file", [](BinaryWriter&) { throw std::runtime_error("no"); }, "1"));
    EXPECT_EQ(Counter().Load(), 7);
}

TEST(SaveFile, TakesOverOnlyASoundOlderRecord) {
    TestDevice device;
    const auto nine = [](BinaryWriter& writer) { writer.Write(9); };
    SaveCount(7);
    // A version other than the "0.3" that Load asks for leaves the file in force.
    StoreOldRecord("Old", "0.2", nine);
    EXPECT_EQ(Counter().Load(), 7);
    StoreOldRecord("Old", "0.3", nine);
    // The body is sound here, but its stored checksum no longer fits.
    Preferences::SetString("Old.crc", "1");
    EXPECT_EQ(Counter().Load(), 7);
    // The checksum fits this time, but the body has one byte where the reader wants the four of an
    // int. Of the three refusals so far only one may log an error.
    StoreOldRecord("Old", "0.3", [](BinaryWriter& writer) { writer.Write(true); });
    EXPECT_EQ(Counter().Load(), 7);
    EXPECT_THAT(device.TakeErrors(), SizeIs(1));

    StoreOldRecord("Old", "0.3", nine);
    EXPECT_EQ(Counter().Load(), 9);
    // The new run shows that the value 9 went into the save file and did not just stay in memory,
    // and that the old body is gone.
    device.Restart();
    EXPECT_FALSE(Preferences::HasKey("Old.body"));
    EXPECT_EQ(Counter().Load(), 9);
}

TEST(SaveFile, ReadsAnOlderXmlRecordOnceOrDropsIt) {
    TestDevice device;
    // In turn: unclosed tags, a foreign root, a count that is no number, a document type with an
    // entity, and a good record with a byte order mark, a namespace and spaces around the number.
    const struct {
        const char* xml;
        int count;
        size_t errors;
    } cases[] = {
        {"<Old><count>", -1, 1},
        {"<Other/>", -1, 1},
        {"<Old><count>many</count></Old>", -1, 1},
        {"<!DOCTYPE Old [<!ENTITY n '4'>]><Old><count>4</count></Old>", -1, 1},
        {"\xEF\xBB\xBF<?xml version='1.0'?><Old xmlns:a='b'><count> 4 </count></Old>", 4, 0},
    };
    for (const auto& [xml, count, errors] : cases) {
        Preferences::SetString("Old", Base64::Encode(AsBytes(xml)));
        Preferences::SetString("Old.version", "2");
        // Loads twice but expects the errors of one load: a bad record that was still there the
        // second time would log again.
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(SaveManager::LoadJsonSupportOldXml<Counter>("json", "Old", "2").count, count) << xml;
        }
        EXPECT_EQ(device.TakeErrors().size(), errors) << xml;
    }
}

TEST(PrefsValue, ReadsBackWhatItStored) {
    TestDevice device;
    const PrefsValueBool flag("flag", true);
    const PrefsValueString name("name", "", true);
    const PrefsValueDate date("date", DateTime::MinValue());
    EXPECT_TRUE(flag.value());
    // Neither 0 nor 1; it must read as false below, not as true and not as the default.
    Preferences::SetInt("flag", 2);
    name.SetValue("名前");
    // The fraction must be gone after reading back, as dates keep whole seconds.
    date.SetValue(DateTime(2026, 5, 6, 7, 8, 9).AddSeconds(0.9));
    // Deletes the saves, which must leave the preferences alone.
    SaveManager::DeleteAll();

    device.Restart();
    EXPECT_FALSE(flag.value());
    EXPECT_EQ(Preferences::GetString("name"), "5ZCN5YmN");
    EXPECT_EQ(name.value(), "名前");
    EXPECT_EQ(date.value(), DateTime(2026, 5, 6, 7, 8, 9));
}

struct Failing : Singleton<Failing> {
    void OnCreate() override {
        // Goes through instance() while the object is still being created, which must give this
        // object and not begin another.
        ++instance().creations;
        throw std::runtime_error("no");
    }
    int creations = 0;
};

TEST(Singleton, IsCreatedOnceARunEvenIfThatFails) {
    TestDevice device;
    for (int run = 0; run < 2; ++run, device.Restart()) {
        EXPECT_ANY_THROW(Failing::instance());
        // The second call must return the object whose creation failed; a new attempt would throw
        // again.
        EXPECT_EQ(Failing::instance().creations, 1);
    }
}

TEST(BugReporter, KeepsErrorsAcrossRunsUpToItsCap) {
    TestDevice device;
    BugReporter::instance().AddLog("x");
    Log::Warning("passing");
    Log::Error("lasting");
    device.Restart();
    BugReporter& reporter = BugReporter::instance();
    // The warning is not kept, and each entry is followed by the version line.
    EXPECT_EQ(reporter.logBuffer(), "Log:x\nver3.1.0\nError:lasting\nver3.1.0\n");
    // Takes away just the text that was sent, so an entry added meanwhile would stay.
    reporter.ClearSent("Log:x\nver3.1.0\n");
    EXPECT_EQ(reporter.logBuffer(), "Error:lasting\nver3.1.0\n");

    for (const size_t length : {1024, 1025}) {
        reporter.ClearBugReport();
        // The size of the literal counts its closing zero, which stands in for the newline after
        // the version: 14 units. With 1010 characters the buffer is exactly 1024 long and takes
        // one more entry; at 1025 it refuses. Each character is one UTF-16 unit but three bytes in
        // UTF-8, so a cap counted in bytes would fail here.
        reporter.AddLog(Text::FromCodePoints(std::u32string(length - std::size("Log:\nver3.1.0"), U'あ')));
        reporter.AddLog("more");
        EXPECT_EQ(Text::Utf16Length(reporter.logBuffer()) > length, length == 1024);
    }
}

TEST(BugReporter, TakesWhatEndedTheLastRunByItself) {
    TestDevice device;
    const std::filesystem::path record = FatalEnd::RecordIn(device.options.home);
    Files::WriteText(record,
                     "gorvex: ended by SIGSEGV, a bad memory address at 0x0, on thread gorvex\n"
                     "gorvex(+0x10)[0x5510]\n");
    // The program name at the front gives way to the "Error:" label, and the version line is
    // added.
    EXPECT_EQ(
        BugReporter::instance().logBuffer(),
        "Error:ended by SIGSEGV, a bad memory address at 0x0, on thread gorvex\ngorvex(+0x10)[0x5510]\nver3.1.0\n");
    EXPECT_FALSE(std::filesystem::exists(record)) << "taken once";
    const std::string taken = BugReporter::instance().logBuffer();
    device.Restart();
    EXPECT_EQ(BugReporter::instance().logBuffer(), taken) << "kept as the other errors are";
}

}  // namespace
}  // namespace gorvex::test
