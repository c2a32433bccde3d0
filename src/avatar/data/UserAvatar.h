#pragma once

// The status records of an avatar: battle values, specialty, chat level,
// usual login time, birthday and comment (`UserAvatarStatusBase`); the own
// avatar's costs and currencies (`UserAvatarStatusOwn`); another player's
// last login and guild (`UserAvatarStatusOther`); and the own avatar model
// with experience, slots, limits and boost stock (`UserAvatar`). Codes are
// compared with the server's constants; a missing key reads 0 or empty.
//
// Threads: main thread only.

#include "avatar/data/UserAvatarBase.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UserAvatarStatusBase : public UserAvatarBase {
public:
    bool init(const VariantMap& map) override;

    std::int32_t getHp() const { return m_hp; }
    std::int32_t getSp() const { return m_sp; }
    std::int32_t getAtk() const { return m_atk; }
    std::int32_t getDef() const { return m_def; }
    std::int32_t getPatron() const { return m_patron; }
    std::uint8_t getSpecialty() const { return m_specialty; }
    std::uint8_t getChatLv() const { return m_chatLv; }
    std::uint8_t getUsualLoginTime() const { return m_usualLoginTime; }
    const std::string& getBirthDay() const { return m_birthday; }
    // Every "#n" of the server's text is a line break here.
    const std::string& getComment() const { return m_comment; }

    // hp + sp + atk + def.
    std::int64_t getTotalPower() const;

    // "男性", "女性" or empty.
    static std::string getSexName(std::uint8_t sexId);
    std::string getSexName() const { return getSexName(getSexId()); }
    // "近接", "射撃", "回復" or empty.
    static std::string getSpecialtyName(std::uint8_t specialty);
    std::string getSpecialtyName() const { return getSpecialtyName(m_specialty); }
    // The three weapon kinds of the record's specialty (a specialty that is
    // none of the three gets the healer's).
    std::vector<std::uint8_t> getSpecialityWeapons() const;
    static std::map<std::uint8_t, std::string> getUsualLoginTimeNameList();
    // "未設定" for a code not on the list.
    static std::string getUsualLoginTimeName(std::uint8_t code);
    std::string getUsualLoginTimeName() const { return getUsualLoginTimeName(m_usualLoginTime); }

protected:
    // The other forms of init stay reachable for the derived classes only.
    using UserAvatarBase::init;
    UserAvatarStatusBase() = default;

private:
    std::int32_t m_hp = 0;
    std::int32_t m_sp = 0;
    std::int32_t m_atk = 0;
    std::int32_t m_def = 0;
    std::int32_t m_patron = 0;
    std::uint8_t m_specialty = 0;
    std::uint8_t m_chatLv = 0;
    std::uint8_t m_usualLoginTime = 0;
    std::string m_birthday;
    std::string m_comment;
};

class UserAvatarStatusOwn : public UserAvatarStatusBase {
public:
    bool init(const VariantMap& map) override;

    std::uint32_t getMoney() const { return m_money; }
    std::uint32_t getFriendPoint() const { return m_friendPoint; }
    std::uint32_t getRecyclePoint() const { return m_recyclePoint; }
    std::uint32_t getPurchasePoint() const { return m_purchasePoint; }
    std::uint32_t getGivePoint() const { return m_givePoint; }
    std::int32_t getStatusPoint() const { return m_statusPoint; }
    std::int32_t getWeaponCost() const { return m_weaponCost; }
    std::int32_t getClothesCost() const { return m_clothesCost; }
    std::int32_t getAccessoryCost() const { return m_accessoryCost; }

    // The paid-currency balance: purchased + given points.
    std::uint64_t getPoint() const;

protected:
    // The other forms of init stay reachable for the derived classes only.
    using UserAvatarStatusBase::init;
    UserAvatarStatusOwn() = default;

private:
    std::uint32_t m_money = 0;
    std::uint32_t m_friendPoint = 0;
    std::uint32_t m_recyclePoint = 0;
    std::uint32_t m_purchasePoint = 0;
    std::uint32_t m_givePoint = 0;
    std::int32_t m_statusPoint = 0;
    std::int32_t m_weaponCost = 0;
    std::int32_t m_clothesCost = 0;
    std::int32_t m_accessoryCost = 0;
};

