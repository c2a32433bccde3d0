/*
 * Routes each record by its name: listed names become JSON rows in the database, the rest become
 * property-list files. Every public operation except fullPath() makes that choice first, through
 * isDatabaseName(). Maps bound for a file are converted to the engine's value types and back,
 * outside the file lock; maps bound for a row are first checked for content that JSON would not
 * give back. Failures show only as false or an empty map, so a reader cannot tell a failed read
 * from an empty record.
 */
#include "data/ValueMapStore.h"

#include "core/File.h"
#include "core/RapidJsonEx.h"
#include "data/Database.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Value.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>

namespace {

// --- VariantMap <-> engine::ValueMap, for the property-list files ---

// One level deeper than the plist form takes, so that a tree too deep for
// it fails in the writer, not here.
constexpr int kMaxConvertDepth = engine::plist::kMaxDepth + 1;

std::optional<engine::Value> toEngineValue(const Variant& value, int depth);

// The depth is the level of this map, and its entries sit one level lower. One entry that fails
// makes the whole map fail, so a record is never written in part.
std::optional<engine::ValueMap> toEngineMap(const VariantMap& map, int depth)
{
    engine::ValueMap out;
    for (const auto& [key, entry] : map) {
        auto converted = toEngineValue(entry, depth + 1);
        if (!converted) {
            return std::nullopt;
        }
        out.insert_or_assign(key, std::move(*converted));
    }
    return out;
}

// An empty optional means failure, while a null Value is the valid form of None; callers must keep
// the two apart.
std::optional<engine::Value> toEngineValue(const Variant& value, int depth)
{
    // The record's own map is level 1 and its plain entries level 2. This limit also bounds the
    // recursion on deeply nested input.
    if (depth > kMaxConvertDepth) {
        return std::nullopt;
    }
    switch (value.getType()) {
    case Variant::Type::None:
        return engine::Value();
    case Variant::Type::Byte:
        return engine::Value(static_cast<unsigned char>(value.getByte()));
    case Variant::Type::Integer:
        return engine::Value(static_cast<int>(value.getInt()));
    case Variant::Type::Float:
        return engine::Value(value.getFloat());
    case Variant::Type::Double:
        return engine::Value(value.getDouble());
    case Variant::Type::Boolean:
        return engine::Value(value.getBool());
    case Variant::Type::String:
        return engine::Value(value.getString());
    case Variant::Type::Vector: {
        engine::ValueVector out;
        out.reserve(value.getVector().size());
        for (const Variant& entry : value.getVector()) {
            auto converted = toEngineValue(entry, depth + 1);
            if (!converted) {
                return std::nullopt;
            }
            out.push_back(std::move(*converted));
        }
        return engine::Value(std::move(out));
    }
    case Variant::Type::Map: {
        // Passes its own depth, not depth + 1, because toEngineMap() adds the level for the
        // entries. A nested map thus costs one level, just as a vector does.
        auto out = toEngineMap(value.getMap(), depth);
        if (!out) {
            return std::nullopt;
        }
        return engine::Value(std::move(*out));
    }
    case Variant::Type::IntKeyMap: {
        engine::ValueMapIntKey out;
        for (const auto& [key, entry] : value.getIntKeyMap()) {
            auto converted = toEngineValue(entry, depth + 1);
            if (!converted) {
                return std::nullopt;
            }
            out.insert_or_assign(static_cast<int>(key), std::move(*converted));
        }
        return engine::Value(std::move(out));
    }
    }
    // Reached only by a type without a case above; the write is then refused, not stored with a
    // gap.
    return std::nullopt;
}

Variant toVariant(const engine::Value& value);

// Calls toVariant() for each entry, which comes back here for nested maps. Neither function counts
// levels; they rely on the limit the reader keeps.
VariantMap toVariantMap(const engine::ValueMap& map)
{
    VariantMap out;
    out.reserve(map.size());
    for (const auto& [key, entry] : map) {
        out.insert_or_assign(key, toVariant(entry));
    }
    return out;
}

// The plist reader keeps its trees within plist::kMaxDepth levels.
Variant toVariant(const engine::Value& value)
{
    switch (value.getType()) {
    case engine::Value::Type::Null:
        return Variant();
    case engine::Value::Type::Byte:
        return Variant(static_cast<std::uint8_t>(value.asByte()));
    case engine::Value::Type::Int:
        return Variant(static_cast<std::int32_t>(value.asInt()));
    case engine::Value::Type::Float:
        return Variant(value.asFloat());
    case engine::Value::Type::Double:
        return Variant(value.asDouble());
    case engine::Value::Type::Bool:
        return Variant(value.asBool());
    case engine::Value::Type::String:
        return Variant(value.asString());
    case engine::Value::Type::Vector: {
        VariantVector out;
        out.reserve(value.asValueVector().size());
        for (const engine::Value& entry : value.asValueVector()) {
            out.push_back(toVariant(entry));
        }
        return Variant(std::move(out));
    }
    case engine::Value::Type::Map:
        return Variant(toVariantMap(value.asValueMap()));
    case engine::Value::Type::IntKeyMap: {
        IntKeyVariantMap out;
        for (const auto& [key, entry] : value.asIntKeyMap()) {
            out.insert_or_assign(static_cast<std::int32_t>(key), toVariant(entry));
        }
        return Variant(std::move(out));
    }
    }
    // A type without a case reads as a null Variant, so one odd entry does not cost the rest of
    // the record.
    return Variant();
}

// --- simple_table rows ---

bool hasNul(const std::string& text)
{
    return text.find('\0') != std::string::npos;
}

// Whether RapidJsonEx::parseJson gives back every text and entry of the
// tree: it cuts a text at its first NUL character and drops a member whose
// name is empty.
bool readsBackWhole(const Variant& value);

// Checks names as well as values at every level. A single empty name, even deep in the tree, makes
// writeRow() refuse the whole map.
bool readsBackWhole(const VariantMap& map)
{
    for (const auto& [key, entry] : map) {
        if (key.empty() || hasNul(key) || !readsBackWhole(entry)) {
            return false;
        }
    }
    return true;
}

bool readsBackWhole(const Variant& value)
{
    switch (value.getType()) {
    case Variant::Type::String:
        return !hasNul(value.getString());
    case Variant::Type::Map:
        return readsBackWhole(value.getMap());
    case Variant::Type::Vector:
        for (const Variant& entry : value.getVector()) {
            if (!readsBackWhole(entry)) {
                return false;
            }
        }
        return true;
    case Variant::Type::IntKeyMap:
        // Integer keys can be neither empty nor hold a NUL, so only the entries are checked.
        for (const auto& [key, entry] : value.getIntKeyMap()) {
            if (!readsBackWhole(entry)) {
                return false;
            }
        }
        return true;
    // Numbers, booleans and null carry no text that could be cut.
    default:
        return true;
    }
}

bool writeRow(const std::string& name, const VariantMap& map)
{
    Database* database = Database::getInstance();
    // Refused before any statement runs, so the row stored earlier stays as it was.
    if (database == nullptr || !readsBackWhole(map)) {
        return false;
    }
    // The replace takes effect only through a unique constraint on file_name; without one, each
    // write would add a row. json() raises an error on malformed text, so such text is not stored.
    return database->execQuery("insert or replace into simple_table (file_name, data) values (?, json(?))",
        { Variant(name), Variant(RapidJsonEx::createJson(map)) });
}

// A missing database, row or column, text that does not parse, and JSON whose top level is not an
// object all give an empty map.
VariantMap readRow(const std::string& name)
{
    Database* database = Database::getInstance();
    if (database == nullptr) {
        return VariantMap();
    }
    Database::Rows rows = database->selectQuery("select data from simple_table where file_name = ?", { Variant(name) });
    if (rows.empty()) {
        return VariantMap();
    }
    auto data = rows.front().find("data");
    if (data == rows.front().end() || !data->second.isString()) {
        return VariantMap();
    }
    Variant parsed;
    if (!RapidJsonEx::parseJson(data->second.getString(), parsed)) {
        return VariantMap();
    }
    VariantMap* map = parsed.getMapIf();
    // The map is moved out of the local parse result, which spares a copy of the tree.
    return map != nullptr ? std::move(*map) : VariantMap();
}

bool rowExists(const std::string& name)
{
    Database* database = Database::getInstance();
    if (database == nullptr) {
        return false;
    }
    // count(*) yields one row even when nothing matches, so the number decides, not the presence
    // of a row. The alias gives the column the name looked up below.
    Database::Rows rows
        = database->selectQuery("select count(*) as cnt from simple_table where file_name = ?", { Variant(name) });
    if (rows.empty()) {
        return false;
    }
    auto cnt = rows.front().find("cnt");
    return cnt != rows.front().end() && cnt->second.getInt() != 0;
}

bool dropRow(const std::string& name)
{
    Database* database = Database::getInstance();
    if (database == nullptr) {
        return false;
    }
    // A delete that matches no row still succeeds, so dropping an unknown name also gives true.
    return database->execQuery("delete from simple_table where file_name = ?", { Variant(name) });
}

// A NUL byte would cut the path short and reach another file.
bool usableFileName(const std::string& name)
{
    return !hasNul(name);
}

bool pathExists(const std::string& path)
{
    std::error_code error;
    // Looks at the link itself, so a link whose target is gone still counts as present. The error
    // code overload reports failures without throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

bool ValueMapStore::isDatabaseName(std::string_view name)
{
    // Built once, on the first call, and initialised thread-safely by the language. The views
    // point at string literals, so they stay valid for the whole run. Case and any folder prefix
    // count: "qda.plist" is not "QDa.plist" and goes to a file.
    static const std::unordered_set<std::string_view> names(kMapSipleTableFile.begin(), kMapSipleTableFile.end());
    return names.contains(name);
}

std::string ValueMapStore::fullPath(const std::string& name, bool inSysFiles)
{
    // No separator is added after the writable path, so that path has to end with one. With the
    // flag, "A.plist" becomes the writable path followed by "sysFiles/A.plist".
    return engine::FileUtils::getInstance()->getWritablePath() + (inSysFiles ? kSysFilesDir : "") + name;
}

bool ValueMapStore::writeValueMap(const std::string& name, const VariantMap& map, bool inSysFiles)
{
    if (isDatabaseName(name)) {
        return writeRow(name, map);
    }
    auto converted = toEngineMap(map, 1);
    // Both checks come before the file is opened, so a refused map leaves the earlier file
    // untouched.
    if (!converted || !usableFileName(name)) {
        return false;
    }
    const std::string path = fullPath(name, inSysFiles);
    std::lock_guard lock(File::_mtx);
    return engine::FileUtils::getInstance()->writeToFile(*converted, path);
}

VariantMap ValueMapStore::readValueMap(const std::string& name, bool inSysFiles)
{
    if (isDatabaseName(name)) {
        return readRow(name);
    }
    if (!usableFileName(name)) {
        return VariantMap();
    }
    const std::string path = fullPath(name, inSysFiles);
    engine::ValueMap map;
    {
        // One lock spans the existence test and the read, so no other holder of it can remove the
        // file in between. The block ends before the conversion, which needs no lock.
        std::lock_guard lock(File::_mtx);
        auto* files = engine::FileUtils::getInstance();
        if (!files->isFileExist(path)) {
            return VariantMap();
        }
        map = files->getValueMapFromFile(path);
    }
    return toVariantMap(map);
}

bool ValueMapStore::fileExists(const std::string& name, bool inSysFiles)
{
    if (isDatabaseName(name)) {
        return rowExists(name);
    }
    if (!usableFileName(name)) {
        return false;
    }
    std::lock_guard lock(File::_mtx);
    // True does not promise that readValueMap() finds anything: the name as given may be found
    // elsewhere, while the read goes to the full path only.
    return File::fileExistsLocal(name) || File::fileExistsCache(name, inSysFiles);
}

bool ValueMapStore::dropFile(const std::string& name, bool inSysFiles)
{
    if (isDatabaseName(name)) {
        return dropRow(name);
    }
    if (!usableFileName(name)) {
        return true; // no file has that name
    }
    const std::string path = fullPath(name, inSysFiles);
    std::lock_guard lock(File::_mtx);
    auto* files = engine::FileUtils::getInstance();
    files->removeFile(path);
    files->purgeCachedEntries();
    // Success is judged by what is on disk afterwards, so a file that was never there also gives
    // true.
    return !pathExists(path);
}
