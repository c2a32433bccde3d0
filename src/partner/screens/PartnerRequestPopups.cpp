/*
 * The questions, requests and notices around a partner application. A check popup keeps the
 * target's two ids; its yes button hands a fresh request to send(), which pushes a notice on
 * success, and the notice's button either replaces the whole scene stack or pops just itself. The
 * room variant first looks the player up and builds its frame only when the answer is in. Requests
 * are children with fixed names, and those names are how the popups tell that one is still
 * running.
 */
#include "partner/screens/PartnerRequestPopups.h"

#include "partner/data/PartnerNotEntryData.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerMainInfoView.h"
#include "partner/screens/PartnerPlayerListScenes.h"
#include "partner/screens/PartnerScene.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kRequestName = "partner_request";
constexpr const char* kLookupName = "partner_lookup";

} // namespace

void PartnerCheckPopup::callbackNo(engine::Ref* button) { popOnce(button); }

bool PartnerCheckPopup::initCheck(std::uint32_t ownId, std::uint32_t avatarId, const std::string& message,
    float height, const Button& first, const Button& second, const Button& third)
{
    // The base starts without a frame, because the frame's buttons need callbacks bound to this
    // object; setFrame() hands it over below.
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_ownId = ownId;
    m_avatarId = avatarId;
    // Turns a button's member function pointer into the callback the frame expects. A button
    // without an action gives a null callback, which is how the two-button questions fill their
    // third place.
    const auto action = [this](const Button& button) -> PopupBase::Callback {
        if (!button.action)
            return nullptr;
        // The pointer is copied into the callback because the Button arguments are temporaries of
        // the calling scene() and are gone when the player taps.
        return [this, act = button.action](engine::Ref* sender) { (this->*act)(sender); };
    };
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, height), "確認", first.text,
        action(first), second.text, action(second), third.text, action(third));
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* label = makeText(message, 12);
        // The text sits 20 above the middle, towards the title and away from the buttons: on a
        // base 180 high its centre is at 110.
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 20);
        base->addChild(label);
    }
    return true;
}

void PartnerCheckPopup::send(
    PartnerNotEntryOpponentConnect* request, std::function<MyScene*()> notice, std::function<void()> afterNotice)
{
    // One request at a time: a second tap while it is on its way sends
    // nothing. The request leaves the popup however it ends, so the question
    // can be answered again after a notice.
    if (!request || getChildByName(kRequestName))
        return;
    request->setName(kRequestName);
    // The ids come from the popup, so initCheck() must have run; subclasses only choose the
    // request type and the notice.
    request->setOpponentOwnID(m_ownId);
    request->setOpponentAvatarId(m_avatarId);
    request->setEndRemoveFlg(true);
    // Both functions are moved into the request's callback, since they must outlive this call. The
    // notice is built only once the request has succeeded, so nothing is shown for a failed one.
    request->setOnFinishedUpdate([notice = std::move(notice), afterNotice = std::move(afterNotice)] {
        if (MyScene* end = notice())
            engine::Director::getInstance()->pushScene(end);
        // Runs after the push, and also when no notice could be made.
        if (afterNotice)
            afterNotice();
    });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    addChild(request);
    request->connect();
}

MyScene* PartnerInviteAgreeCheckPopup::scene(std::uint32_t ownId, std::uint32_t avatarId)
{
    auto* popup = new PartnerInviteAgreeCheckPopup();
    // The casts store the subclass's handlers under the base's member pointer type. Calling them
    // through the base is valid only because the object really is of that subclass, so a handler
    // must belong to the class created just above. The height of 240 makes room for three buttons,
    // where the two-button questions with a message of the same length use 180.
    const bool made = popup->initCheck(ownId, avatarId, "このプレイヤーからの申請を\n承諾しますか？", 240,
        { "承諾", static_cast<void (PartnerCheckPopup::*)(engine::Ref*)>(&PartnerInviteAgreeCheckPopup::callbackInviteConsent) },
        { "拒否", static_cast<void (PartnerCheckPopup::*)(engine::Ref*)>(&PartnerInviteAgreeCheckPopup::callbackInviteDelete) },
        { "閉じる", &PartnerCheckPopup::callbackNo });
    return namedSceneOver(popup, made, "PartnerInviteAgreeCheckPopup");
}

void PartnerInviteAgreeCheckPopup::callbackInviteConsent(engine::Ref*)
{
    send(PartnerNotEntryInviteConsentConnect::create(), &PartnerRequestEndPopup::consentEnd);
}

