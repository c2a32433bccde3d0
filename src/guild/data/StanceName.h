#pragma once

// The labels of the stances guilds and players describe themselves by
// (Type), their picker lists and the icons of the kinds. Every value is
// compared with the current constant record at the moment of the call.
//
// Threads: main thread only.

#include <cstdint>
#include <string>
#include <vector>

class StanceName final {
public:
    enum Type : std::uint8_t {
        Invite = 0, // a flag: any value but 0 wishes to be invited
        Battle = 1,
        Chat = 2,
        Equipment = 3, // the favoured facility
        Recruitment = 4, // what a guild asks of new members
        LoginTime = 5, // usual login hours
    };

    // "" for a value that matches no constant of the kind, and for a kind
    // outside 0 to 5.
    static std::string getName(std::uint8_t kind, std::uint8_t value);
    static std::string getInviteName(std::uint8_t value);
    static std::string getBattleName(std::uint8_t value);
    static std::string getChatName(std::uint8_t value);
    static std::string getEquipmentName(std::uint8_t value);
    static std::string getRecruitmentName(std::uint8_t value);
    static std::string getLoginTimeName(std::uint8_t value);

    // The labels of a kind in their fixed order, the none label first unless
    // withoutNone; empty for kind 0 and kinds outside 1 to 5.
    static std::vector<std::string> getNameData(std::uint8_t kind, bool withoutNone);
    static std::vector<std::string> getBattleNameData(bool withoutNone);
    static std::vector<std::string> getChatNameData(bool withoutNone);
    static std::vector<std::string> getEquipmentNameData(bool withoutNone);
    static std::vector<std::string> getRecruitmentNameData(bool withoutNone);
    static std::vector<std::string> getLoginTimeNameData(bool withoutNone);

    // The kind's icon; "" for kinds 0, 5 and others.
    static std::string getIconPath(std::uint8_t kind);

private:
    StanceName() = delete;
};
