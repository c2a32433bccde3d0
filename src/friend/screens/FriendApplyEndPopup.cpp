/*
 * Shows how a friend request ended and then clears the way back. The answer code drives
 * everything: it picks the text, decides whether the player's panel is looked up in FriendApply,
 * and sets the text's height. Without a panel the text stands alone in the centre. Closing removes
 * two scenes, so the popup must sit directly on the one that is to go with it.
 */
#include "friend/screens/FriendApplyEndPopup.h"

#include "data/DefineCode.h"
#include "friend/data/FriendApply.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

// makeMessage has a refusal text for each of these codes. Keep the two lists in step: a code added
// only here would count as a refusal yet read as sent.
bool FriendApplyEndPopup::checkErrorCode(std::int16_t code)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    return code == codes.DEF_RETURN_CODE_ERROR_MY_MAX || code == codes.DEF_RETURN_CODE_ERROR_OPPONENT_MAX
        || code == codes.DEF_RETURN_CODE_ERROR_APPLY_MAX || code == codes.DEF_RETURN_CODE_ERROR_ALREADY_FRIEND
        || code == codes.DEF_RETURN_CODE_ERROR_APPLYING;
}

std::string FriendApplyEndPopup::makeMessage(std::int16_t code)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    if (code == codes.DEF_RETURN_CODE_ERROR_MY_MAX)
        return "自分のフレンドが\n上限に達しています";
    if (code == codes.DEF_RETURN_CODE_ERROR_OPPONENT_MAX)
        return "相手のフレンドが\n上限に達しています";
    if (code == codes.DEF_RETURN_CODE_ERROR_APPLY_MAX)
        return "申請の受付枠が\n上限に達しています";
    if (code == codes.DEF_RETURN_CODE_ERROR_ALREADY_FRIEND)
        return "フレンドに\n登録されています";
    if (code == codes.DEF_RETURN_CODE_ERROR_APPLYING)
        return "申請中です";
    return "申請しました";
}

MyScene* FriendApplyEndPopup::scene(std::uint8_t kind, std::int16_t code, const std::vector<std::uint32_t>& ownIds,
    const std::vector<std::uint32_t>& avatarIds)
{
    auto* layer = new FriendApplyEndPopup();
    return namedSceneOver(layer, layer->init(kind, code, ownIds, avatarIds), "FriendApplyEndPopup");
}

bool FriendApplyEndPopup::init(std::uint8_t kind, std::int16_t code, const std::vector<std::uint32_t>& ownIds,
    const std::vector<std::uint32_t>& avatarIds)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_sceneKind = kind;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        "確認", "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // A frame without a base still opens, just without text; its close button was made with the
    // frame.
    engine::Node* base = frame->getBase();
    if (base == nullptr)
        return true;
    const DefineCode codes = DefineCodeUtil::getDefine();
    const bool withPanel
        = code == codes.DEF_RETURN_CODE_ERROR_ALREADY_FRIEND || code == codes.DEF_RETURN_CODE_ERROR_APPLYING;
    // Only the first pair of ids is looked up, whatever the number of candidates. The emptiness
    // checks must come before front(), which needs an element.
    const FriendApplyBase* player = withPanel && !ownIds.empty() && !avatarIds.empty()
        ? FriendApply::getInstance()->getFriendData(ownIds.front(), avatarIds.front())
        : nullptr;
    engine::Node* panel = player ? player->createAvatarInfoView(nullptr) : nullptr;
    if (panel == nullptr) {
        addCentredText(base, makeMessage(code), kTextSize);
        return true;
    }
    const engine::Size size = base->getContentSize();
    panel->setPosition(size.width / 2, size.height * 0.67f);
    base->addChild(panel);
    engine::Label* text = makeText(makeMessage(code), kTextSize);
    text->setPosition(size.width / 2,
        size.height * (code == codes.DEF_RETURN_CODE_ERROR_APPLYING ? 0.38f : 0.4f));
    base->addChild(text);
    return true;
}

// One close pops two scenes, so a second tap must not get through: it would take two more.
void FriendApplyEndPopup::callbackClose(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    engine::Director* director = engine::Director::getInstance();
    director->popScene();
    director->popScene();
}
