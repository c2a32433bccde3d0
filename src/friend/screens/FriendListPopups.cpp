/*
 * Asks the friend list's questions and reports their outcomes. A question popup stores its kind
 * and, for a single player, the two ids; a button turns these into a FriendListConnectScene, and
 * answer pushes it at most once. That scene later asks for an outcome popup, whose texts are
 * composed by static functions from the flag and the counts. Closing the outcome clears the scene
 * stack and opens a new list on the tab stored in m_type.
 */
#include "friend/screens/FriendListPopups.h"

#include "friend/data/UserFriend.h"
#include "friend/screens/FriendApplyEndPopup.h"
#include "friend/screens/FriendListConnectScene.h"

#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"

namespace {

// Gives null for a row past the end, which covers an empty list too. A tag of -1 cast to size_t
// becomes a huge number and is refused by the same test.
template <typename Record> const Record* rowOf(const std::vector<Record*>& list, std::size_t row)
{
    return row < list.size() ? list[row] : nullptr;
}

// Returns the label so that a caller can go on styling it, as the yellow note does.
engine::Label* placeText(engine::Node* base, engine::Label* label, float height)
{
    label->setPosition(base->getContentSize().width / 2, height);
    base->addChild(label);
    return label;
}

} // namespace

MyScene* FriendListCheckPopup::make(Kind kind, std::size_t row)
{
    auto* layer = new FriendListCheckPopup();
    return namedSceneOver(layer, layer->init(kind, row), "FriendListCheckPopup");
}

MyScene* FriendListCheckPopup::allConsentScene() { return make(Kind::AllConsent, 0); }
MyScene* FriendListCheckPopup::allRejectScene() { return make(Kind::AllReject, 0); }
MyScene* FriendListCheckPopup::consentScene(std::size_t row) { return make(Kind::Consent, row); }
MyScene* FriendListCheckPopup::releaseScene(std::size_t row) { return make(Kind::Release, row); }

bool FriendListCheckPopup::init(Kind kind, std::size_t row)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    const auto yes = [this](engine::Ref* sender) { callbackYes(sender); };
    const auto no = [this](engine::Ref* sender) { callbackNo(sender); };
    // Counted when the popup is built and then fixed in the text: three pending requests give
    // "3人の申請を" and the question on the next line. The request itself names no count, it only
    // carries the all flag.
    const std::size_t pending = UserFriendApply::getInstance()->getList().size();
    if (kind == Kind::AllConsent || kind == Kind::AllReject) {
        const bool consent = kind == Kind::AllConsent;
        PopupBase* frame = PopupBase::createTitlePopupBranchMini(
            consent ? "フレンド承諾" : "フレンド拒否", "はい", "いいえ", yes, no);
        if (!frame)
            return false;
        setFrame(frame, visibleCentre());
        m_text = std::to_string(pending) + (consent ? "人の申請を\n承諾しますか？" : "人の申請を\n拒否しますか？");
        addCentredText(frame->getBase(), m_text, kTextSize);
        return true;
    }

    // Requests and friends are different record types in different lists; their common base lets
    // the rest of the method handle both the same way.
    const UserAvatarStatusOther* player = nullptr;
    if (kind == Kind::Consent)
        player = rowOf(UserFriendApply::getInstance()->getList(), row);
    else
        player = rowOf(UserFriend::getInstance()->getList(), row);
    // The list may have changed since the row was drawn. Without a record there is nobody to ask
    // about, so no popup appears.
    if (!player)
        return false;
    // The ids are copied now, so the answer still concerns the player shown even if the list is
    // replaced or reordered while the popup is open.
    m_ownId = player->getOwnId();
    m_avatarId = player->getAvatarId();
    // A request has three ways out: accept, refuse, or close without answering. A release needs
    // only yes and no, where no simply closes.
    PopupBase* frame = kind == Kind::Consent
        ? PopupBase::createPopupSizeSpecification(kConsentSize, "確認", "承諾", yes, "拒否",
              [this](engine::Ref* sender) { callbackReject(sender); }, "閉じる", no)
        : PopupBase::createTitlePopupBranchMini("フレンド解除", "はい", "いいえ", yes, no);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // The frame itself serves as the parent when it has no base node, so the panel and the text
    // always have somewhere to go.
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const float height = base->getContentSize().height;
    m_text = kind == Kind::Consent ? "フレンド申請を承諾しますか？" : "フレンドを解除しますか？";
    engine::Node* panel = player->createAvatarInfoView(nullptr);
    if (kind == Kind::Consent) {
        // The panel is optional: if none can be made, the question is still placed at its usual
        // height. On a base 300 high the panel is centred at 210 and the text at 150.
        if (panel) {
            panel->setPosition(base->getContentSize().width / 2, height - 90);
            base->addChild(panel);
        }
        placeText(base, makeText(m_text, kTextSize), height - 150);
    } else {
        if (panel) {
            panel->setPosition(base->getContentSize().width / 2, height * 0.67f);
            base->addChild(panel);
        }
        // Fractions of the height are used here because the size of this frame is not set by this
        // class: on a base 200 high the panel sits at 134 and the text at 76.
        placeText(base, makeText(m_text, kTextSize), height * 0.38f);
    }
    return true;
}

