/*
 * Maps stance values to labels, label lists and icon paths. One table per kind, built by rows from
 * the current constants, feeds both the name lookup and the picker lists, so the two share their
 * wording and order. Invite has no table and is answered in getName itself; the functions named
 * after a kind just fix that kind and pass the call on.
 */
#include "guild/data/StanceName.h"

#include "data/Define.h"

#include <utility>

namespace {

using Row = std::pair<std::uint8_t, const char*>;

// The kind's values in their fixed order, the none value first.
std::vector<Row> rows(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    switch (kind) {
    case StanceName::Battle:
        // The none row has to stay first in each kind, because getNameData drops it by position
        // and not by its value.
        return { { d.DEF_BATTLE_STANCE_NONE_ID, "設定しない" }, { d.DEF_BATTLE_STANCE_LAID_BACK_ID, "のんびり参加" },
            { d.DEF_BATTLE_STANCE_UNFLAGGING_ID, "こつこつ参加" }, { d.DEF_BATTLE_STANCE_FIRMLY_ID, "がっつり参加" } };
    case StanceName::Chat:
        return { { d.DEF_CHAT_STANCE_NONE_ID, "設定しない" }, { d.DEF_CHAT_STANCE_SILENCE_ID, "無言もOK" },
            { d.DEF_CHAT_STANCE_CHATTY_ID, "おしゃべり" }, { d.DEF_CHAT_STANCE_EARNEST_ID, "本気トーク" } };
    case StanceName::Equipment:
        return { { d.DEF_EQUIPMENT_STANCE_NONE_ID, "設定しない" }, { d.DEF_EQUIPMENT_STANCE_GYM_ID, "ジム重視" },
            { d.DEF_EQUIPMENT_STANCE_CAFE_ID, "食堂重視" }, { d.DEF_EQUIPMENT_STANCE_TRAINING_ID, "修行場重視" },
            { d.DEF_EQUIPMENT_STANCE_SPIRITUAL_ID, "ルモ力室重視" }, { d.DEF_EQUIPMENT_STANCE_BALANCE_ID, "バランスよく" } };
    case StanceName::Recruitment:
        return { { d.DEF_RECRUITMENT_STANCE_NONE_ID, "設定しない" }, { d.DEF_RECRUITMENT_STANCE_BEGINNER_ID, "初心者歓迎" },
            { d.DEF_RECRUITMENT_STANCE_INTERMEDIATE_ID, "中級者求む" },
            { d.DEF_RECRUITMENT_STANCE_VETERAN_ID, "ベテラン限定" } };
    case StanceName::LoginTime:
        // After the none and any-time rows come six four-hour spans, starting at 8:00 and running
        // past midnight to 8:00 again.
        return { { d.DEF_LOGIN_TIME_NONE, "設定しない" }, { d.DEF_LOGIN_TIME_ALL, "いつでも" },
            { d.DEF_LOGIN_TIME_8_12, "8:00〜12:00" }, { d.DEF_LOGIN_TIME_12_16, "12:00〜16:00" },
            { d.DEF_LOGIN_TIME_16_20, "16:00〜20:00" }, { d.DEF_LOGIN_TIME_20_0, "20:00〜0:00" },
            { d.DEF_LOGIN_TIME_0_4, "0:00〜4:00" }, { d.DEF_LOGIN_TIME_4_8, "4:00〜8:00" } };
    default:
        return {};
    }
}

} // namespace

std::string StanceName::getName(std::uint8_t kind, std::uint8_t value)
{
    // Invite must be handled before the table walk: rows has no case for it, and its rule is not
    // an equality, since 1 and 200 both read as a wish.
    if (kind == Invite)
        return value != 0 ? "希望する" : "希望しない";
    // The first equal constant wins. The vector from rows lives until the loop ends, and the label
    // is copied into the returned string.
    for (const auto& [constant, label] : rows(kind)) {
        if (constant == value)
            return label;
    }
    return "";
}

std::string StanceName::getInviteName(std::uint8_t value) { return getName(Invite, value); }
std::string StanceName::getBattleName(std::uint8_t value) { return getName(Battle, value); }
std::string StanceName::getChatName(std::uint8_t value) { return getName(Chat, value); }
std::string StanceName::getEquipmentName(std::uint8_t value) { return getName(Equipment, value); }
std::string StanceName::getRecruitmentName(std::uint8_t value) { return getName(Recruitment, value); }
std::string StanceName::getLoginTimeName(std::uint8_t value) { return getName(LoginTime, value); }

std::vector<std::string> StanceName::getNameData(std::uint8_t kind, bool withoutNone)
{
    std::vector<std::string> labels;
    const std::vector<Row> all = rows(kind);
    // Starting at 1 skips the none row: Battle has four rows and gives three labels, so position 0
    // of that list is row 1 of the table. For a kind without rows the loop does not run, whatever
    // the start.
    for (std::size_t at = withoutNone ? 1 : 0; at < all.size(); ++at)
        labels.emplace_back(all[at].second);
    return labels;
}

std::vector<std::string> StanceName::getBattleNameData(bool withoutNone) { return getNameData(Battle, withoutNone); }
std::vector<std::string> StanceName::getChatNameData(bool withoutNone) { return getNameData(Chat, withoutNone); }
std::vector<std::string> StanceName::getEquipmentNameData(bool withoutNone)
{
    return getNameData(Equipment, withoutNone);
}
std::vector<std::string> StanceName::getRecruitmentNameData(bool withoutNone)
{
    return getNameData(Recruitment, withoutNone);
}
std::vector<std::string> StanceName::getLoginTimeNameData(bool withoutNone)
{
    return getNameData(LoginTime, withoutNone);
}

std::string StanceName::getIconPath(std::uint8_t kind)
{
    // The file names use other words than the kinds in two cases: Equipment takes the Facility
    // picture and Recruitment the Skill one.
    switch (kind) {
    case Battle:
        return "Parts/Guild/GuildListStanceBattle.png";
    case Chat:
        return "Parts/Guild/GuildListStanceChat.png";
    case Equipment:
        return "Parts/Guild/GuildListStanceFacility.png";
    case Recruitment:
        return "Parts/Guild/GuildListStanceSkill.png";
    default:
        return "";
    }
}
