/*
 * Asks one candidate or lets the player pick from several, then sends the requests. The selection
 * is a list of row numbers in the order they were tapped; makeRow draws each row from that list
 * and the candidate's state, so a tap changes the list first and then refreshes the decide button
 * and the table. The yes button and the ask-everyone button both end in send, which lets one
 * request run at a time. On success the end popup is pushed over this one and later closes both.
 */
#include "friend/screens/FriendApplyScene.h"

#include "avatar/AvatarThumTouch.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "friend/data/FriendApply.h"
#include "friend/requests/FriendApplyConnect.h"
#include "friend/screens/FriendApplyEndPopup.h"
#include "login/screens/LobbyScene.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/Widget.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>

namespace {

constexpr int kMarkTag = 3;
constexpr int kShadeTag = 4;
constexpr int kStateIconTag = 5;

engine::Label* outlined(const std::string& text, float size, const engine::Color4B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", size);
    label->enableOutline(outline, 1);
    return label;
}

// Null for a state other than these three; makeRow then leaves the row shaded without an icon.
const char* stateIcon(std::uint8_t state)
{
    const Define define = DefineUtil::getDefine();
    if (state == define.DEF_FRIEND_APPLY_STATE_FRIEND)
        return "Parts/General/ApplyingFriendIcon.png";
    if (state == define.DEF_FRIEND_APPLY_STATE_APPLY_MAX)
        return "Parts/General/ApplyingUpperLimitIcon.png";
    if (state == define.DEF_FRIEND_APPLY_STATE_APPLYING)
        return "Parts/General/ApplyingIcon.png";
    return nullptr;
}

} // namespace

MyScene* FriendApplyScene::scene(SceneKind kind)
{
    auto* layer = new FriendApplyScene();
    return namedSceneOver(layer, layer->init(kind), "FriendApplyScene");
}

// Only the list is copied: the records themselves are shared through RefPtr, so a state changed on
// a record shows at the next canPick or makeRow. makePopup returns nothing, so m_basePopup tells
// whether a frame was built.
bool FriendApplyScene::init(SceneKind kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_sceneKind = kind;
    for (FriendApplyBase* candidate : FriendApply::getInstance()->getList())
        m_candidates.emplace_back(candidate);
    // An empty list counts as bulk too and gives a table without rows. The single form relies on
    // this, as it calls front() without a check.
    m_bulk = m_candidates.size() != 1;
    makePopup();
    return m_basePopup != nullptr;
}