// Both accept and refuse come through here and share m_answered, so one popup cannot send two
// answers. If next is null the flag stays clear and the buttons stay usable, so the player can try
// again or close.
void FriendListCheckPopup::answer(engine::Ref* sender, MyScene* next)
{
    if (m_answered || !next)
        return;
    m_answered = true;
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender))
        item->setEnabled(false);
    engine::Director::getInstance()->pushScene(next);
}

void FriendListCheckPopup::callbackYes(engine::Ref* sender)
{
    using Action = FriendListConnectScene::Action;
    // The questions about all requests send flag 1 with ids 0, those about one player send flag 0
    // with the stored ids.
    switch (m_kind) {
    case Kind::AllConsent:
        answer(sender, FriendListConnectScene::scene(Action::Consent, 1, 0, 0));
        break;
    case Kind::AllReject:
        answer(sender, FriendListConnectScene::scene(Action::Reject, 1, 0, 0));
        break;
    case Kind::Consent:
        answer(sender, FriendListConnectScene::scene(Action::Consent, 0, m_ownId, m_avatarId));
        break;
    case Kind::Release:
        answer(sender, FriendListConnectScene::scene(Action::Release, 0, m_ownId, m_avatarId));
        break;
    }
}

void FriendListCheckPopup::callbackReject(engine::Ref* sender)
{
    answer(sender, FriendListConnectScene::scene(FriendListConnectScene::Action::Reject, 0, m_ownId, m_avatarId));
}

// After an answer the waiting scene lies on top of the stack, so a late close must not pop
// anything.
void FriendListCheckPopup::callbackNo(engine::Ref* sender)
{
    if (!m_answered)
        popOnce(sender);
}

// Decides for FriendListConnectScene whether a refused acceptance ends with a notice or offers a
// retry.
bool FriendListEndPopup::checkErrorCode(std::int16_t code)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    return code == codes.DEF_RETURN_CODE_ERROR_MY_MAX || code == codes.DEF_RETURN_CODE_ERROR_OPPONENT_MAX;
}

// For all requests the number accepted is named, so a friendCnt of 3 gives "3人と" and the rest on a
// second line. For a single one notFriendCnt alone chooses the text, and friendCnt is ignored.
std::string FriendListEndPopup::consentText(std::uint8_t allFlg, std::uint8_t friendCnt, std::uint8_t notFriendCnt)
{
    if (allFlg == 1)
        return std::to_string(friendCnt) + "人と\nフレンドになりました";
    return notFriendCnt == 0 ? "フレンドになりました" : "フレンドに\n登録されています";
}

// A flag of 1 and a notFriendCnt of 2 give "※2人とフレンドになれませんでした". A single request gets no note,
// because consentText already has its own wording for that case.
std::string FriendListEndPopup::consentNote(std::uint8_t allFlg, std::uint8_t notFriendCnt)
{
    if (allFlg != 1 || notFriendCnt == 0)
        return "";
    return "※" + std::to_string(notFriendCnt) + "人とフレンドになれませんでした";
}

// An empty note means a single centred text, and type is the tab the list opens on after closing.
MyScene* FriendListEndPopup::make(const std::string& text, const std::string& note, FriendListScene::Type type)
{
    auto* layer = new FriendListEndPopup();
    return namedSceneOver(layer, layer->init(text, note, type), "FriendListEndPopup");
}

MyScene* FriendListEndPopup::consentScene(std::uint8_t allFlg)
{
    const UserFriendApply* applies = UserFriendApply::getInstance();
    return make(consentText(allFlg, applies->getFriendCnt(), applies->getNotFriendCnt()),
        consentNote(allFlg, applies->getNotFriendCnt()), FriendListScene::Type::Apply);
}

MyScene* FriendListEndPopup::rejectScene(std::uint8_t allFlg)
{
    return make(allFlg == 1 ? "全て拒否しました" : "拒否しました", "", FriendListScene::Type::Apply);
}

MyScene* FriendListEndPopup::releaseScene() { return make("フレンドを解除しました", "", FriendListScene::Type::Friend); }

MyScene* FriendListEndPopup::errorScene(std::int16_t code)
{
    // The wording of the limits comes from FriendApplyEndPopup, so both flows describe a code in
    // the same words.
    return make(FriendApplyEndPopup::makeMessage(code), "", FriendListScene::Type::Apply);
}

bool FriendListEndPopup::init(const std::string& text, const std::string& note, FriendListScene::Type type)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_text = text;
    m_note = note;
    m_type = type;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        "確認", "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    // A frame without a base still makes a valid popup that can be closed; only the text is left
    // out.
    if (!base)
        return true;
    if (note.empty()) {
        addCentredText(base, text, kTextSize);
        return true;
    }
    // Two texts share the space at 62 and 38 percent of the height, evenly around the middle: on a
    // base 150 high that is 93 and 57.
    const float height = base->getContentSize().height;
    placeText(base, makeText(text, kTextSize), height * 0.62f);
    placeText(base, makeText(note, kTextSize), height * 0.38f)->setColor(NamedColor::YELLOW);
    return true;
}

void FriendListEndPopup::callbackClose(engine::Ref*)
{
    // A second press must not clear the stack and replace the root again.
    if (m_closed)
        return;
    m_closed = true;
    engine::Director* director = engine::Director::getInstance();
    // The question, the waiting scene and this popup all go before the root is exchanged, so
    // nothing of the finished flow remains above the new list. The new list copies its rows
    // afresh, which is how the outcome becomes visible.
    director->popToRootScene();
    if (MyScene* list = FriendListScene::scene(m_type))
        director->replaceRootScene(list);
}
