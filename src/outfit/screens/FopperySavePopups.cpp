/*
 * Builds the two questions asked before an outfit is saved or loaded, and the text for a name of
 * the wrong length. Both popups go through one build, which shows the resulting avatar above a
 * scrolling grid of its parts, and differ in the look, the part map, the question and the
 * overwrite note they pass in. The answer goes to the caller through the confirm pointer, which
 * must stay valid as long as the popup is open.
 */
#include "outfit/screens/FopperySavePopups.h"

#include "outfit/data/AvatarFopperySave.h"
#include "outfit/screens/FopperySaveListScene.h"

#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipmentDetailPart.h"

#include "avatar/data/AvatarAppearance.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/ScrollBar.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

#include <new>

namespace {

constexpr const char* kTitle = " 確認 ";
constexpr engine::Size kFrame { 270, 110 };

} // namespace

// Only words the message and checks no name. The limits are read at each call, so limits of 1 and
// 8 would read "1〜8文字".
std::string FopperySaveNotices::nameChangeErrorText()
{
    const Define define = DefineUtil::getDefine();
    return "マイセット名は" + std::to_string(define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MIN) + "〜"
        + std::to_string(define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MAX) + "文字で\n入力してください";
}

// Keeps the map's own order. For 0:11, 2:3, 6:4, 8:0, 9:25 and 18:1 the result is 0:11 and 9:25,
// and with withSkinSlot also 6:4.
std::vector<std::pair<std::uint8_t, std::uint32_t>> FopperySavePartsPopup::shownParts(
    const AvatarAppearanceData::PartUidMap& map, bool withSkinSlot)
{
    std::vector<std::pair<std::uint8_t, std::uint32_t>> parts;
    for (const auto& [slot, uid] : map) {
        // The hidden flag and the hair colour are no items (a saved outfit's
        // list carries the colour in slot 2); a loaded outfit's skin slot
        // holds its colour.
        if (slot >= 18 || slot == 2 || uid == 0 || (!withSkinSlot && slot == 6))
            continue;
        parts.emplace_back(slot, uid);
    }
    return parts;
}

// False means the popup can't be shown, and the scene methods hand that result to pushable. Once
// the frame's base exists, a missing picture, label or thumbnail is left out and the rest is still
// built.
bool FopperySavePartsPopup::build(std::uint8_t* confirm, const AvatarAppearanceData& look,
    const AvatarAppearanceData::PartUidMap& parts, const std::string& question, float questionY, bool overwriteNote)
{
    if (!initConfirm(confirm))
        return false;
    m_owned = UserEquipmentManager::createWithNowAvatar();
    engine::Node* base = nullptr;
    if (!m_owned || !setConfirmFrame(Frame::Big, kTitle, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* frame = Layout::makeInLineFrame(kFrame);
    if (frame) {
        frame->setPosition(size.width / 2 - 3, size.height / 2 - 70);
        frame->setName("parts_frame");
        base->addChild(frame);
    }
    if (AvatarViewWindow* window = AvatarViewWindow::create(look)) {
        window->setScale(0.9f);
        window->setPosition(size.width / 2, size.height / 2 + 90);
        base->addChild(window);
    }
    // Only the register popup carries the overwrite note; the load popup's
    // skin slot holds the saved colour.
    const auto shown = shownParts(parts, overwriteNote);
    // Rounds up to full rows of five, each 59 high, less 8 after the last: seven parts give two
    // rows and a height of 110. No parts must give 0, as the formula would yield -8.
    const std::size_t rows = (shown.size() + 4) / 5;
    const float height = rows == 0 ? 0 : static_cast<float>(rows) * 59 - 8;
    engine::LayerColor* container = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), kFrame.width, height);
    const Define d = DefineUtil::getDefine();
    for (std::size_t j = 0; j < shown.size() && container; ++j) {
        const auto [slot, uid] = shown[j];
        // The slot and not the item decides the variant, so one uid worn in both slots 8 and 9 is
        // drawn with a different kind in each.
        const std::uint8_t variant = slot == 0 ? d.DEF_HAIR_KIND_FRONT
            : slot == 1                       ? d.DEF_HAIR_KIND_BACK
            : slot == 8                       ? d.DEF_CLOTHES_KIND_CLOTHES
            : slot == 9                       ? d.DEF_CLOTHES_KIND_SHOES
                                              : 0;
        UserEquipment* item = m_owned->getData(uid);
        engine::Sprite* thumb = Thum::makeEquipThum(item->getImgId(), item->getEquipKind(), item->getAttrId(),
            item->getRareId(), item->getKind(), item->getLv(), variant);
        if (!thumb)
            continue;
        thumb->setScale(0.85f);
        thumb->setTag(static_cast<int>(uid));
        // Heights count from the bottom, so rows are measured down from the container's top. At a
        // height of 110 the first part lies at 30, 85 and the seventh, in column 1 of row 1, at
        // 82, 26.
        thumb->setPosition(30 + 52 * static_cast<float>(j % 5), height - 25 - 59 * static_cast<float>(j / 5));
        container->addChild(thumb);
        if (TouchNode* touch = TouchNode::addTouchNode(
                thumb, [this, uid](engine::Ref*) { callbackEquipDetail(uid); }, nullptr, nullptr, nullptr, nullptr,
                nullptr, TouchSe::Select)) {
            // Thumbnails scrolled out of view remain in the container; tying their touch to the
            // frame keeps it to the part of the popup where they can be seen.
            touch->setEffectiveRangeNode(frame);
            touch->setScaleFlg(false, 0, 0);
        }
    }
    if (frame && container) {
        engine::ui::ScrollView* view
            = engine::ui::ScrollView::create(engine::Size(kFrame.width - 8, kFrame.height - 10), container);
        if (view) {
            view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
            view->setAnchorPoint({ 0, 0 });
            view->setPosition(0, 5);
            // Puts the container's top at the view's top, so that the first row shows first. The
            // view is 100 high: two rows of 110 start at -10, and a single row of 51 is lifted by
            // 49 instead of resting at the bottom.
            view->setContentOffset(engine::Vec2(0, view->getViewSize().height - height));
            frame->addChild(view);
            if (engine::Node* bar = ScrollBar::createBarNode(view, view->getViewSize().height)) {
                bar->setPosition(size.width - 15, 165);
                base->addChild(bar);
            }
        }
    }
    if (engine::Label* label = makeText(question, 12)) {
        label->setPosition(size.width / 2, questionY);
        base->addChild(label);
    }
    if (overwriteNote) {
        if (engine::Label* note = makeText("既にマイセットが登録されている場合は上書きされます", 10)) {
            note->setColor(engine::Color3B(255, 255, 0));
            note->setPosition(size.width / 2, 82);
            base->addChild(note);
        }
    }
    return true;
}