void FriendApplyScene::makePopup()
{
    const auto yes = [this](engine::Ref* sender) { callbackYes(sender); };
    const auto no = [this](engine::Ref* sender) { callbackNo(sender); };
    if (!m_bulk) {
        PopupBase* frame = PopupBase::createTitlePopupBranchMini("フレンド申請", "はい", "いいえ", yes, no);
        if (!frame)
            return;
        setFrame(frame, visibleCentre());
        m_basePopup = frame;
        engine::Node* base = frame->getBase() ? frame->getBase() : frame;
        const engine::Size size = base->getContentSize();
        if (engine::Node* panel = m_candidates.front()->createAvatarInfoView(nullptr)) {
            panel->setPosition(size.width / 2, size.height * 0.67f);
            base->addChild(panel);
        }
        engine::Label* text = makeText("フレンド申請しますか？", kTextSize);
        text->setPosition(size.width / 2, size.height * 0.38f);
        base->addChild(text);
        return;
    }

    // The frame is made without buttons, since their positions need the size of its base. They are
    // added below, and getYesButton has to come after addYesButton.
    PopupBase* frame
        = PopupBase::createPopupSizeSpecification({ 300, 555 }, "フレンド申請", "", nullptr, "", nullptr, "", nullptr);
    if (!frame)
        return;
    setFrame(frame, visibleCentre());
    m_basePopup = frame;
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    frame->addYesButton(PopupBase::getButtonPosRight(size), "決定", yes, false);
    frame->addNoButton(PopupBase::getButtonPosLeft(size), "やめる", no, false);
    m_decide = frame->getYesButton();

    engine::Scale9Sprite* all = Layout::makeBlueBtn2({ size.width * 0.7f, 30 });
    // The 15 is half the button's height, so its top edge lies 64 under the base's top. With a
    // base 555 high the centre is at 476 and the lower edge at 461.
    all->setPosition(size.width / 2, size.height - 64 - 15);
    all->setName("allApply");
    base->addChild(all);
    engine::Label* allLabel = outlined("一括フレンド申請", kTextSize, NamedColor::DEEPBLUE_4B);
    allLabel->setPosition(all->getContentSize().width / 2, all->getContentSize().height / 2 + 2);
    all->addChild(allLabel);
    TouchNode::addTouchNode(all, [this](engine::Ref* sender) { callbackAllApply(sender); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::Select);

    engine::Scale9Sprite* inner = Layout::makeInLineFrame({ size.width * 0.86f, size.height - 232 });
    const engine::Size innerSize = inner->getContentSize();
    // Continues down from the button: with a base 555 high the frame is 323 high, its top 12 under
    // the button at 449, its centre at 287.5 and its bottom at 126. The hint is placed 18 below
    // that, so a change to one height moves everything under it.
    inner->setPosition(size.width / 2, all->getPositionY() - 15 - 12 - innerSize.height / 2);
    base->addChild(inner);

    // The mask dims the decide button and is driven by refreshDecide, so it has to exist before
    // the first call, which starts the button off disabled because nothing is picked yet.
    if (m_decide) {
        m_decideMask = Layout::makeClearBtn(m_decide->getContentSize());
        m_decideMask->setPosition(m_decide->getContentSize().width / 2, m_decide->getContentSize().height / 2);
        m_decide->addChild(m_decideMask);
    }
    refreshDecide();

    // This node is only measured, never shown: rows take the panel layout's size plus 10 of height
    // as a gap. Without the layout a row is 250 by 80.
    engine::Node* sample = engine::layout::createNode("Layouts/Avatar/AvatarInfo.csb");
    m_rowSize = sample ? sample->getContentSize() : engine::Size(250, 70);
    m_rowSize.height += 10;
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    for (std::size_t row = 0; row < m_candidates.size(); ++row)
        cells.push_back({ m_rowSize, [this, row](int) { return makeRow(row); } });
    // The table is 8 shorter than the frame and raised by 4, which leaves a margin of 4 above and
    // below.
    m_table = MyTableViewLayer::create({ innerSize.width, innerSize.height - 8 }, cells);
    if (m_table) {
        m_table->setPosition(0, 4);
        m_table->setName("candidates");
        inner->addChild(m_table);
        if (engine::Node* bar = ScrollBar::createBarNode(m_table->getTableView())) {
            bar->setPosition(innerSize.width + 7, innerSize.height / 2);
            inner->addChild(bar);
        }
    }
    engine::Label* hint = makeText("申請したい人を選択してください", kTextSize);
    hint->setPosition(size.width / 2, inner->getPositionY() - innerSize.height / 2 - 18 - hint->getContentSize().height / 2);
    base->addChild(hint, 0, 2);
}

// Builds the row from nothing, so no old mark or shade has to be removed. A candidate without a
// panel gives a bare cell that keeps its height in the table but takes no taps.
engine::Node* FriendApplyScene::makeRow(std::size_t row)
{
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(m_rowSize);
    cell->setTag(static_cast<int>(row));
    const FriendApplyBase* candidate = m_candidates.at(row).get();
    engine::Node* panel = candidate->createAvatarInfoView(nullptr);
    if (panel == nullptr)
        return cell;
    // m_table is still null for a row made while the table is being created; the row's own width
    // stands in for it then.
    const float tableWidth = m_table ? m_table->getContentSize().width : m_rowSize.width;
    panel->setPosition(tableWidth / 2, m_rowSize.height / 2);
    cell->addChild(panel, 0, 1);
    const engine::Size panelSize = panel->getContentSize();
    const auto index = static_cast<std::uint8_t>(row);
    // A picked row gets its number, a row that cannot be picked gets the shade, and an open row
    // stays plain. The number is tested first, so a picked row keeps its mark even if its state
    // has changed since.
    if (const std::uint8_t place = checkSelected(index)) {
        engine::Sprite* mark = engine::Sprite::create("Parts/General/TargetNumMount.png");
        if (mark) {
            mark->setPosition(mark->getContentSize().width / 2, 45);
            engine::Label* number = outlined(std::to_string(place), 13, NamedColor::DEEPRED_4B);
            number->setLineHeight(number->getLineHeight() * 0.5f);
            number->setPosition(mark->getContentSize().width / 2 - 1, mark->getContentSize().height / 2);
            mark->addChild(number);
            panel->addChild(mark, 0, kMarkTag);
        }
    } else if (!canPick(index)) {
        engine::Scale9Sprite* shade = Layout::makeShadowMaskButton(panelSize);
        shade->setPosition(panelSize.width / 2, panelSize.height / 2);
        panel->addChild(shade, 0, kShadeTag);
        if (const char* file = stateIcon(candidate->getState())) {
            if (engine::Sprite* icon = engine::Sprite::create(file)) {
                icon->setPosition(panelSize.width * 0.28f, panelSize.height / 2);
                panel->addChild(icon, 0, kStateIconTag);
            }
        }
    }
    // Shaded rows get the touch node as well; tapRow is what turns them away. The touch is silent,
    // as a tap may do nothing.
    TouchNode::addTouchNode(panel, [this, index](engine::Ref*) { tapRow(index); }, nullptr, nullptr, nullptr, nullptr,
        nullptr, TouchSe::None);
    return cell;
}

// The range check must stay first, as it guards the index. The state is read from the record at
// each call and not stored.
bool FriendApplyScene::canPick(std::uint8_t row) const
{
    return row < m_candidates.size()
        && m_candidates[row]->getState() == DefineUtil::getDefine().DEF_FRIEND_APPLY_STATE_NONE;
}

// With rows 4, 0 and 2 picked in that order, row 0 gives 2 and row 5 gives 0. The added 1 keeps
// the first place apart from "not selected".
std::uint8_t FriendApplyScene::checkSelected(std::uint8_t row) const
{
    const auto at = std::find(m_selected.begin(), m_selected.end(), row);
    return at == m_selected.end() ? 0 : static_cast<std::uint8_t>(at - m_selected.begin() + 1);
}

// Later picks move up: taking row 4 out of 4, 0, 2 leaves 0, 2, and row 0 goes from second to
// first. That is why tapRow reloads the whole table and not just the tapped row.
void FriendApplyScene::deleteSelected(std::uint8_t row)
{
    m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), row), m_selected.end());
}

