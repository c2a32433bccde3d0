/*
 * Shows the player's friends as table rows and edits the caller's vector of avatar ids directly as
 * rows are tapped. The friend list is read once at opening, and each row is then built by its
 * index into that list. A row takes its chosen state from the caller's vector at the moment it is
 * built, so a change to the vector shows only after the table is reloaded. Confirming runs the
 * completion and closes, while cancelling first writes back the copy of the vector taken at
 * opening.
 */
#include "quest/screens/QuestInviteFriendSelectPopup.h"

#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/UserAvatarBase.h"
#include "core/ServerResponse.h"
#include "friend/data/UserFriend.h"
#include "ui/Layout.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// A missing key reads as 0, which is how readFriends recognises an entry that names no avatar.
std::uint32_t word(const VariantMap& map, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

} // namespace

std::vector<QuestInviteFriendSelectPopup::FriendRow> QuestInviteFriendSelectPopup::readFriends()
{
    // The numeric key travels beside its row because the row itself does not hold it and the sort
    // below needs it.
    std::vector<std::pair<long, FriendRow>> keyed;
    for (const auto& [key, value] : UserFriend::getInstance()->getMap()) {
        if (!value.isMap())
            continue;
        // The friend answer nests each friend's avatar record in "status_data".
        const VariantMap entry = ServerResponse::getMap(ServerResponse::getMap(value), "status_data");
        FriendRow row;
        row.avatarId = word(entry, "avatar_id");
        if (row.avatarId == 0)
            continue;
        row.name = ServerResponse::getString(entry, "name", "");
        // Rank is cut to 16 bits and equip_kind below to 8, so a larger number from the server
        // would wrap: a rank of 65537 becomes 1.
        row.rank = static_cast<std::uint16_t>(word(entry, "rank"));
        row.atk = word(entry, "atk");
        row.def = word(entry, "def");
        row.equipKind = static_cast<std::uint8_t>(word(entry, "equip_kind"));
        // The appearance record has no fixed key, so the key is looked up in the entry first.
        row.appear = ServerResponse::getMap(entry, UserAvatarBase::findAppearKey(entry));
        // Converting the key to a number puts "2" before "10", which comparing the keys as text
        // would reverse. A key that does not start with a number converts to 0 and sorts along
        // with "0".
        keyed.emplace_back(std::strtol(key.c_str(), nullptr, 10), std::move(row));
    }
    // The stable sort keeps entries with equal numbers in the order the map gave them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FriendRow> rows;
    for (auto& entry : keyed)
        rows.push_back(std::move(entry.second));
    return rows;
}

QuestInviteFriendSelectPopup* QuestInviteFriendSelectPopup::addNowScene(
    engine::Node* layer, std::vector<std::uint32_t>* selected, std::function<void()> completion)
{
    // Checked before anything is allocated, because init dereferences the pointer to copy the
    // list.
    if (selected == nullptr)
        return nullptr;
    auto* popup = new QuestInviteFriendSelectPopup();
    return addOnTop(layer, popup, popup->init(selected, std::move(completion)));
}

