/*
 * Builds the friend records from answer entries, keeps the chosen list order in a file and lays
 * out a friend's info panel. A create() allocates its record and runs init(), which reads the
 * shared status first and then the fields of its own kind. comesBefore() picks one of the
 * comparison functions at the end by item and direction; it takes both as arguments and does not
 * read the file, so a sort needs one read and not one per comparison.
 */
#include "friend/data/FriendBase.h"

#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "Layouts/Friend/FriendAvatarInfo.csb";

// Only the status is nested; "make_date", "greet_flg" and "state" lie beside it, so the init
// methods read those from the entry itself.
VariantMap statusOf(const VariantMap& entry)
{
    return ServerResponse::getMap(entry, "status_data");
}

// A missing key reads 0; a larger number keeps its low 8 bits, so 258 becomes 2.
std::uint8_t readByte(const VariantMap& map, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

// The comparisons and the panel text share this cast, so the power is ordered by the same unsigned
// number that is shown.
std::uint32_t totalPower(const FriendBase* record)
{
    return static_cast<std::uint32_t>(record->getTotalPower());
}

} // namespace

FriendBase* FriendBase::create(const VariantMap& entry)
{
    auto* record = new FriendBase();
    // init() runs before the call, as its argument. The friend lists hold the record in a RefPtr
    // to keep it.
    return engine::autoreleaseIfInitialised(record, record->init(entry));
}

bool FriendBase::init(const VariantMap& entry)
{
    if (!UserAvatarStatusOther::init(statusOf(entry)))
        return false;
    // The text is taken as Japan time and kept as Unix seconds, so two dates compare as plain
    // integers. A missing date goes in as an empty text.
    m_makeDate = DateTime::toUnixTime(
        ServerResponse::getString(entry, "make_date", std::string()), DateTime::TimeDiff::Japan);
    return true;
}

std::vector<std::uint8_t> FriendBase::readSortData()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kSortFile, true);
    return { readByte(stored, "select_item"), readByte(stored, "select_order") };
}

void FriendBase::writeSortData(std::uint8_t item, std::uint8_t order)
{
    // Both keys must stay the same as those in readSortData(), or the stored choice reads as 0/0.
    FileAsync::getInstance()->writeValueMap(kSortFile,
        VariantMap { { "select_item", std::to_string(item) }, { "select_order", std::to_string(order) } }, true);
}

std::string FriendBase::getNowSortTypeName()
{
    // Reads the file on each call and looks at the item only; the direction plays no part in the
    // name.
    switch (readSortData()[0]) {
    case kSortLastLogin:
        return "最終プ";
    case kSortTotalPower:
        return "総合力";
    case kSortRank:
        return "ランク";
    default:
        return "";
    }
}

bool FriendBase::comesBefore(const FriendBase* a, const FriendBase* b, std::uint8_t item, std::uint8_t order)
{
    using Compare = bool (*)(const FriendBase*, const FriendBase*);
    Compare compare = nullptr;
    switch (item) {
    case kSortLastLogin:
        // Direction 0 is ascending, any other value descending.
        compare = order == 0 ? FriendDataSortLastLoginDateAsc : FriendDataSortLastLoginDateDesc;
        break;
    case kSortTotalPower:
        compare = order == 0 ? FriendDataSortTotalPowerAsc : FriendDataSortTotalPowerDesc;
        break;
    case kSortRank:
        compare = order == 0 ? FriendDataSortRankAsc : FriendDataSortRankDesc;
        break;
    default:
        return FriendDataSortMakeDateDesc(a, b);
    }
    if (compare(a, b))
        return true;
    // Needed to tell a worse key from an equal one. By descending rank, 30 against 25 returned
    // true above and 25 against 30 returns false here; 30 against 30 passes both tests and the
    // make date decides. Without this test a lower rank with a later date would also come before,
    // and the order would contradict itself, which std::stable_sort does not allow.
    if (compare(b, a))
        return false;
    return FriendDataSortMakeDateDesc(a, b);
}

engine::Size FriendBase::getFriendAvatarInfoView()
{
    engine::Node* layout = engine::layout::createNode(kLayout);
    return layout ? layout->getContentSize() : engine::Size();
}