// Looks the item up again at the tap; one that is missing or reports uid 0 opens nothing.
void FopperySavePartsPopup::callbackEquipDetail(std::uint32_t uid)
{
    UserEquipment* item = m_owned ? m_owned->getData(uid) : nullptr;
    if (item && item->getUId() != 0)
        EquipmentDetailPart::pushSingle(item, true, nullptr);
}

// The picture comes from the edited look over the base and the grid from the worn map, so the two
// agree only if the caller passes both from the same state of editing.
MyScene* FopperySaveRegistPopup::scene(std::uint8_t* confirm, const AvatarAppearanceData& base,
    const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn)
{
    auto* popup = new (std::nothrow) FopperySaveRegistPopup();
    return pushable(popup,
        popup
            && popup->build(confirm, AvatarAppearance::setOverWritingData(base, edited), worn,
                "現在のおしゃれをマイセットに登録しますか？", 97, true),
        "FopperySaveRegistPopup");
}

AvatarAppearanceData::PartUidMap FopperySaveLoadPopup::previewMap(
    const AvatarAppearanceData::PartUidMap& worn, const AvatarAppearanceData& saved)
{
    AvatarAppearanceData::PartUidMap merged = AvatarFopperySave::loadMerge(worn, saved.part_uid_list);
    // Written after the merge so that the saved skin wins over whatever the merge left there. It
    // is a colour and not an item uid, which is why this popup has build leave slot 6 out of the
    // grid.
    merged[6] = saved.skin;
    return merged;
}

// Gives null for a slot the store doesn't hold, before any popup is made. The local copy of the
// store must outlive build, because outfit refers into it.
MyScene* FopperySaveLoadPopup::scene(std::uint8_t* confirm, const AvatarAppearanceData& base,
    const AvatarAppearanceData::PartUidMap& worn, std::uint8_t slot)
{
    const auto saved = AvatarFopperySave::getInstance()->getFopperySaveData();
    const auto found = saved.find(slot);
    if (found == saved.end())
        return nullptr;
    const AvatarAppearanceData& outfit = found->second.appearance;
    auto* popup = new (std::nothrow) FopperySaveLoadPopup();
    return pushable(popup,
        popup
            && popup->build(confirm, AvatarAppearance::setOverWritingData(base, outfit), previewMap(worn, outfit),
                "現在のおしゃれをこのセットに置き換えますか？", 85, false),
        "FopperySaveLoadPopup");
}