bool QuestInviteFriendSelectPopup::init(std::vector<std::uint32_t>* selected, std::function<void()> completion)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_selected = selected;
    // This copy is what callbackNo writes back, so it has to be taken before any row can be
    // tapped.
    m_atOpening = *selected;
    m_completion = std::move(completion);
    // The table's cells hold indices into this vector, so it must not be reordered or shortened
    // while the popup is open.
    m_friends = readFriends();
    PopupBase* frame = setQuestionFrame(kFrameSize, "フレンド選択", "決定",
        [this](engine::Ref* button) { callbackYes(button); }, "やめる",
        [this](engine::Ref* button) { callbackNo(button); });
    if (!frame)
        return false;
    engine::Node* base = baseOf(frame);
    const engine::Size size = base->getContentSize();

    engine::Scale9Sprite* reset = Layout::makeRedBtn2({ 160, 30 });
    reset->setPosition(size.width / 2, size.height - 64 - 15);
    reset->setName("reset");
    base->addChild(reset);
    engine::Label* resetLabel = makeOutlined("選択全解除", 14, NamedColor::DEEPRED_4B);
    resetLabel->setPosition(80, 15);
    reset->addChild(resetLabel);
    TouchNode::addTouchNode(reset, [this](engine::Ref* button) { callbackReset(button); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::Select);

    engine::Scale9Sprite* inner = Layout::makeInLineFrame({ size.width * 0.9f, 345 });
    const engine::Size innerSize = inner->getContentSize();
    // The 15 is half the reset button's height and the 10 is the gap below it. The button's centre
    // is 79 under the top of the base, its bottom edge 94, and the list frame starts at 104.
    inner->setPosition(size.width / 2, reset->getPositionY() - 15 - 10 - innerSize.height / 2);
    base->addChild(inner);
    m_inner = inner;
    m_cellSize = engine::Size(innerSize.width - 25, 78);
    m_tableWidth = innerSize.width;
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    // A cell captures only its row index, and makeRow runs when the table asks for the cell. That
    // is why a reload picks up the current selection without new cell descriptions.
    for (std::size_t row = 0; row < m_friends.size(); ++row)
        cells.push_back({ m_cellSize, [this, row](int) { return makeRow(row); } });
    m_table = MyTableViewLayer::create({ innerSize.width, innerSize.height - 8 }, cells);
    if (!m_table)
        return false;
    // The table is 8 lower than its frame, so moving it up by 4 leaves an equal margin above and
    // below.
    m_table->setPosition(0, 4);
    m_table->setName("friends");
    inner->addChild(m_table);
    if (engine::Node* bar = ScrollBar::createBarNode(m_table->getTableView())) {
        bar->setPosition(innerSize.width + 4, innerSize.height / 2);
        inner->addChild(bar);
    }
    return true;
}

