/*
 * Passes the fields of a server answer to callbacks registered by field name, held in two separate
 * static maps. Handlers receive the whole holder, and apply stops at the first one that returns
 * true. Writers receive one field's value, and write goes through its whole list and counts those
 * that ran, with run deciding whether a value's shape suits its writer. readCount uses neither map
 * and turns a loosely typed number into a 32-bit count.
 */
#include "core/AnswerFieldRegistry.h"

#include "core/ServerResponse.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace {

std::map<std::string, AnswerFieldRegistry::Handler, std::less<>>& handlers()
{
    // Built on first use, so registration during static initialisation finds it ready. The
    // transparent std::less<> lets a string_view be looked up without building a string.
    static std::map<std::string, AnswerFieldRegistry::Handler, std::less<>> instance;
    return instance;
}

bool isDeclared(std::string_view field)
{
    const auto listed
        = [field](const auto& fields) { return std::find(fields.begin(), fields.end(), field) != fields.end(); };
    return listed(AnswerFieldRegistry::kAnswerFields) || listed(AnswerFieldRegistry::kAppliUpdateFields);
}

// A map writer and the shape it takes, or a value writer (carried unused).
struct WriterEntry {
    AnswerFieldRegistry::MapWriter map;
    AnswerFieldRegistry::ValueWriter value;
    AnswerFieldRegistry::Carried carried = AnswerFieldRegistry::Carried::Map;
};

std::map<std::string, WriterEntry, std::less<>>& writers()
{
    static std::map<std::string, WriterEntry, std::less<>> instance;
    return instance;
}

void setEntry(std::string_view field, WriterEntry entry)
{
    // An entry with neither function removes the field, which is how a null writer unregisters.
    // Otherwise the new entry replaces the old one whole, so a field has either a map writer or a
    // value writer.
    if (entry.map || entry.value) {
        writers()[std::string(field)] = std::move(entry);
    } else if (const auto found = writers().find(field); found != writers().end()) {
        writers().erase(found);
    }
}

// Runs the entry when the value has its shape; true when it ran.
bool run(const WriterEntry& entry, const Variant& value, const AnswerFieldRegistry::Field& field,
    const AnswerFieldRegistry::Context& context)
{
    using Carried = AnswerFieldRegistry::Carried;
    const bool emptyList = value.isVector() && value.getVector().empty();
    // Tested first, so filledOnly wins over absentAsEmpty for an empty map or list. A null is not
    // caught here and can still be written as an empty map below.
    if (field.filledOnly && ((value.isMap() && value.getMap().empty()) || emptyList))
        return false;
    // The server's JSON encoder sends an empty collection as [] and a missing
    // one as null: for a list the answer is the whole truth of, both are the
    // empty map they stand for.
    if (field.absentAsEmpty && !entry.value && (emptyList || value.isNone())) {
        entry.map(VariantMap {}, context);
        return true;
    }
    // A value writer gets any shape, null included, and has to check it itself.
    if (entry.value) {
        entry.value(value, context);
        return true;
    }
    if (value.isMap()) {
        entry.map(value.getMap(), context);
        return true;
    }
    // Whole accepts whatever shape is left, MapOrList only a list; a string under MapOrList falls
    // through and is not written.
    if (entry.carried == Carried::Whole || (entry.carried == Carried::MapOrList && value.isVector())) {
        entry.map(ServerResponse::getMap(value), context);
        return true;
    }
    return false;
}

} // namespace

// Undeclared names are refused with false. An empty handler removes the entry, and the answer is
// true even when there was none.
bool AnswerFieldRegistry::setHandler(std::string_view field, Handler handler)
{
    if (!isDeclared(field)) {
        return false;
    }
    if (handler) {
        handlers()[std::string(field)] = std::move(handler);
    } else if (const auto found = handlers().find(field); found != handlers().end()) {
        handlers().erase(found);
    }
    return true;
}

bool AnswerFieldRegistry::hasHandler(std::string_view field)
{
    return handlers().find(field) != handlers().end();
}

bool AnswerFieldRegistry::apply(std::span<const std::string_view> fields, const VariantMap& holder)
{
    // The order of the fields is their priority: a handler that returns false lets the later ones
    // try.
    for (const std::string_view field : fields) {
        if (!holder.contains(field)) {
            continue;
        }
        const auto found = handlers().find(field);
        if (found == handlers().end()) {
            continue;
        }
        // A copy: a handler may replace its own entry.
        const Handler handler = found->second;
        if (handler(holder)) {
            return true;
        }
    }
    return false;
}

void AnswerFieldRegistry::setWriter(std::string_view field, MapWriter writer, Carried carried)
{
    setEntry(field, WriterEntry { std::move(writer), nullptr, carried });
}

void AnswerFieldRegistry::setSectionWriter(std::string_view field, SectionWriter writer, Carried carried)
{
    setWriter(field,
        writer ? MapWriter([writer](const VariantMap& section, const Context&) { writer(section); }) : nullptr,
        carried);
}

void AnswerFieldRegistry::setValueWriter(std::string_view field, ValueWriter writer)
{
    setEntry(field, WriterEntry { nullptr, std::move(writer), Carried::Map });
}

bool AnswerFieldRegistry::hasWriter(std::string_view field)
{
    return writers().find(field) != writers().end();
}

std::size_t AnswerFieldRegistry::write(std::span<const Field> fields, const VariantMap& answer, const Context& context)
{
    std::size_t written = 0;
    for (const Field& field : fields) {
        const auto value = answer.find(field.name);
        if (value == answer.end() && !field.absentAsEmpty)
            continue;
        const auto found = writers().find(field.writerName());
        if (found == writers().end())
            continue;
        // A copy: a writer may replace its own entry.
        const WriterEntry entry = found->second;
        // A missing field is passed on as an empty map rather than null, so filledOnly can still
        // reject it.
        const Variant empty = value == answer.end() ? Variant(VariantMap {}) : Variant();
        if (run(entry, value == answer.end() ? empty : value->second, field, context))
            ++written;
    }
    return written;
}

// Leaves count untouched when it returns false.
bool AnswerFieldRegistry::readCount(const Variant& value, std::uint32_t& count)
{
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    if (value.isString()) {
        const std::string& text = value.getString();
        // The digit test keeps out the signs and spaces strtoull would accept. Ten digits are the
        // length of 4294967295 and cannot overflow 64 bits, so 4294967296 gets this far and fails
        // the range test below.
        if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
        if (number > std::numeric_limits<std::uint32_t>::max())
            return false;
        count = static_cast<std::uint32_t>(number);
        return true;
    }
    if (!value.isInt() && !value.isDouble())
        return false;
    const double number = value.isInt() ? value.getInt() : value.getDouble();
    // Written as a negated range so that NaN, which fails every comparison, is refused too. 3.0
    // passes as 3 and 3.5 fails the floor test.
    if (!(number >= 0 && number <= kMax) || std::floor(number) != number)
        return false;
    count = static_cast<std::uint32_t>(number);
    return true;
}