class UserAvatarStatusOther : public UserAvatarStatusBase {
public:
    static UserAvatarStatusOther* create(const VariantMap& map);

    bool init(const VariantMap& map) override;

    std::int32_t getLastLoginDate() const { return m_lastLogin; }
    const std::string& getGuildName() const { return m_guildName; }
    AvatarAppear* getAppear() const { return m_appear; }
    std::uint8_t getMainWeaponKind() const { return m_mainWeaponKind; }

    // "N分前", "N時間前", "N日前" or "365日以上", by the server clock.
    static std::string getLastLoginDateString(std::int32_t time);

    // The info panel ("Layouts/Avatar/AvatarInfo.csb", loaded and anchored
    // in the middle when no node is given) filled with this record: round
    // thumbnail, weapon kind icon, rank, last login, name, total power.
    // Nothing when the layout lacks its panel.
    engine::Node* createAvatarInfoView(engine::Node* layout) const;
    // The wider panel (AvatarInfo2) with the comment and the check flag.
    engine::Node* createAvatarInfoView2(bool checkFlg) const;
    std::string getLastLoginDateString() const { return getLastLoginDateString(m_lastLogin); }

protected:
    // The other forms of init stay reachable for the derived classes only.
    using UserAvatarStatusBase::init;
    // The friend records are other players' statuses too.
    UserAvatarStatusOther() = default;
    const char* getDumpKind() const override { return "UserAvatarStatusOther"; }

private:

    std::int32_t m_lastLogin = 0;
    std::string m_guildName;
    AvatarAppear* m_appear = nullptr;
    std::uint8_t m_mainWeaponKind = 0;
};

class UserAvatar final : public UserAvatarStatusOwn {
public:
    static UserAvatar* create(const VariantMap& map);
    // The model of the stored avatar data, shared: built again only once the
    // data changed (AvatarData::getAvatarDataVersion), and kept until then
    // and to the end of the frame after. Callers read it and never change
    // it; one that keeps it holds a RefPtr, never adopts it as a child (its
    // parent would be whichever screen took it last).
    static UserAvatar* createWithNowAvatar();
    // How many models createWithNowAvatar has built (for tests of the sharing).
    static std::size_t getNowAvatarBuildCount();

    bool init(const VariantMap& map) override;

    std::int32_t getExp() const { return m_exp; }
    std::int32_t getNextExp() const { return m_nextExp; }
    // The exp at which the current rank began.
    std::int32_t getNowRankExp() const { return m_nowRankExp; }
    std::uint8_t getWeaponSlot() const { return m_weaponSlot; }
    std::uint8_t getClothesSlot() const { return m_clothesSlot; }
    std::uint8_t getAccessorySlot() const { return m_accessorySlot; }
    std::uint16_t getEquipmentMax() const { return m_equipmentMax; }
    std::uint16_t getGuardianMax() const { return m_guardianMax; }
    std::uint8_t getFriendMax() const { return m_friendMax; }
    std::uint16_t getChatStampMax() const { return m_chatStampMax; }
    std::uint32_t getEmphaisFlg() const { return m_emphaisFlg; }
    std::uint8_t getBoostStock() const { return m_boostStock; }
    void setBoostStock(std::uint8_t stock) { m_boostStock = stock; }
    std::int32_t getBoostStockRecoverTime() const { return m_boostRecoverTime; }
    // The account-transfer password, as the server holds it.
    const std::string& getPass() const { return m_pass; }

protected:
    // The other forms of init stay reachable for the derived classes only.
    using UserAvatarStatusOwn::init;

private:
    UserAvatar() = default;
    const char* getDumpKind() const override { return "UserAvatar"; }

    std::int32_t m_exp = 0;
    std::int32_t m_nextExp = 0;
    std::int32_t m_nowRankExp = 0;
    std::uint8_t m_weaponSlot = 0;
    std::uint8_t m_clothesSlot = 0;
    std::uint8_t m_accessorySlot = 0;
    std::uint16_t m_equipmentMax = 0;
    std::uint16_t m_guardianMax = 0;
    std::uint8_t m_friendMax = 0;
    std::uint16_t m_chatStampMax = 0;
    std::uint32_t m_emphaisFlg = 0;
    std::uint8_t m_boostStock = 0;
    std::int32_t m_boostRecoverTime = 0;
    std::string m_pass;
};