engine::Node* QuestInviteFriendSelectPopup::makeRow(std::size_t row)
{
    // An index outside the list throws here instead of reading past its end.
    const FriendRow& friendRow = m_friends.at(row);
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(m_cellSize);
    engine::Scale9Sprite* plate = Layout::makePopupFrame({ m_cellSize.width, 70 });
    plate->setPosition(m_tableWidth / 2, m_cellSize.height / 2);
    cell->addChild(plate);

    // Stays 0 when no thumbnail can be made; the name plate and the stats are sized from it and
    // then widen into the free space.
    float thumbWidth = 0;
    engine::RefPtr<AvatarAppear> appear(AvatarAppear::create(friendRow.appear));
    if (AvatarThumTouch* thumb = AvatarThumTouch::create(friendRow.avatarId,
            appear ? appear->getAvatarAppearanceData() : AvatarAppearanceData {}, friendRow.equipKind,
            "Parts/Thum/RoundThumbnailMountBlue.png", "Parts/Thum/RoundThumbnailFrameBlue.png", nullptr, nullptr,
            nullptr)) {
        // The width is read unscaled and used for the whole layout, so the picture, drawn at 0.9,
        // leaves a small margin inside the space reserved for it.
        thumbWidth = thumb->getContentSize().width;
        thumb->setScale(0.9f);
        thumb->setPosition(6 + thumbWidth / 2, 35);
        plate->addChild(thumb);
    }
    const engine::Size plateSize = plate->getContentSize();
    engine::Scale9Sprite* name = Layout::makeYellowPopup({ plateSize.width - thumbWidth - 16, 20 });
    const engine::Size nameSize = name->getContentSize();
    name->setPosition(plateSize.width - 8 - nameSize.width / 2, plateSize.height - 8 - nameSize.height / 2);
    plate->addChild(name);
    engine::Label* nameLabel = makeOutlined(friendRow.name, kTextSize, NamedColor::DEEPYELLOW_4B);
    nameLabel->setAnchorPoint({ 0, 0.5f });
    nameLabel->setPosition(5, nameSize.height / 2);
    name->addChild(nameLabel);
    engine::Label* rankLabel = makeOutlined("Rank" + std::to_string(friendRow.rank), kTextSize, NamedColor::DEEPBLUE_4B);
    rankLabel->setAnchorPoint({ 1, 0.5f });
    rankLabel->setPosition(nameSize.width - 5, nameSize.height / 2);
    name->addChild(rankLabel);

    // Colour and caption are fixed here for the life of the cell; a tap does not alter them in
    // place but has the row rebuilt.
    const bool chosen = isCheck(friendRow.avatarId);
    engine::Scale9Sprite* select
        = chosen ? Layout::makeThickSquareRed({ 74, 33 }) : Layout::makeThickSquareBlue({ 74, 33 });
    // 37 and 16.5 are half of the button's 74 by 33, which puts it 8 from the plate's right edge
    // and 6 from its bottom.
    select->setPosition(plateSize.width - 8 - 37, 6 + 16.5f);
    select->setTag(kSelectButtonTag);
    plate->addChild(select);
    engine::Label* selectLabel
        = makeOutlined(chosen ? "選択解除" : "選択", 13, chosen ? NamedColor::DEEPRED_4B : NamedColor::DEEPBLUE_4B);
    selectLabel->setPosition(37, 16.5f);
    select->addChild(selectLabel);
    TouchNode* touch = TouchNode::addTouchNode(select, [this, row](engine::Ref*) { callbackSelectFriend(row); },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    // Rows scrolled out of the frame cannot be tapped.
    touch->setEffectiveRangeNode(m_inner);

    // The 18 is the 8 left of the stats, the button's right margin of 8 and a gap of 2, so the
    // stats end 2 short of the select button.
    const float statsWidth = plateSize.width - thumbWidth - 74 - 18;
    const float statsLeft = 6 + thumbWidth + 2;
    const struct {
        const char* caption;
        std::uint32_t value;
        float y;
    } stats[] { { "攻撃力：", friendRow.atk, 8 + 16 }, { "防御力：", friendRow.def, 8 } };
    for (const auto& stat : stats) {
        // The rule is centred on the height at which both texts have their bottom edge, so it
        // underlines the caption and its value.
        engine::Scale9Sprite* rule = Layout::makeLightBrownBase({ statsWidth, 1 });
        rule->setPosition(statsLeft + statsWidth / 2, stat.y);
        plate->addChild(rule);
        engine::Label* caption = makeOutlined(stat.caption, 9, NamedColor::DEEPGRAY_4B);
        caption->setAnchorPoint({ 0, 0 });
        caption->setPosition(statsLeft, stat.y);
        plate->addChild(caption);
        engine::Label* value = engine::Label::createWithTTF(std::to_string(stat.value), kFont, 9);
        value->setAnchorPoint({ 1, 0 });
        value->setPosition(statsLeft + statsWidth, stat.y);
        plate->addChild(value);
    }
    return cell;
}

bool QuestInviteFriendSelectPopup::isCheck(std::uint32_t avatarId) const
{
    return std::find(m_selected->begin(), m_selected->end(), avatarId) != m_selected->end();
}

void QuestInviteFriendSelectPopup::callbackSelectFriend(std::size_t row)
{
    if (row >= m_friends.size())
        return;
    const std::uint32_t avatarId = m_friends[row].avatarId;
    // Toggles the id: with 12 and 30 chosen, tapping 30 leaves 12, and tapping it again appends 30
    // at the end. An id is added only when absent, so tapping never creates a duplicate.
    const auto found = std::find(m_selected->begin(), m_selected->end(), avatarId);
    if (found != m_selected->end())
        m_selected->erase(found);
    else
        m_selected->push_back(avatarId);
    // The tapped button goes with the reload: not while its handler runs.
    scheduleOnce([this](float) { m_table->reload(true); }, 0, "reload");
}

// Empties the caller's whole list, including ids that belong to no row shown. The reload can run
// at once because the reset button sits outside the table and is not rebuilt by it.
void QuestInviteFriendSelectPopup::callbackReset(engine::Ref*)
{
    m_selected->clear();
    m_table->reload(true);
}

void QuestInviteFriendSelectPopup::callbackYes(engine::Ref* button)
{
    // The caller's list already holds the choice at this point, so the completion can read it
    // directly, and it runs while the popup is still open.
    const std::function<void()> completion = m_completion;
    if (completion)
        completion();
    callbackClose(button);
}

// Undoes row taps and a reset alike, since the whole list is replaced by the opening copy. The
// completion is not run.
void QuestInviteFriendSelectPopup::callbackNo(engine::Ref* button)
{
    *m_selected = m_atOpening;
    callbackClose(button);
}