void PartnerInviteAgreeCheckPopup::callbackInviteDelete(engine::Ref*)
{
    // Refusing goes through the same path as consenting; only the request and the notice differ,
    // and the notice decides where the player ends up.
    send(PartnerNotEntryInviteDeleteConnect::create(), &PartnerRequestEndPopup::inviteDeleteEnd);
}

MyScene* PartnerRequestDeleteCheckPopup::scene(std::uint32_t ownId, std::uint32_t avatarId)
{
    auto* popup = new PartnerRequestDeleteCheckPopup();
    const bool made = popup->initCheck(ownId, avatarId, "パートナー申請を\n取り下げますか？", 180,
        { "はい", static_cast<void (PartnerCheckPopup::*)(engine::Ref*)>(&PartnerRequestDeleteCheckPopup::callbackYes) },
        { "いいえ", &PartnerCheckPopup::callbackNo }, { "", nullptr });
    return namedSceneOver(popup, made, "PartnerRequestDeleteCheckPopup");
}

void PartnerRequestDeleteCheckPopup::callbackYes(engine::Ref*)
{
    send(PartnerNotEntryRequestDeleteConnect::create(), &PartnerRequestEndPopup::requestDeleteEnd);
}

MyScene* PartnerRequestSearchListCheckPopup::scene(std::uint32_t ownId, std::uint32_t avatarId)
{
    auto* popup = new PartnerRequestSearchListCheckPopup();
    const bool made = popup->initCheck(ownId, avatarId, "このプレイヤーに\nパートナー申請しますか？", 180,
        { "はい", static_cast<void (PartnerCheckPopup::*)(engine::Ref*)>(&PartnerRequestSearchListCheckPopup::callbackYes) },
        { "いいえ", &PartnerCheckPopup::callbackNo }, { "", nullptr });
    return namedSceneOver(popup, made, "PartnerRequestSearchListCheckPopup");
}

void PartnerRequestSearchListCheckPopup::callbackYes(engine::Ref*)
{
    send(PartnerNotEntryRequestAndInviteSetConnect::create(), &PartnerRequestEndPopup::requestEnd);
}

MyScene* PartnerRequestSearchListRoomScene::scene(std::uint32_t avatarId)
{
    auto* popup = new PartnerRequestSearchListRoomScene();
    return namedSceneOver(popup, popup->init(avatarId), "PartnerRequestSearchListRoomScene");
}

bool PartnerRequestSearchListRoomScene::init(std::uint32_t avatarId)
{
    // Only the lookup starts here. The popup has no frame until downloadEnd() runs, so code called
    // in between has to cope with getPopupNode() being null.
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_avatarId = avatarId;
    PartnerNotEntryUserSearchConnect* lookup = PartnerNotEntryUserSearchConnect::create();
    if (!lookup)
        return false;
    lookup->setName(kLookupName);
    // The search request takes the id as text, so 1234 is passed as "1234".
    lookup->setAvatarIdString(std::to_string(avatarId));
    lookup->setEndRemoveFlg(true);
    lookup->setOnFinishedUpdate([this] { downloadEnd(); });
    lookup->setOnErr([] { PartnerFrame::backToLobby(); });
    // Must be a child under its name before it connects: onEnter() reads a missing lookup with no
    // frame as a refused one and would close the popup.
    addChild(lookup);
    lookup->connect();
    return true;
}

void PartnerRequestSearchListRoomScene::downloadEnd()
{
    // Keeps a second call from building another frame over the first.
    if (getPopupNode())
        return;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(320, 390), "確認", "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    const PartnerNotEntryRequestSearchData& found = *PartnerNotEntryRequestSearchData::getInstance();
    // A lookup that found nobody leaves the popup without a row.
    m_row = base ? PartnerMainInfoView::createMainInfoTableCellView(found, 0, true, "パートナー申請する",
                       [](engine::Node*) {
                           // The results are read again at the tap rather than kept from the
                           // build, so the question gets the ids of the record that is first in
                           // the store at that time, and an empty store asks nothing.
                           const std::vector<BasePartnerNotEntryData::Data> records
                               = PartnerNotEntryRequestSearchData::getInstance()->getData();
                           if (records.empty())
                               return;
                           if (MyScene* ask = PartnerRequestSearchListRoomCheckPopup::scene(
                                   records.front().own_id, records.front().avatar_id))
                               engine::Director::getInstance()->pushScene(ask);
                       })
                 : nullptr;
    if (m_row) {
        // A row exists only if there was a base, so the base needs no further test here.
        m_row->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 14);
        base->addChild(m_row);
    }
    onScaling();
}

void PartnerRequestSearchListRoomScene::callbackClose(engine::Ref* button) { popOnce(button); }

