/*
 * Builds avatar models from server maps, level by level: each init() runs its parent's first,
 * stops if that fails, then reads its own keys, with missing ones falling back to 0 or empty text.
 * The own avatar's model is shared through createWithNowAvatar(), which rebuilds it only when the
 * version counted by AvatarData has changed. Another player's model also carries an appearance and
 * can fill the info panel. Kinds and specialties are compared with the server's constants, fetched
 * at each call.
 */
#include "avatar/data/UserAvatar.h"

#include "avatar/AvatarInfo2.h"
#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarData.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "core/Str.h"
#include "data/Define.h"
#include "ui/Thum.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>

namespace {

std::int32_t readInt(const VariantMap& map, const char* key)
{
    return ServerResponse::getIVal(map, key, 0);
}

// A holding as its store keeps it: a negative stored count is none, never
// four billion (answers out of range are refused before they are stored).
std::uint32_t readHolding(const VariantMap& map, const char* key)
{
    return static_cast<std::uint32_t>(std::max(readInt(map, key), 0));
}

std::string readText(const VariantMap& map, const char* key)
{
    return ServerResponse::getString(map, key, std::string());
}

// Date-time text in Japan time to seconds.
std::int32_t readTime(const VariantMap& map, const char* key)
{
    return DateTime::toUnixTime(readText(map, key), DateTime::TimeDiff::Japan);
}

// The digits at the start of the text: "120abc" gives 120. Where the parse fails (empty text, a
// leading space or plus sign, a number beyond 32 bits) the value is left untouched, so the answer
// is 0.
std::int32_t leadingNumber(const std::string& text)
{
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "%d" of the count followed by the unit.
std::string formatCount(long count, const char* unit)
{
    return std::to_string(count) + unit;
}

} // namespace

bool UserAvatarStatusBase::init(const VariantMap& map)
{
    if (!UserAvatarBase::init(map))
        return false;
    m_hp = readInt(map, "hp");
    m_sp = readInt(map, "sp");
    m_atk = readInt(map, "atk");
    m_def = readInt(map, "def");
    m_patron = readInt(map, "patron");
    m_specialty = static_cast<std::uint8_t>(readInt(map, "specialty"));
    m_chatLv = static_cast<std::uint8_t>(readInt(map, "chat_lv"));
    m_usualLoginTime = static_cast<std::uint8_t>(readInt(map, "usual_login_time"));
    m_birthday = readText(map, "birthday");
    // "#n" stands for a line break in the comment: "Hi#nall" is shown on two lines.
    m_comment = Str::strReplace(readText(map, "comment"), "#n", "\n");
    return true;
}

// The first operand is widened, which makes the whole sum 64-bit: four values of 2000000000 give
// 8000000000 instead of overflowing.
std::int64_t UserAvatarStatusBase::getTotalPower() const
{
    return std::int64_t(m_hp) + m_sp + m_atk + m_def;
}

std::string UserAvatarStatusBase::getSexName(std::uint8_t sexId)
{
    // The ids are known only at run time, so they cannot be the labels of a switch. An id that
    // matches neither constant gives an empty text.
    const Define define = DefineUtil::getDefine();
    if (sexId == define.DEF_SEX_MALE)
        return "男性";
    if (sexId == define.DEF_SEX_FEMALE)
        return "女性";
    return std::string();
}

std::string UserAvatarStatusBase::getSpecialtyName(std::uint8_t specialty)
{
    const Define define = DefineUtil::getDefine();
    if (specialty == define.DEF_SPECIALTY_VANGUARD)
        return "近接";
    if (specialty == define.DEF_SPECIALTY_REARGUARD)
        return "射撃";
    if (specialty == define.DEF_SPECIALTY_HEAL)
        return "回復";
    return std::string();
}

std::vector<std::uint8_t> UserAvatarStatusBase::getSpecialityWeapons() const
{
    const Define define = DefineUtil::getDefine();
    if (m_specialty == define.DEF_SPECIALTY_VANGUARD)
        return { define.DEF_WEAPON_KIND_SWORD, define.DEF_WEAPON_KIND_SPEAR, define.DEF_WEAPON_KIND_AXE };
    if (m_specialty == define.DEF_SPECIALTY_REARGUARD)
        return { define.DEF_WEAPON_KIND_BOW, define.DEF_WEAPON_KIND_GUN, define.DEF_WEAPON_KIND_THROW };
    // Any specialty other than the first two ends here, an unset 0 matching neither included,
    // whereas getSpecialtyName() answers an empty text for an unknown one.
    return { define.DEF_WEAPON_KIND_CANE, define.DEF_WEAPON_KIND_MUSICAL, define.DEF_WEAPON_KIND_MEDICINE };
}

std::map<std::uint8_t, std::string> UserAvatarStatusBase::getUsualLoginTimeNameList()
{
    const Define define = DefineUtil::getDefine();
    // The map orders the entries by their code, so a caller walking it gets the order of the
    // server's constants and not the order written here.
    return {
        { define.DEF_LOGIN_TIME_ALL, "いつでも" },
        { define.DEF_LOGIN_TIME_8_12, "8:00〜12:00" },
        { define.DEF_LOGIN_TIME_12_16, "12:00〜16:00" },
        { define.DEF_LOGIN_TIME_16_20, "16:00〜20:00" },
        { define.DEF_LOGIN_TIME_20_0, "20:00〜0:00" },
        { define.DEF_LOGIN_TIME_0_4, "0:00〜4:00" },
        { define.DEF_LOGIN_TIME_4_8, "4:00〜8:00" },
    };
}

std::string UserAvatarStatusBase::getUsualLoginTimeName(std::uint8_t code)
{
    const auto names = getUsualLoginTimeNameList();
    const auto found = names.find(code);
    return found == names.end() ? std::string("未設定") : found->second;
}

bool UserAvatarStatusOwn::init(const VariantMap& map)
{
    if (!UserAvatarStatusBase::init(map))
        return false;
    m_money = readHolding(map, "money");
    m_friendPoint = readHolding(map, "friend_pt");
    m_recyclePoint = readHolding(map, "recycle_pt");
    m_purchasePoint = readHolding(map, "purchase_point");
    m_givePoint = readHolding(map, "give_point");
    // These are read as signed numbers without the floor of 0 that the holdings above get.
    m_statusPoint = readInt(map, "status_pt");
    m_weaponCost = readInt(map, "weapon_cost");
    m_clothesCost = readInt(map, "clothes_cost");
    m_accessoryCost = readInt(map, "acc_cost");
    return true;
}

std::uint64_t UserAvatarStatusOwn::getPoint() const
{
    // Widened before adding, since the sum of two 32-bit holdings may not fit in 32 bits.
    return std::uint64_t(m_purchasePoint) + m_givePoint;
}

UserAvatarStatusOther* UserAvatarStatusOther::create(const VariantMap& map)
{
    auto* record = new UserAvatarStatusOther();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool UserAvatarStatusOther::init(const VariantMap& map)
{
    if (!UserAvatarStatusBase::init(map))
        return false;
    m_lastLogin = readTime(map, "last_login_date");
    m_guildName = readText(map, "guild_name");
    m_appear = addAppear(this, map);
    m_mainWeaponKind = static_cast<std::uint8_t>(readInt(map, "main_weapon_kind"));
    return true;
}

std::string UserAvatarStatusOther::getLastLoginDateString(std::int32_t time)
{
    // Seconds since the login by the server's clock, not the phone's. The limits below are
    // exclusive and the divisions round down: 90000 seconds read as 1 day, exactly 86400 still as
    // 24 hours, and anything under a minute as 0 minutes.
    const long d = static_cast<long>(ServerTime::getInstance()->getNow()) - time;
    if (d > 31536000)
        return "365日以上";
    if (d > 86400)
        return formatCount(d / 86400, "日前");
    if (d > 3600)
        return formatCount(d / 3600, "時間前");
    return formatCount(d / 60, "分前");
}

UserAvatar* UserAvatar::create(const VariantMap& map)
{
    auto* record = new UserAvatar();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

namespace {

// The shared own model and the data version it was built from. The built flag is separate from the
// pointer because a build may yield no model; that result is kept too, and not tried again until
// the version changes.
struct NowAvatar {
    engine::RefPtr<UserAvatar> model;
    std::uint64_t version { 0 };
    bool built { false };
    std::size_t builds { 0 };
};

NowAvatar& nowAvatar()
{
    static NowAvatar kept;
    return kept;
}

} // namespace

// Every caller gets the same object until the version changes, so a change made through one
// pointer, such as the boost stock set by actAfterRecoveryNum(), is seen by all the others. A
// caller that needs it beyond the current frame must hold its own reference.
UserAvatar* UserAvatar::createWithNowAvatar()
{
    NowAvatar& kept = nowAvatar();
    // Taken before the data is read. If the file changes between the two, the model is filed under
    // the older version and the next call merely builds once more; the other order could keep a
    // stale model under the new version.
    const std::uint64_t version = AvatarData::getAvatarDataVersion();
    if (kept.built && kept.version == version)
        return kept.model.get();
    // Whoever was handed the last one keeps it until the frame ends, as
    // every model was kept before they were shared.
    if (kept.model) {
        // This has to come before the assignment below, which gives up the kept reference. The
        // extra retain is the one that the autorelease pool gives back later.
        kept.model->retain();
        kept.model->autorelease();
    }
    kept.model = create(AvatarData::readAvatarData());
    kept.version = version;
    kept.built = true;
    ++kept.builds;
    return kept.model.get();
}

// Counts builds, not calls: three calls with unchanged data raise it by one at most.
std::size_t UserAvatar::getNowAvatarBuildCount()
{
    return nowAvatar().builds;
}

bool UserAvatar::init(const VariantMap& map)
{
    if (!UserAvatarStatusOwn::init(map))
        return false;
    m_exp = readInt(map, "exp");
    // "next:rank start"; a text without ":" holds the next exp alone.
    const Str::StringList exp = Str::split(readText(map, "next_exp"), ":");
    // "1200:800" gives 1200 for the next rank and 800 for the start of this one; "1200" alone
    // gives 1200 and 0, and an empty text gives 0 for both.
    m_nextExp = exp.empty() ? 0 : leadingNumber(exp[0]);
    m_nowRankExp = exp.size() < 2 ? 0 : leadingNumber(exp[1]);
    m_weaponSlot = static_cast<std::uint8_t>(readInt(map, "weapon_slot"));
    m_clothesSlot = static_cast<std::uint8_t>(readInt(map, "clothes_slot"));
    m_accessorySlot = static_cast<std::uint8_t>(readInt(map, "acc_slot"));
    m_equipmentMax = static_cast<std::uint16_t>(readInt(map, "equipment_max"));
    m_guardianMax = static_cast<std::uint16_t>(readInt(map, "guardian_max"));
    m_friendMax = static_cast<std::uint8_t>(readInt(map, "friend_max"));
    m_chatStampMax = static_cast<std::uint16_t>(readInt(map, "stamp_max"));
    // The cast keeps all 32 bits: a number stored as -2147483648 still has bit 31 set for
    // AvatarData::getEmphaisFlg() to test.
    m_emphaisFlg = static_cast<std::uint32_t>(readInt(map, "emphais_flg"));
    m_boostStock = static_cast<std::uint8_t>(readInt(map, "boost_stock"));
    m_boostRecoverTime = readTime(map, "boost_rcvr_date");
    // Empty unless the map carries the password; for the stored avatar, readAvatarData() puts it
    // back from memory.
    m_pass = readText(map, AvatarData::kPassKey);
    return true;
}

// Fills the given layout, or loads one when there is none. The code finds its nodes by tag: 1 is
// the panel, and inside it 2 holds the thumbnail and 3 to 6 are the texts. Without the panel or
// the holder it answers null before changing any content.
engine::Node* UserAvatarStatusOther::createAvatarInfoView(engine::Node* layout) const
{
    if (layout == nullptr) {
        layout = engine::layout::createNode("Layouts/Avatar/AvatarInfo.csb");
        if (layout == nullptr)
            return nullptr;
        // Makes the position of a loaded layout mean its centre; a layout passed in keeps its own
        // anchor.
        layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        layout->setIgnoreAnchorPointForPosition(false);
    }
    engine::Node* panel = layout->getChildByTag(1);
    engine::Node* holder = panel ? panel->getChildByTag(2) : nullptr;
    if (holder == nullptr)
        return nullptr;
    // The thumbnail is added under tag 1 below, so a layout that is filled again drops the
    // previous one first.
    holder->removeChildByTag(1);
    const AvatarAppearanceData data = m_appear ? m_appear->getAvatarAppearanceData() : AvatarAppearanceData {};
    if (AvatarThumTouch* thum = AvatarThumTouch::create(getOwnId(), data, "Parts/Thum/RoundThumbnailMountBlue.png",
            "Parts/Thum/RoundThumbnailFrameBlue.png", nullptr, nullptr, nullptr)) {
        const engine::Size size = holder->getContentSize();
        thum->setPosition(size.width / 2, size.height / 2);
        holder->addChild(thum, 0, 1);
    }
    if (engine::Sprite* icon = Thum::getWeaponKindIcon(m_mainWeaponKind)) {
        const engine::Size size = holder->getContentSize();
        icon->setScale(0.5f);
        // Placed in proportion to the holder: in one of 100 by 100 the icon sits at 86, 16.
        icon->setPosition(size.width * 0.86f, size.height * 0.16f);
        holder->addChild(icon);
    }
    const auto text = [panel](int tag, const std::string& value) {
        // The cast gives null both for a missing child and for one that is no text, so a layout
        // lacking a label simply goes without that value.
        if (auto* label = dynamic_cast<engine::ui::Text*>(panel->getChildByTag(tag)))
            label->setString(value);
    };
    text(3, "Rank" + std::to_string(getRank()));
    text(4, getLastLoginDateString());
    text(5, getAvatarName());
    text(6, std::to_string(getTotalPower()));
    return layout;
}

engine::Node* UserAvatarStatusOther::createAvatarInfoView2(bool checkFlg) const
{
    // The last login is passed as seconds, not as the finished text that the other view shows.
    return AvatarInfo2::create(getOwnId(), m_appear, m_mainWeaponKind, getRank(), m_lastLogin, getAvatarName(),
        getComment(), checkFlg);
}