void FriendApplyScene::tapRow(std::uint8_t row)
{
    if (AvatarThumTouch::getChangeAvatarDetailSceneFlg() || !canPick(row))
        return;
    if (checkSelected(row) != 0)
        deleteSelected(row);
    else
        m_selected.push_back(row);
    refreshDecide();
    if (m_table)
        m_table->reload(true);
}

void FriendApplyScene::refreshDecide()
{
    // The kept decide button is the widget inside the popup's yes layout.
    if (auto* button = dynamic_cast<engine::ui::Widget*>(m_decide))
        button->setEnabled(isDecideEnabled());
    if (m_decideMask)
        m_decideMask->setOpacity(isDecideEnabled() ? 0 : 255);
}

void FriendApplyScene::send(const std::vector<std::uint8_t>& rows)
{
    if (m_sending)
        return;
    // Set before the request is made, so a second tap on either button does nothing until the
    // update has finished.
    m_sending = true;
    std::vector<std::uint32_t> ownIds;
    std::vector<std::uint32_t> avatarIds;
    // The two lists run in parallel: the same index in both must belong to the same candidate.
    for (const std::uint8_t row : rows) {
        ownIds.push_back(m_candidates.at(row)->getOwnId());
        avatarIds.push_back(m_candidates.at(row)->getAvatarId());
    }
    FriendApplyConnect* request = FriendApplyConnect::create();
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setFriendOwnIdData(ownIds);
    request->setFriendAvatarIdData(avatarIds);
    request->setSceneKind(m_sceneKind);
    const SceneKind kind = m_sceneKind;
    // The ids are captured by value because the local lists are gone when the answer comes. The
    // popup is pushed on top of this scene, which its close handler then pops along with itself.
    request->setOnFinishedUpdate([this, kind, ownIds, avatarIds] {
        m_sending = false;
        if (MyScene* end = FriendApplyEndPopup::scene(
                kind, DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS, ownIds, avatarIds))
            engine::Director::getInstance()->pushScene(end);
    });
    request->setOnErr([] {
        if (MyScene* lobby = LobbyScene::scene())
            engine::Director::getInstance()->replaceRootScene(lobby);
    });
    request->connect();
}

void FriendApplyScene::callbackYes(engine::Ref*)
{
    if (m_bulk) {
        // Sent in the order picked. refreshDecide keeps the decide button off while nothing is
        // picked.
        send(m_selected);
        return;
    }
    std::vector<std::uint8_t> every;
    for (std::size_t row = 0; row < m_candidates.size(); ++row)
        every.push_back(static_cast<std::uint8_t>(row));
    send(every);
}

// Leaves the player's own picks aside and goes by state alone, in list order: if only rows 0 and 2
// of four are open, those two are sent.
void FriendApplyScene::callbackAllApply(engine::Ref*)
{
    std::vector<std::uint8_t> open;
    for (std::size_t row = 0; row < m_candidates.size(); ++row)
        if (canPick(static_cast<std::uint8_t>(row)))
            open.push_back(static_cast<std::uint8_t>(row));
    send(open);
}

void FriendApplyScene::callbackNo(engine::Ref* sender) { popOnce(sender); }