void PartnerRequestSearchListRoomScene::onEnter()
{
    // On the first entry the lookup begun in init() is normally still a child, so the test below
    // fails and the popup waits. Coming back from the question it fails as well, because the frame
    // exists by then.
    PopupBaseScene::onEnter();
    // Shown again with no lookup left and nothing built: the lookup was
    // refused and its notice has been closed. An empty popup would hold the
    // player on a still of the room with nothing to press.
    if (!getPopupNode() && !getChildByName(kLookupName))
        setPopImmediate([this] { popOnce(nullptr); });
}

MyScene* PartnerRequestSearchListRoomCheckPopup::scene(std::uint32_t ownId, std::uint32_t avatarId)
{
    auto* popup = new PartnerRequestSearchListRoomCheckPopup();
    // Read once, so that the text and the height always match: the three-line question for a
    // player with an application already out gets 210, the two-line one 180.
    const bool pending = PartnerNotEntryRequestData::getInstance()->isData();
    const bool made = popup->initCheck(ownId, avatarId,
        pending ? "現在、パートナー申請中です\n現在の申請を取り下げて\nこのプレイヤーに申請しますか？"
                : "このプレイヤーに\nパートナー申請しますか？",
        pending ? 210 : 180,
        { "はい", static_cast<void (PartnerCheckPopup::*)(engine::Ref*)>(&PartnerRequestSearchListRoomCheckPopup::callbackYes) },
        { "いいえ", &PartnerCheckPopup::callbackNo }, { "", nullptr });
    return namedSceneOver(popup, made, "PartnerRequestSearchListRoomCheckPopup");
}

void PartnerRequestSearchListRoomCheckPopup::callbackYes(engine::Ref*)
{
    // The two pops wait on this covered question until the notice is closed:
    // then they close the question and the room popup.
    send(PartnerNotEntryRequestAndInviteSetConnect::create(), &PartnerRequestEndPopup::roomRequestEnd, [this] {
        // Counted on a stack of room, room popup, question and notice: the notice pops itself, the
        // first pop here removes the question and the second the room popup, which leaves the
        // room. Another scene pushed in between would make the count wrong.
        setPopImmediate([] {
            engine::Director* director = engine::Director::getInstance();
            director->popScene();
            director->popScene();
        });
    });
}

MyScene* PartnerRequestEndPopup::roomRequestEnd()
{
    // The null next scene makes the notice pop only itself, so the room beneath survives; the
    // notice with the same text in requestEnd() replaces the root instead.
    return make("パートナー申請を行いました", nullptr, "PartnerRequestSearchListRoomEndPopup");
}

MyScene* PartnerRequestEndPopup::make(const std::string& message, std::function<MyScene*()> next, const char* name)
{
    auto* popup = new PartnerRequestEndPopup();
    // Kept as a function and not as a finished scene, so the next screen is built when the notice
    // is closed and shows the data of that moment. The name passed along tells the notices apart,
    // as they share one class.
    popup->m_next = std::move(next);
    return namedSceneOver(popup, popup->initNotice(message, 10), name);
}

MyScene* PartnerRequestEndPopup::consentEnd()
{
    return make("申請を承諾しました", &PartnerScene::scene, "PartnerInviteAgreeConsentEndPopup");
}

MyScene* PartnerRequestEndPopup::inviteDeleteEnd()
{
    return make(
        "申請を拒否しました",
        [] {
            // Decided on closing: while the store still has received requests the player returns
            // to a freshly built list, and after the last one to the hub. Refusing one of two
            // therefore shows the list with the other.
            return PartnerNotEntryInviteData::getInstance()->isData() ? PartnerInviteAgreeScene::scene()
                                                                      : PartnerNotEntryScene::scene();
        },
        "PartnerInviteAgreeDeleteEndPopup");
}

MyScene* PartnerRequestEndPopup::requestDeleteEnd()
{
    return make("パートナー申請を取り下げました", &PartnerNotEntryScene::scene, "PartnerRequestDeleteEndPopup");
}

MyScene* PartnerRequestEndPopup::requestEnd()
{
    return make("パートナー申請を行いました", &PartnerNotEntryScene::scene, "PartnerRequestSearchListEndPopup");
}

void PartnerRequestEndPopup::callbackYes(engine::Ref*)
{
    if (m_closed)
        return;
    // Set before anything moves, so a second tap cannot pop a further scene or build the next
    // screen twice.
    m_closed = true;
    if (!m_next) {
        popScenes(1);
        return;
    }
    // Replacing the root drops the question and the list under the notice as well, so neither can
    // be reached again with records that are out of date.
    if (MyScene* next = m_next())
        engine::Director::getInstance()->replaceRootScene(next);
}
