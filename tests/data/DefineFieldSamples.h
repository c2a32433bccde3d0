#pragma once

// The generated-table round trip of the constant records: one sample value
// per field, distinct from its neighbours' and of the field's kind, sent under
// the field's key and read back through the record's reader.
//
// In a function body with a std::vector<support::DefineField<Record>> named
// `fields`:
//     #define VELMORA_DEFINE_FIELD(type, read, key) VELMORA_DEFINE_FIELD_SAMPLES_ENTRY(Record, type, read, key)
//     #include "data/define/RecordFields.inc"
//     #undef VELMORA_DEFINE_FIELD
// adds one entry per field in field order; expectDefineRoundTrip<Util> then
// checks the record before, after and without a fill.

#include "core/Variant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace support {

enum class DefineRead { Int, Float, FloatToDouble, FloatToUnsigned, TextToFloat, Text };

template <typename Record> struct DefineField {
    std::string key;
    Variant sent;
    // Whether the record's field holds the expected value / its default.
    std::function<bool(const Record&)> holdsSample;
    std::function<bool(const Record&)> holdsDefault;
    std::function<std::string(const Record&)> describe;
};

template <typename T> std::string describeValue(const T& value)
{
    std::ostringstream out;
    if constexpr (std::is_same_v<T, std::string>) {
        out << '"' << value << '"';
    } else if constexpr (std::is_integral_v<T>) {
        out << static_cast<long long>(value);
    } else {
        out << value;
    }
    return out.str();
}

// The value sent for field number index of type T read by `read`, and the
// value the field must then hold.
template <typename T> std::pair<Variant, T> defineSample(DefineRead read, int index, const std::string& key)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return { Variant("text of " + key), "text of " + key };
    } else if constexpr (std::is_same_v<T, float>) {
        if (read == DefineRead::TextToFloat) {
            return { Variant(std::to_string(index) + ".125"), static_cast<float>(index + 0.125) };
        }
        return { Variant(static_cast<float>(index + 0.25)), static_cast<float>(index + 0.25) };
    } else if constexpr (std::is_same_v<T, double>) {
        // Read as a float, then widened.
        return { Variant(index + 0.1), static_cast<double>(static_cast<float>(index + 0.1)) };
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        if (read == DefineRead::FloatToUnsigned) {
            return { Variant(index % 200 + 0.75), static_cast<std::uint8_t>(index % 200) };
        }
        return { Variant(1 + index % 255), static_cast<std::uint8_t>(1 + index % 255) };
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        return { Variant(256 + index * 7), static_cast<std::uint16_t>(256 + index * 7) };
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        const int value = (index % 2 == 0 ? 1 : -1) * (300 + index);
        return { Variant(value), static_cast<std::int16_t>(value) };
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        const std::int32_t value = 70000 + index * 1001;
        return { Variant(value), value };
    } else {
        static_assert(std::is_same_v<T, std::int64_t>);
        // Beyond 32 bits: the whole value is kept.
        const std::int64_t value = (std::int64_t { 1 } << 33) + index;
        return { Variant(value), value };
    }
}

template <typename Record, typename T, typename Get>
DefineField<Record> makeDefineField(const char* key, DefineRead read, int index, Get get)
{
    auto [sent, expected] = defineSample<T>(read, index, key);
    DefineField<Record> field;
    field.key = key;
    field.sent = std::move(sent);
    field.holdsSample = [get, expected](const Record& record) { return get(record) == expected; };
    field.holdsDefault = [get](const Record& record) { return get(record) == T {}; };
    field.describe = [get, expected](const Record& record) {
        return describeValue(get(record)) + " (expected " + describeValue(expected) + ")";
    };
    return field;
}

// Before any fill every field reads its default; a fill of every sample
// sets every field; a fill without keys sets every field back.
template <typename Util, typename Record> void expectDefineRoundTrip(const std::vector<DefineField<Record>>& fields)
{
    Util::delInstance();
    const Record before = Util::getDefine();
    VariantMap contents;
    for (const DefineField<Record>& field : fields) {
        EXPECT_TRUE(field.holdsDefault(before)) << field.key << " before the fill: " << field.describe(before);
        EXPECT_TRUE(contents.emplace(field.key, field.sent).second) << field.key << " twice";
    }

    Util::getInstance()->setDefineContents(contents);
    const Record filled = Util::getDefine();
    for (const DefineField<Record>& field : fields) {
        EXPECT_TRUE(field.holdsSample(filled)) << field.key << ": " << field.describe(filled);
    }

    Util::getInstance()->setDefineContents(VariantMap());
    const Record emptied = Util::getDefine();
    for (const DefineField<Record>& field : fields) {
        EXPECT_TRUE(field.holdsDefault(emptied)) << field.key << " after an empty fill: " << field.describe(emptied);
    }
    Util::delInstance();
}

} // namespace support

#define VELMORA_DEFINE_FIELD_SAMPLES_ENTRY(Record, type, read, key)                                                    \
    fields.push_back(support::makeDefineField<Record, type>(                                                           \
        #key, support::DefineRead::read, static_cast<int>(fields.size()), [](const Record& r) { return r.key; }));
