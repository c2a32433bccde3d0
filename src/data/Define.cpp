/*
 * Loads the server's contents into the shared record and looks up display names by code; the one
 * field list is expanded here twice, for the field count and for the reads, so the two cannot
 * drift apart.
 */
#include "data/Define.h"

#include "data/DefineFieldReader.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace {

// Each listed field expands to "+1", so the initializer is a sum worked out at compile time.
constexpr int kFieldCount = 0
#define VELMORA_DEFINE_FIELD(type, read, key) +1
#include "data/define/DefineFields.inc"
#undef VELMORA_DEFINE_FIELD
    ;
static_assert(kFieldCount == 621, "the server defines 621 fields");

// The codes are run-time data, so the table is built anew on each call.
template <typename Key> std::string nameOf(std::initializer_list<std::pair<Key, const std::string*>> pairs, Key id)
{
    std::map<Key, std::string> names;
    for (const auto& [code, name] : pairs) {
        // When two codes are equal, the pair inserted first stays.
        names.emplace(code, *name);
    }
    const auto found = names.find(id);
    return found == names.end() ? std::string() : found->second;
}

} // namespace

void DefineUtil::setDefineContents(const VariantMap& contents)
{
    DefineFieldReader reader("general", contents);
    Define& define = _define;
// "how" is pasted onto "read" to pick the reader's method, and "#key" passes the field's own name
// as the key to look up.
#define VELMORA_DEFINE_FIELD(type, how, key) reader.read##how(#key, define.key);
#include "data/define/DefineFields.inc"
#undef VELMORA_DEFINE_FIELD
    reader.finish();
}

std::string Define::getAttrNameFromId(unsigned char id) const
{
    using Code = unsigned char;
    return nameOf<Code>(
        {
            { DEF_ATTR_NONE, &DEF_NAME_ATTR_NONE },
            { DEF_ATTR_FIRE, &DEF_NAME_ATTR_FIRE },
            { DEF_ATTR_WATER, &DEF_NAME_ATTR_WATER },
            { DEF_ATTR_WOOD, &DEF_NAME_ATTR_WOOD },
            { DEF_ATTR_DARK, &DEF_NAME_ATTR_DARK },
            { DEF_ATTR_SHINE, &DEF_NAME_ATTR_SHINE },
        },
        id);
}

std::string Define::getGuardianTribeNameFromId(unsigned char id) const
{
    using Code = signed char;
    // Both sides are narrowed alike: id 255 becomes -1 and matches a tribe code stored as -1 or
    // 255.
    return nameOf<Code>(
        {
            { static_cast<Code>(DEF_GUARDIAN_TRIBE_HUMAN), &DEF_NAME_GUARDIAN_TRIBE_HUMAN },
            { static_cast<Code>(DEF_GUARDIAN_TRIBE_BIRD), &DEF_NAME_GUARDIAN_TRIBE_BIRD },
            { static_cast<Code>(DEF_GUARDIAN_TRIBE_FLOAT), &DEF_NAME_GUARDIAN_TRIBE_FLOAT },
            { static_cast<Code>(DEF_GUARDIAN_TRIBE_DOG), &DEF_NAME_GUARDIAN_TRIBE_DOG },
        },
        static_cast<Code>(id));
}
