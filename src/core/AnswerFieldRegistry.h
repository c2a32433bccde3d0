#pragma once

// Where every answer's fields go. Two tables, both filled by the features at
// start-up (each installs what its records own, startup/), so that no
// request writes into another feature's store itself:
//
// - the handlers of the common update fields that any answer may carry,
//   applied by Connect in the client's order (kAnswerFields, then
//   kAppliUpdateFields under "appli_update_data");
// - the writers of the fields a request's answer carries: one writer per
//   field, whichever request receives it, applied in the order of the field
//   list the request declares. A writer runs only when the answer carries
//   its field in the shape it takes, so an absent or malformed section keeps
//   what the store holds.
//
// The holdings' fields, which core's range checks read too, are named here;
// every other field is named by the header of the store that owns it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

// A field of a request's list, by the answer's key:
// - filledOnly skips an empty map or list, for a request whose answer sends
//   one when it has nothing new;
// - writer names the writer when the key means another record in this
//   request than in others ("reward_data" is a battle's rewards in one
//   answer and a trade's in another); empty, the key's own;
// - absentAsEmpty hands the writer an empty map when the answer lacks the
//   key or sends it as [] or null, for a list the answer is the whole truth
//   of (its server leaves it out, or sends an empty array, when nothing is
//   in it).
struct AnswerListField {
    constexpr AnswerListField(std::string_view field, bool filled = false)
        : name(field)
        , filledOnly(filled)
    {
    }
    constexpr AnswerListField(const char* field, bool filled = false)
        : name(field)
        , filledOnly(filled)
    {
    }
    constexpr AnswerListField by(std::string_view writerName) const
    {
        AnswerListField field = *this;
        field.writer = writerName;
        return field;
    }
    constexpr AnswerListField orEmpty() const
    {
        AnswerListField field = *this;
        field.absentAsEmpty = true;
        return field;
    }
    constexpr std::string_view writerName() const { return writer.empty() ? name : writer; }

    std::string_view name;
    bool filledOnly;
    std::string_view writer {};
    bool absentAsEmpty = false;
};

class AnswerFieldRegistry final {
public:
    static constexpr std::string_view kAvatarData = "avatar_data";
    static constexpr std::string_view kUserEquipment = "user_equipment";
    static constexpr std::string_view kAvatarEquipData = "avatar_equip_data";
    static constexpr std::string_view kUserGuardian = "user_guardian";
    static constexpr std::string_view kUserItem = "user_item";

    // Gets the map that holds the field (the answer, or its
    // "appli_update_data"); true stops the fields after it.
    using Handler = std::function<bool(const VariantMap& holder)>;

    // The answer's fields in order. "dev_flg" before them and
    // "appli_update_data" after them are the client's own.
    static constexpr std::array<std::string_view, 5> kAnswerFields { "compel_dl_ver", "mission_clear_cnt",
        "login_bonus", "letter_inbox_unread_cnt", "present_cnt" };
    // The fields of "appli_update_data" in order.
    static constexpr std::array<std::string_view, 5> kAppliUpdateFields { "appli_update_equipment",
        "appli_update_guardian", "appli_update_avatar", "appli_update_chat", "appli_update_item" };

    using Field = AnswerListField;
    static constexpr Field filled(std::string_view field) { return Field(field, true); }

    // The holdings a grant's answer carries, in the order they land.
    static constexpr std::array<Field, 4> kHoldingFields { kUserEquipment, kUserGuardian, kAvatarData, kUserItem };

    // Replaces the field's handler; an empty one removes it. False, with
    // nothing installed, for a field not declared above.
    static bool setHandler(std::string_view field, Handler handler);
    static bool hasHandler(std::string_view field);

    // Runs, in the list's order, the handler of each field that the holder
    // carries; true when one of them stopped the rest.
    static bool apply(std::span<const std::string_view> fields, const VariantMap& holder);

    // What a writer may need beyond its section: whose records, and the
    // quest kind the answer's quest data belongs to.
    struct Context {
        std::uint32_t avatarId = 0;
        std::uint8_t questKind = 0;
    };
    // The shape a map writer takes its field in.
    enum class Carried : std::uint8_t {
        Map,
        MapOrList, // a list is keyed by its indexes in order
        // Anything the answer carries under the key, as ServerResponse::getMap
        // reads it: a map as is, a list keyed by its indexes, anything else
        // the empty map. For a list the answer is the whole of.
        Whole,
    };
    using MapWriter = std::function<void(const VariantMap& section, const Context& context)>;
    // For a field that is no map (a count, a rate, a date, a list): gets the
    // value as sent and reads it itself.
    using ValueWriter = std::function<void(const Variant& value, const Context& context)>;

    // Replaces the field's writer; an empty one removes it.
    static void setWriter(std::string_view field, MapWriter writer, Carried carried = Carried::Map);
    // A writer that needs its section only.
    using SectionWriter = void (*)(const VariantMap& section);
    static void setSectionWriter(std::string_view field, SectionWriter writer, Carried carried = Carried::Map);
    static void setValueWriter(std::string_view field, ValueWriter writer);
    static bool hasWriter(std::string_view field);

    // Runs, in the list's order, the writer of each field the answer carries
    // in its writer's shape; the number of writers run.
    static std::size_t write(std::span<const Field> fields, const VariantMap& answer, const Context& context);
    // A request's list written out at the call.
    static std::size_t write(std::initializer_list<Field> fields, const VariantMap& answer, const Context& context)
    {
        return write(std::span<const Field>(fields.begin(), fields.size()), answer, context);
    }

    // A count sent as a whole number of 32 bits, or as its decimal text.
    static bool readCount(const Variant& value, std::uint32_t& count);

private:
    AnswerFieldRegistry() = delete;
};