engine::Node* FriendBase::createFriendAvatarInfoView(engine::Node* menu) const
{
    engine::Node* layout = engine::layout::createNode(kLayout);
    if (layout == nullptr)
        return nullptr;
    // Anchored at its middle, so the caller's position is the panel's centre.
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setIgnoreAnchorPointForPosition(false);
    // The layout and this panel are required; the parts looked up below are optional, and a
    // missing one is skipped.
    engine::Node* panel = layout->getChildByTag(1);
    if (panel == nullptr)
        return nullptr;
    if (engine::Node* holder = panel->getChildByTag(2)) {
        // A record without an appearance still gets a thumbnail, made from default data.
        const AvatarAppearanceData data = getAppear() ? getAppear()->getAvatarAppearanceData() : AvatarAppearanceData {};
        if (AvatarThumTouch* thum = AvatarThumTouch::create(getAvatarId(), data, "Parts/Thum/RoundThumbnailMountBlue.png",
                "Parts/Thum/RoundThumbnailFrameBlue.png", nullptr, nullptr, nullptr)) {
            const engine::Size size = holder->getContentSize();
            thum->setPosition(size.width / 2, size.height / 2);
            holder->addChild(thum);
        }
    }
    // A null parent, a missing tag and a node that is not a Text all end in a null label and are
    // skipped, so names may be null in the calls below.
    const auto text = [](engine::Node* parent, int tag, const std::string& value) {
        if (auto* label = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr)
            label->setString(value);
    };
    engine::Node* names = panel->getChildByTag(3);
    text(names, 4, getAvatarName());
    text(names, 5, "Rank" + std::to_string(getRank()));
    text(panel, 6, getLastLoginDateString());
    text(panel, 7, std::to_string(totalPower(this)));
    // A null menu leaves the place empty, and the panel is still returned.
    if (engine::Node* holder = panel->getChildByTag(8); holder && menu) {
        const engine::Size size = holder->getContentSize();
        menu->setPosition(size.width / 2, size.height / 2);
        holder->addChild(menu);
    }
    return layout;
}

UserFriendBase* UserFriendBase::create(const VariantMap& entry)
{
    auto* record = new UserFriendBase();
    return engine::autoreleaseIfInitialised(record, record->init(entry));
}

bool UserFriendBase::init(const VariantMap& entry)
{
    if (!FriendBase::init(entry))
        return false;
    m_greetFlg = readByte(entry, "greet_flg");
    return true;
}

UserFriendApplyBase* UserFriendApplyBase::create(const VariantMap& entry)
{
    auto* record = new UserFriendApplyBase();
    return engine::autoreleaseIfInitialised(record, record->init(entry));
}

FriendApplyBase* FriendApplyBase::create(const VariantMap& entry)
{
    auto* record = new FriendApplyBase();
    return engine::autoreleaseIfInitialised(record, record->init(entry));
}

bool FriendApplyBase::init(const VariantMap& entry)
{
    // Derives straight from the status class: no make date is read, and the record cannot be
    // passed to the comparisons below.
    if (!UserAvatarStatusOther::init(statusOf(entry)))
        return false;
    m_state = readByte(entry, "state");
    return true;
}

// The comparisons are strict, so equal values give false both ways; for equal make dates the
// stable sort of FriendRecordList then keeps the earlier order.
bool FriendDataSortMakeDateDesc(const FriendBase* a, const FriendBase* b) { return a->getMakeDate() > b->getMakeDate(); }
bool FriendDataSortLastLoginDateDesc(const FriendBase* a, const FriendBase* b)
{
    return a->getLastLoginDate() > b->getLastLoginDate();
}
bool FriendDataSortLastLoginDateAsc(const FriendBase* a, const FriendBase* b)
{
    return a->getLastLoginDate() < b->getLastLoginDate();
}
bool FriendDataSortRankDesc(const FriendBase* a, const FriendBase* b) { return a->getRank() > b->getRank(); }
bool FriendDataSortRankAsc(const FriendBase* a, const FriendBase* b) { return a->getRank() < b->getRank(); }
bool FriendDataSortTotalPowerDesc(const FriendBase* a, const FriendBase* b) { return totalPower(a) > totalPower(b); }
bool FriendDataSortTotalPowerAsc(const FriendBase* a, const FriendBase* b) { return totalPower(a) < totalPower(b); }
