/*
 * Shows the matching room while the socket work of the base class goes on. init connects the
 * screen to the ready model and the socket: the model's callbacks redraw the countdown and the
 * room's guardians, and socket errors, closes, the disconnect event and the timeouts all meet in
 * errDisConnect, which shows a single notice. One timer key covers two waits in turn, first for
 * the connection and then, from onSocketSuccess, for the match. roomEntryUpdate compares the
 * model's entries with m_entries and rebuilds only the slots whose player changed.
 */
#include "guardian_battle/screens/GuardianBattleReady.h"

#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/net/GuardianBattleCautionPopup.h"
#include "guardian_battle/net/GuardianBattleReadyModel.h"
#include "guardian_battle/net/GuardianBattleSockets.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/ShareMyUserGuardianManager.h"

#include "data/UserData.h"
#include "ui/AppDelegate.h"
#include "ui/ListenerManager.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kTextSize = 12;
constexpr float kFadeSeconds = 0.5f;
constexpr float kYouMarkRise = 50;

} // namespace

MyScene* GuardianBattleReady::scene(bool /*flag*/)
{
    MyScene* scene = MyScene::create();
    scene->setName("GuardianBattleReady");
    if (GuardianBattleReady* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianBattleReady* GuardianBattleReady::create()
{
    auto* layer = new GuardianBattleReady();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianBattleReady::init()
{
    // The layer is initialised first, as the base's init is given this object; the model and
    // socket are used only after both have succeeded.
    if (!engine::Layer::init() || !GuardianBattleReadyBase::init(this))
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    if (engine::Node* layout = engine::layout::createNode(kLayout)) {
        layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(layout);
        // Stays null when the layout or the text is missing, and drawCount then does nothing.
        m_countLabel = engine::layout::childAs<engine::ui::Text>(layout, { 71, 193, 197 });
    }
    addChild(ShareMyUserGuardianManager::create());
    // The RefPtr holds the record just for this block; the panel takes its texts from it and keeps
    // no reference.
    if (engine::RefPtr<UserGuardianBattlePerf> perf(UserGuardianBattlePerf::create()); perf) {
        if (engine::Node* panel = GuardianBattlePerfPanel::create(*perf)) {
            panel->setPosition(visible.width / 2, visible.height - 80);
            addChild(panel);
            GuardianBattlePerfPanel::drawMainGrade(panel);
        }
    }
    ListenerManager* listeners = ListenerManager::create();
    listeners->setListener(AppDelegate::kDisconnectEvent.name(), [this](engine::EventCustom* event) { errDisConnect(event); });
    addChild(listeners);

    GuardianBattleReadyModel* model = getReadyModel();
    model->setCountChanged([this](std::int8_t count) { drawCount(count); });
    // The callback reports later changes only, so the current count is drawn once by hand.
    drawCount(model->getCount());
    model->setEntriesChanged([this] { roomEntryUpdate(); });

    WaitConnect* wait = WaitConnect::create();
    wait->setName(kWaitName);
    addChild(wait, 1);
    // The wait for the connection. onSocketSuccess replaces it under the same key.
    scheduleOnce([this](float elapsed) { errTimeOut(elapsed); }, kConnectSeconds, kTimeOutKey);
    // Neither callback has an event to pass on; errDisConnect does not read its argument, so null
    // will do.
    getReadySocket()->setErrorCallback([this](Socket*, const std::string&) { errDisConnect(nullptr); });
    getReadySocket()->setCloseCallback([this](Socket*) { errDisConnect(nullptr); });
    return true;
}

void GuardianBattleReady::drawCount(std::int8_t count)
{
    // std::to_string promotes the int8 to int, so 12 gives "12秒" and not a character.
    if (m_countLabel)
        m_countLabel->setString(std::to_string(count) + "秒");
}

// The first timer is removed before the key is used again, and the 20 s count from here: a
// connection made after 3 s runs out 23 s after the screen was set up.
void GuardianBattleReady::onSocketSuccess()
{
    removeChildByName(kWaitName);
    unschedule(kTimeOutKey);
    scheduleOnce([this](float elapsed) { errTimeOut(elapsed); }, kMatchSeconds, kTimeOutKey);
}

// Called for any change of the entries, so it must leave unchanged slots alone; rebuilding them
// would restart their jump and fade.
void GuardianBattleReady::roomEntryUpdate()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::map<std::int8_t, GuardianBattleReadyModel::EntryData>& entries = getReadyModel()->getEntries();
    for (std::int8_t slot = 0; slot < GuardianBattleReadyModel::kSlots; ++slot) {
        const auto found = entries.find(slot);
        // A slot missing from the map and one with ownId 0 both count as empty.
        if (found == entries.end() || found->second.ownId == 0) {
            removeGuardian(slot);
            continue;
        }
        const GuardianBattleReadyModel::EntryData& entry = found->second;
        // The lookup inserts a blank entry for a new slot. Its ownId 0 differs from the nonzero
        // one here, so the slot is built, and removeGuardian erases the blank again.
        if (m_entries[slot].ownId == entry.ownId)
            continue;
        removeGuardian(slot);
        engine::Node* holder = engine::Node::create();
        // Needed for the fade: the opacity is set on the holder, and without the cascade the
        // guardian and the mark would not follow it.
        holder->setCascadeOpacityEnabled(true);
        GuardianAnim* anim = GuardianAnim::create(2, entry.imgId, entry.tribeId);
        if (anim) {
            anim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The jump plays once, then its end callback starts the looping wait motion.
            anim->playMotion("jump", false, AnimBase::AnimCallback {}, [anim](engine::Node*, const std::string&) {
                anim->playMotion("wait", true, AnimBase::AnimCallback {});
            });
            holder->addChild(anim);
        }
        if (static_cast<std::uint32_t>(entry.ownId) == UserData::getInstance()->getOwnId()) {
            if (engine::Sprite* you = engine::Sprite::create(kYouMark)) {
                you->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2 + kYouMarkRise);
                holder->addChild(you);
            }
        }
        m_entries[slot] = ViewEntryData { entry.ownId, anim, holder };
        const engine::Vec2 at = m_slotPositions[slot];
        // The slot positions are meant for a width of 320 and are shifted to stay centred: at a
        // visible width of 400 the shift is 40, so slot 1 stands at x 90.
        holder->setPosition((visible.width - 320) / 2 + at.x, at.y);
        holder->setOpacity(0);
        holder->runAction(engine::FadeIn::create(kFadeSeconds));
        addChild(holder);
    }
}

// The entry leaves the map at once while its node fades for another half second and then removes
// itself, so a new guardian can take the slot during the fade. A blank entry has no holder to
// fade.
void GuardianBattleReady::removeGuardian(std::int8_t slot)
{
    const auto found = m_entries.find(slot);
    if (found == m_entries.end())
        return;
    if (engine::Node* holder = found->second.holder)
        holder->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
    m_entries.erase(found);
}

void GuardianBattleReady::onSocketRoomNotFind(Socket* /*socket*/, const VariantMap& /*map*/)
{
    engine::Director* director = engine::Director::getInstance();
    PopupBase* popup = PopupBase::createPopupBranchMini(
        "再検索", "戻る",
        [this](engine::Ref*) {
            // The stack goes back to its root before the new search starts, which takes the popup
            // scene away first.
            engine::Director::getInstance()->popToRootScene();
            startMatching();
        },
        [](engine::Ref*) {
            engine::Director::getInstance()->replaceRootScene(GuardianBattleMatchSelect::scene());
        });
    if (!popup)
        return;
    // The popup is shown even if the text cannot be created, so both choices stay available.
    if (engine::Label* text = engine::Label::createWithTTF("対戦相手がみつかりません", kFont, kTextSize)) {
        text->setPosition(popup->getContentSize().width / 2, popup->getContentSize().height / 2);
        popup->addChild(text);
    }
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (MyScene* scene = PopupBaseScene::scene(popup, nullptr))
        director->pushScene(scene);
}

// Disconnecting may already report the close through the callback set in init; the call after it
// then returns at the flag.
void GuardianBattleReady::errTimeOut(float /*elapsed*/)
{
    getReadySocket()->disconnectSocket();
    errDisConnect(nullptr);
}

void GuardianBattleReady::errDisConnect(engine::EventCustom* /*event*/)
{
    // A cut socket reports its close too: one notice is enough.
    if (m_noticeShown)
        return;
    // Set before the push and not reset, so one screen shows the notice once at most. Removing the
    // timer keeps a pending timeout from firing behind it.
    m_noticeShown = true;
    unschedule(kTimeOutKey);
    GuardianBattleCautionPopup::push();
}
