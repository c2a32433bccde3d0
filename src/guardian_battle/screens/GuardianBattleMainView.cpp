/*
 * Builds the battle screen once from the model and then reacts to events. scene() makes the scene
 * and the layer, and init(model) adopts model and controller, builds the panels, places them over
 * the chat, and registers listeners last, when all their sources exist. Model events drive the
 * count, the fever and the two staging steps; taps and hits are emitted onward. The end runs from
 * onSetProcId through endNext and endView to a tap, which emits the end of battle; nextScene then
 * swaps in the result download.
 */
#include "guardian_battle/screens/GuardianBattleMainView.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/net/GuardianBattleMainController.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"
#include "guardian_battle/screens/GuardianBattleDebugButtons.h"
#include "guardian_battle/screens/GuardianBattlePlayerLostNotice.h"
#include "guardian_battle/screens/GuardianBattleResultDownloadView.h"
#include "guardian_battle/staging/GuardianBattleDirectionAnim.h"
#include "guardian_battle/view/GuardianBattleCharDebugView.h"
#include "guardian_battle/view/GuardianBattleCharStatusView.h"
#include "guardian_battle/view/GuardianBattleCharView.h"
#include "guardian_battle/view/GuardianBattleChat.h"
#include "guardian_battle/view/GuardianBattleChatBalloon.h"
#include "guardian_battle/view/GuardianBattleCheerInputLayer.h"
#include "guardian_battle/view/GuardianBattleCheerView.h"
#include "guardian_battle/view/GuardianBattleInputView.h"
#include "guardian_battle/view/GuardianBattleSelectTarget.h"
#include "guardian_battle/view/GuardianBattleTagHpView.h"
#include "guardian_battle/view/GuardianBattleTagSkillGageView.h"
#include "guardian_battle/view/GuardianBattleTagSkillView.h"

#include "core/Debug.h"
#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/TouchNode.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutReader.h"

#include <climits>
#include <cstdio>
#include <vector>

namespace {

using namespace GuardianBattleEvent;

// The five sprites of the fever staging share this image and differ in opacity and start time.
constexpr const char* kFeverImage = "Parts/Guardian/Battle/Fever.png";
constexpr const char* kFeverSe = "Se/General/Fever.ogg";
constexpr const char* kStartSe = "Se/General/Battle/BattleStart.ogg";
constexpr int kFeverSprites = 5;
// Indexed together with the sprite loop in onSetFeaver, from the solid leader to the faintest
// follower. If kFeverSprites grew without new values here, the missing ones would be 0 and those
// sprites invisible.
constexpr std::uint8_t kFeverOpacity[kFeverSprites] = { 255, 130, 100, 80, 50 };

// Passes 0 as the fallback, so handlers see a missing number as 0 and must cope with that as an id
// or a time.
std::int32_t readInt(const VariantMap& payload, const char* key) { return ServerResponse::getIVal(payload, key, 0); }

// Clamps before narrowing: 200 becomes 127, where a bare cast would wrap it to -56 and could hit
// another entry's id.
std::int8_t toEntry(std::int32_t value) { return static_cast<std::int8_t>(std::clamp<std::int32_t>(value, INT8_MIN, INT8_MAX)); }

} // namespace

// Returns null if the scene, the layer or the build fails. create() only runs the parameterless
// init, which does nothing, so the screen is empty until init(model) has run.
MyScene* GuardianBattleMainView::scene(GuardianBattleMainModel* model)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::createWithDefaultBgmGuardian();
    GuardianBattleMainView* view = create();
    if (!scene || !view)
        return nullptr;
    scene->setName("GuardianBattleMainView");
    // Set before init so that an override of init or of a creation step can already reach the
    // scene. The pointer is not retained; the scene is the parent and outlives its child.
    view->setMyScene(scene);
    if (!view->init(model))
        return nullptr;
    scene->addChild(view);
    return scene;
}

// Called from init once m_model is set and added, so an override may rely on the model but not on
// the layout or any panel.
GuardianBattleMainController* GuardianBattleMainView::createController()
{
    return GuardianBattleMainController::create(m_model, this, this);
}

// An override may return null: init then leaves the gauge out, and standOverChat and listen skip
// it.
GuardianBattleTagSkillGageView* GuardianBattleMainView::createGuardianBattleTagSkillGageView(
    std::int8_t entryId, GuardianBattleGroup* group)
{
    return GuardianBattleTagSkillGageView::create(entryId, group);
}

GuardianBattleInputView* GuardianBattleMainView::createGuardianBattleInputView(
    GuardianBattleSelectTarget* selector, GuardianBattleChar* character, GuardianBattlePlayer* player)
{
    return GuardianBattleInputView::create(selector, character, player);
}

// The order matters: the model feeds the controller, buildCharacters makes the selector that the
// skill panel needs, the chat must stand before anything is placed on it, and the listeners need
// the finished gauge. Only a failed layer, a null model or a missing controller stops the build;
// any other part that cannot be made is left out.
bool GuardianBattleMainView::init(GuardianBattleMainModel* model)
{
    if (!engine::Layer::init() || !model)
        return false;
    // The model and controller move under the screen, kept alive while they move.
    const engine::RefPtr<GuardianBattleMainModel> keptModel(model);
    m_model = model;
    // addChild needs a node without a parent, and leaving the old parent may drop the last
    // reference; the local reference bridges that gap.
    m_model->removeFromParent();
    addChild(m_model);
    m_controller = createController();
    if (!m_controller)
        return false;
    const engine::RefPtr<GuardianBattleMainController> keptController(m_controller);
    m_controller->removeFromParent();
    addChild(m_controller);
    // Goes through the virtual method, so a derived battle that replaces nextScene is reached by
    // the controller as well.
    m_controller->setNextScene([this] { nextScene(); });

    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_layout = engine::layout::createNode(kLayout);
    if (m_layout) {
        m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(m_layout, 0, "CSB");
        // These four children are dropped, while 106 to 108 stay, being the holders for the count
        // and the two HP views.
        for (const int tag : { 102, 103, 104, 105 })
            m_layout->removeChildByTag(tag);
    }
    buildCharacters();
    // Needs m_layout, whose holder takes the digits; without a layout the screen shows no count.
    setCountTime(m_model->getCountTime());

    GuardianBattleGroupManager* groups = m_model->getGroupManager();
    const std::int8_t own = m_model->getEntryId();
    GuardianBattleGroup* group1 = groups ? groups->getData(1) : nullptr;
    GuardianBattleGroup* group2 = groups ? groups->getData(2) : nullptr;
    const auto ownGroupAt = groups ? groups->getEntryGroupMap().find(own) : std::map<std::int8_t, std::int32_t>::const_iterator {};
    // An entry missing from the map gets group id 0, which is also what the cheer view is given
    // further down.
    const std::int32_t ownGroupId = groups && ownGroupAt != groups->getEntryGroupMap().end() ? ownGroupAt->second : 0;
    GuardianBattleGroup* ownGroup = groups ? groups->getData(ownGroupId) : nullptr;

    // Carries the staging tag, so the wait cover goes away when onSetProcId clears that tag at the
    // end of the ready step.
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 40012, kStagingTag);

    // Found by the name buildCharacters gave it. If that method left early or the selector was not
    // made, this is null and no skill panel is built.
    GuardianBattleSelectTarget* selector = static_cast<GuardianBattleSelectTarget*>(getChildByName("SelectTarget"));
    GuardianBattleChar* ownChar = m_model->getCharManager() ? m_model->getCharManager()->getData(own) : nullptr;
    GuardianBattlePlayer* ownPlayer = m_model->getPlayerManager() ? m_model->getPlayerManager()->getData(own) : nullptr;
    if (selector && ownChar && ownPlayer) {
        if (GuardianBattleInputView* input = createGuardianBattleInputView(selector, ownChar, ownPlayer)) {
            input->setIgnoreAnchorPointForPosition(false);
            input->setAnchorPoint(engine::Vec2(0.5f, 0));
            // The height of 7 is provisional: standOverChat lifts the panel once the chat exists.
            // With no chat it stays here, and the gauge at 150.
            input->setPosition(visible.width / 2, 7);
            addChild(input, 40003, "InputView");
        }
    }
    if (m_layout) {
        // Mind the crossing: group 1 sits in holder 108 and group 2 in 107. Group 2's view is
        // flipped to mirror the other.
        const std::pair<int, GuardianBattleGroup*> holders[] = { { kGroup1HpTag, group1 }, { kGroup2HpTag, group2 } };
        for (const auto& [tag, group] : holders) {
            engine::Node* holder = m_layout->getChildByTag(tag);
            GuarduanBattleTagHpView* hp = holder && group ? GuarduanBattleTagHpView::create(group) : nullptr;
            if (!hp)
                continue;
            hp->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            if (tag == kGroup2HpTag)
                hp->setPerFlipX(true);
            holder->addChild(hp);
        }
    }
    if (ownGroup) {
        m_tagGauge = createGuardianBattleTagSkillGageView(own, ownGroup);
        if (m_tagGauge) {
            m_tagGauge->setPosition(visible.width / 2, 150);
            addChild(m_tagGauge, 40004, "TagSkillGage");
        }
    }
    // The flag marks group 1, and the group id sent with a hit is derived from it, so true must
    // stay paired with group 1.
    const std::pair<GuardianBattleGroup*, bool> cutIns[] = { { group1, true }, { group2, false } };
    for (const auto& [group, side] : cutIns) {
        GuardianBattleTagSkillView* cutIn = group ? GuardianBattleTagSkillView::create(group, side) : nullptr;
        if (!cutIn)
            continue;
        cutIn->setPosition(visible.width / 2, visible.height / 2);
        addChild(cutIn, 40008);
        // Listeners are added as children of the screen, which keeps them alive after this
        // function and ends them with the screen, whose pointer their callbacks hold.
        MyListener* listener = MyListener::create(cutIn);
        const int groupId = side ? 1 : 2;
        listener->setCallBack(GuardianBattleTagSkillView::kHitTagSkill, std::function<void()>([this, groupId] {
            emitListener(kTagSkillViewHit, VariantMap { { "groupId", groupId } });
        }));
        addChild(listener);
    }
    buildChat();
    // Reads the sizes and positions of the chat, the skill panel and the gauge, so it must follow
    // the creation of all three.
    standOverChat();
    if (GuardianBattleCheer* cheer = m_model->getCheer()) {
        if (GuardianBattleCheerView* view = GuardianBattleCheerView::create(cheer, own, toEntry(ownGroupId))) {
            view->setPosition(visible.width / 2, visible.height / 2 + 100);
            addChild(view, 40001, "CheerInput");
        }
        if (GuardianBattleCheerInputLayer* input = GuardianBattleCheerInputLayer::create(cheer, own)) {
            input->setPosition(0, 0);
            addChild(input, 40001, "CheerInputLayer");
        }
    }
    if (Debug::getInstance()->getDebugUserFlg())
        GuardianBattleDebugButtons::add(this, m_debugViews, [this] { emitListener(kInputStop); });
    listen();
    // Emitted last, so whoever reacts to it finds every panel and listener in place.
    emitListener(kEndViewSet);
    return true;
}

// Makes the parts that exist once per guardian and collects the two maps for the target selector.
// Without a guardian or player manager it makes nothing, not even the selector.
void GuardianBattleMainView::buildCharacters()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    GuardianBattleCharManager* chars = m_model->getCharManager();
    GuardianBattlePlayerManager* players = m_model->getPlayerManager();
    GuardianBattleGroupManager* groups = m_model->getGroupManager();
    if (!chars || !players)
        return;
    GuardianBattleSelectTarget::CharMap charMap;
    GuardianBattleSelectTarget::ViewMap viewMap;
    const bool debug = Debug::getInstance()->getDebugUserFlg();
    chars->loopChild([&](GuardianBattleChar* character) {
        const std::int8_t entry = character->getEntryId();
        const std::string id = std::to_string(entry);
        GuardianBattlePlayer* player = players->getData(entry);
        // A guardian without a player is skipped whole: no figure, no status, no balloon and no
        // place in the selector's maps.
        if (!player)
            return;
        charMap[static_cast<std::uint32_t>(entry)] = character;
        // Depth in this screen is set by z-order: figures 10000, status panels 20000, balloons
        // 30000, the input panels, chat and cut-ins from 40001 to 40008, the selector 40010, the
        // fever 40011, staging 40012 and debug panels 40014. A new layer has to be fitted into
        // this ladder.
        if (GuardianBattleCharStatusView* status = GuardianBattleCharStatusView::create(character, player))
            addChild(status, 20000, "CharStatus" + id);
        if (GuardianBattleChatBalloon* balloon = GuardianBattleChatBalloon::create(player, character)) {
            // A nonzero start direction puts the balloon at the left edge, zero at the right,
            // level with the guardian's starting height.
            balloon->setPosition(character->getInitDirection() != 0 ? 0 : visible.width, character->getInitPos().y);
            addChild(balloon, 30000);
            // Keyed by avatar id, not entry id, because chat messages name the avatar. If two
            // players shared an id, the later one would take the messages.
            m_balloons[static_cast<std::uint32_t>(player->getAvatarId())] = balloon;
        }
        if (debug) {
            if (GuardianBattleCharDebugView* panel = GuardianBattleCharDebugView::create()) {
                addChild(panel, 40014);
                panel->init(character);
                m_debugViews.push_back(panel);
            }
        }
        GuardianBattleGroup* group = groups ? groups->getData(character->getGroupId()) : nullptr;
        if (GuardianBattleCharView* view = GuardianBattleCharView::create(character, player, group)) {
            addChild(view, 10000, "CharView" + id);
            viewMap[static_cast<std::uint32_t>(entry)] = view;
        }
    });
    // Made after the loop, when both maps are full. A guardian whose view could not be made is in
    // charMap but absent from viewMap, so the two need not match.
    if (GuardianBattleSelectTarget* selector
        = GuardianBattleSelectTarget::create(static_cast<std::uint8_t>(m_model->getEntryId()), charMap, viewMap))
        addChild(selector, 40010, "SelectTarget");
}

// The chat panel, drawn over what lies under it, fills the screen's foot
// with its input row and log: at the foot the skill buttons and their SP
// costs lay under it, out of sight and out of reach. The skill panel stands
// on the chat, and the tag gauge as high over it as the lower guardians'
// status panels let it: the gauge's foot still lies over the tops of the
// middle skill buttons, whose taps stay theirs.
void GuardianBattleMainView::standOverChat()
{
    constexpr float kPanelOverChat = 2;
    constexpr float kGaugeOverPanel = 30;
    engine::Node* input = getChildByName("InputView");
    if (!m_chat || !input)
        return;
    // The panel's anchor is at its foot, so this is its lower edge. With the chat at 2 and 200
    // high, the foot lands at 204; a panel 120 high then ends at 324 and the gauge is placed at
    // 354.
    input->setPositionY(m_chat->getPositionY() + m_chat->getContentSize().height + kPanelOverChat);
    if (m_tagGauge) {
        const float panelTop = input->getPositionY() + input->getContentSize().height;
        m_tagGauge->setPositionY(panelTop + kGaugeOverPanel);
        // The floor is handed over in world coordinates, while panelTop is in this layer's space,
        // hence the conversion.
        m_tagGauge->setTouchFloor(convertToWorldSpace(engine::Vec2(0, panelTop)).y);
    }
}

// Creates the chat, its stretch grip and the link from chat events to the balloons. Without a chat
// none of these exist, and the later users of m_chat check for null.
void GuardianBattleMainView::buildChat()
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_chat = GuardianBattleChat::create(m_model->getRoomName(), this);
    if (!m_chat)
        return;
    m_chat->setPosition(visible.width / 2 + origin.x, origin.y + 2);
    addChild(m_chat, 40007, "chat");
    const float chatTop = m_chat->getPositionY() + m_chat->getContentSize().height;
    const float minimum = m_chat->getPositionY() + m_chat->getContentSize().height * 0.5f;
    if (StretchHandle* handle = StretchHandle::create(this, visible.height * 0.9f, minimum, engine::Vec2(0, 0))) {
        handle->setScaleX(0.5f);
        const engine::Size size = handle->getContentSize();
        // The grip is drawn at half width, so a quarter of its full width is half of what is seen.
        // At a width of 80 its centre lies 23 from the right edge, leaving a margin of 3.
        handle->setPosition(visible.width - 3 - size.width * 0.25f, chatTop + 3 + size.height * 0.5f);
        handle->setTouchKindVec({ StretchHandle::ToTop, StretchHandle::ToStart });
        // Reads the grip's own position, so it must come after setPosition.
        handle->setMinStretch(handle->getPositionY());
        addChild(handle, 40006);
    }
    MyListener* listener = MyListener::create(m_chat);
    listener->setCallBack(GuardianBattleChat::kInputStamp, std::function<void(VariantMap)>([this](VariantMap payload) {
        // Uses the same unsigned cast as the keys written in buildCharacters. An avatar without a
        // balloon is ignored.
        const auto found = m_balloons.find(static_cast<std::uint32_t>(readInt(payload, "avatarId")));
        if (found != m_balloons.end())
            found->second->setComment(static_cast<std::uint32_t>(readInt(payload, "stampId")));
    }));
    listener->setCallBack(GuardianBattleChat::kInputMessage, std::function<void(VariantMap)>([this](VariantMap payload) {
        const auto found = m_balloons.find(static_cast<std::uint32_t>(readInt(payload, "avatarId")));
        if (found != m_balloons.end())
            found->second->setComment(ServerResponse::getString(payload, "msg", ""), false);
    }));
    addChild(listener);
}

// Runs once, from init. Cheer and gauge are optional, and their listeners are made only when the
// source exists.
void GuardianBattleMainView::listen()
{
    MyListener* model = MyListener::create(m_model);
    model->setCallBack(kProcNowSet, std::function<void(VariantMap)>([this](VariantMap payload) { onSetProcId(readInt(payload, "procId")); }));
    model->setCallBack(kCountTimeSet, std::function<void(VariantMap)>([this](VariantMap payload) { setCountTime(readInt(payload, "countTime")); }));
    model->setCallBack(kPlayerToCpu, std::function<void(VariantMap)>([this](VariantMap payload) { showPlayerLost(toEntry(readInt(payload, "entryId"))); }));
    addChild(model);
    MyListener* fever = MyListener::create(m_model);
    fever->setCallBack(kFeaver, std::function<void()>([this] { onSetFeaver(); }));
    addChild(fever);
    if (GuardianBattleCheer* cheer = m_model->getCheer()) {
        MyListener* listener = MyListener::create(cheer);
        listener->setCallBack(kInputSuccess, std::function<void(VariantMap)>([this](VariantMap payload) { sendCheerTime(readInt(payload, "timeRecode")); }));
        addChild(listener);
    }
    if (m_tagGauge) {
        MyListener* listener = MyListener::create(m_tagGauge);
        // Passes the gauge's tap on under the same event name from this screen's emitter, so a
        // hearer needs to know only the screen.
        listener->setCallBack(kInputTagSkill, std::function<void()>([this] { emitListener(kInputTagSkill); }));
        addChild(listener);
    }
}

// Called by the grip, which was created with this screen as its listener. Only the chat changes:
// the skill panel and the gauge keep the places standOverChat gave them.
void GuardianBattleMainView::onMoveStretch(float delta)
{
    if (m_chat)
        m_chat->stretch(delta);
}

// Replaces the whole number on each change. The old digits go first, so if the holder or the new
// digits are missing, no stale count remains and getCountNumber returns null.
void GuardianBattleMainView::setCountTime(std::int32_t count)
{
    engine::Node* holder = m_layout ? m_layout->getChildByTag(kCountHolderTag) : nullptr;
    if (m_countNumber) {
        m_countNumber->removeFromParent();
        // Leaving the parent may destroy the node, so the pointer must not outlive it.
        m_countNumber = nullptr;
    }
    engine::Node* number = Layout::makeNumLayerSplitFile(kCountDigits, count, 0, Layout::MinusFlg::Right);
    if (!holder || !number)
        return;
    number->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(number);
    m_countNumber = number;
}

// Reacts to two steps and ignores the others. Both clear the node under the staging tag first, so
// the next banner does not share the screen with the wait cover or an earlier banner.
void GuardianBattleMainView::onSetProcId(std::int32_t procId)
{
    if (procId == GuardianBattleMainModel::kProcReadyEnd) {
        removeChildByTag(kStagingTag);
        Ready();
    } else if (procId == GuardianBattleMainModel::kProcResult) {
        removeChildByTag(kStagingTag);
        // The last moments of the battle stay visible for kEndDelay, 1.2 seconds, before the end
        // staging begins.
        runAction(engine::Sequence::create(engine::DelayTime::create(kEndDelay), engine::CallFunc::create([this] { endNext(); })));
    }
}

// Creates a centred banner node under the staging tag, by which onSetProcId can remove it. It may
// return null, and both callers carry on without a banner.
GuardianBattleDirectionAnim* GuardianBattleMainView::addStaging()
{
    GuardianBattleDirectionAnim* staging = GuardianBattleDirectionAnim::create(2, 0, nullptr);
    if (!staging)
        return nullptr;
    const engine::Size size = getContentSize();
    staging->setPosition(size.width / 2, size.height / 2);
    addChild(staging, 40012, kStagingTag);
    return staging;
}

void GuardianBattleMainView::Ready()
{
    // Tap effects stay off from here until endNext turns them on again.
    if (m_scene)
        m_scene->enableTapAnim(false);
    // A delay of zero still defers the work to the action update, outside the model event that led
    // here.
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
        GuardianBattleDirectionAnim* staging = addStaging();
        SoundManager::getInstance()->playSe(kStartSe);
        if (!staging) {
            // Without its banner the battle still starts.
            m_controller->endStartView();
            return;
        }
        // The battle starts when the banner's motion ends, not when it begins. The banner is then
        // flagged for removal instead of being removed inside its own callback.
        staging->playMotion(GuardianBattleDirectionAnim::kStart, AnimBase::Once, AnimBase::AnimCallback(),
            [this, staging](engine::Node*, std::string) {
                m_controller->endStartView();
                staging->setRemoveFlg(true);
            });
    })));
}

// Sends the sprites up one after another, 0.1 seconds apart, so the fainter ones trail the first.
// If one cannot be made, the loop stops and those already launched play on.
void GuardianBattleMainView::onSetFeaver()
{
    SoundManager::getInstance()->playSe(kFeverSe);
    const engine::Size size = getContentSize();
    for (int i = 0; i < kFeverSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(kFeverImage);
        if (!sprite)
            return;
        sprite->setName("FeaverLavel" + std::to_string(i));
        sprite->setScale(1);
        sprite->setOpacity(kFeverOpacity[i]);
        sprite->setColor(engine::Color3B(255, 30, 0));
        sprite->setPosition(size.width / 2, -50);
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(sprite, 40011);
        // One run takes 0.3 + 0.2 + 0.5 + 0.5 + 0.8 + 0.5 = 2.8 seconds, as the last spawn lasts
        // as long as its longer part. The fifth sprite starts at 0.4 and ends at 3.2. Before the
        // final move each drops to 20001, just over the status panels and under the balloons; it
        // then stays near the top at scale 0.3.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * static_cast<float>(i)),
            engine::Spawn::create(engine::MoveTo::create(0.3f, engine::Vec2(size.width / 2, size.height / 2 + 80)),
                engine::ScaleTo::create(0.3f, 1.0f)),
            engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.5f, 1.4f), engine::ScaleTo::create(0.5f, 1.0f),
            engine::DelayTime::create(0.8f), engine::CallFunc::create([sprite] { sprite->setLocalZOrder(20001); }),
            engine::Spawn::create(engine::MoveTo::create(0.3f, engine::Vec2(size.width / 2, size.height - 80)),
                engine::ScaleTo::create(0.5f, 0.3f))));
        // Runs as a second action beside the movement, since an endless repeat inside the sequence
        // would keep it from ever finishing. The colour keeps swinging between yellow and red
        // every 0.2 seconds.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::TintTo::create(0.1f, 255, 255, 0), engine::TintTo::create(0.1f, 255, 0, 0))));
    }
}

// Chooses between two ends. With time left the battle was decided early and the result shows at
// once; at a count of 0 or less the time-up motion plays first and its end leads to the result on
// the same node.
void GuardianBattleMainView::endNext()
{
    if (m_scene)
        m_scene->enableTapAnim(true);
    GuardianBattleDirectionAnim* staging = addStaging();
    if (!staging) {
        // The outcome must still be reachable without a banner: endView also places the touch node
        // that lets the player leave.
        endView(nullptr);
        return;
    }
    staging->setOpacity(0);
    staging->runAction(engine::FadeIn::create(0.3f));
    if (m_model->getCountTime() > 0) {
        endView(staging);
        return;
    }
    staging->playMotion(GuardianBattleDirectionAnim::kTimeUp, AnimBase::Once, AnimBase::AnimCallback(),
        [this, staging](engine::Node*, std::string) { endView(staging); });
}

GuardianBattleMainView::ResultStaging GuardianBattleMainView::resultStaging(std::int32_t result)
{
    switch (result) {
    case 0:
        return { "Jingle/General/Even.ogg", GuardianBattleDirectionAnim::kDraw };
    case 1:
        return { "Jingle/General/Win.ogg", GuardianBattleDirectionAnim::kWin };
    default:
        return { "Jingle/General/Lose.ogg", GuardianBattleDirectionAnim::kGameOver };
    }
}

// Plays the own outcome's jingle and motion, then covers the screen with the touch node. As the
// node is added only here, a tap cannot end a battle that is still running.
void GuardianBattleMainView::endView(GuardianBattleDirectionAnim* staging)
{
    const ResultStaging outcome = resultStaging(m_model->getOwnResult());
    SoundManager::getInstance()->playSe(outcome.jingle);
    if (staging)
        staging->playMotion(outcome.motion, true, AnimBase::AnimCallback());
    // The whole ended battle is the button: a press must not zoom it.
    if (TouchNode* tap = TouchNode::addTouchNode(
            this, [this](engine::Ref*) { endBattleSet(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
        tap->setScaleFlg(false, 0, 0);
    SoundManager::getInstance()->stopBgm();
}

void GuardianBattleMainView::endBattleSet()
{
    // The first tap ends the battle; later taps on the ended screen do nothing.
    if (m_ended)
        return;
    // Set before emitting, so a hearer that leads back into this method finds the battle already
    // ended and no second event goes out.
    m_ended = true;
    emitListener(kInputEndBattle);
}

// Merges two sources by entry id: the first loop fills the player fields, the second the guardian
// fields. Indexing creates a missing entry, so one known to only one manager is still sent, with
// the other fields at their defaults.
GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs GuardianBattleMainView::resultArgs() const
{
    GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs args;
    args.entryId = m_model->getEntryId();
    args.roomName = m_model->getRoomName();
    args.grade = m_model->getGrade();
    args.resultFlg = static_cast<std::int8_t>(m_model->getOwnResult());
    // The empty map in the other branch makes this expression a temporary, which the const
    // reference keeps alive until the function returns.
    const auto& entryGroups = m_model->getGroupManager() ? m_model->getGroupManager()->getEntryGroupMap()
                                                          : std::map<std::int8_t, std::int32_t> {};
    if (m_model->getPlayerManager()) {
        m_model->getPlayerManager()->loopChild([&](GuardianBattlePlayer* player) {
            auto& entry = args.entries[player->getEntryId()];
            entry.playerFlg = player->getPlayerFlg() ? 1 : 0;
            const auto group = entryGroups.find(player->getEntryId());
            // An entry without a known group is sent with group 0.
            entry.groupId = group != entryGroups.end() ? toEntry(group->second) : 0;
            entry.ownId = player->getOwnId();
            entry.avatarId = player->getAvatarId();
        });
    }
    if (m_model->getCharManager()) {
        m_model->getCharManager()->loopChild([&](GuardianBattleChar* character) {
            auto& entry = args.entries[character->getEntryId()];
            entry.guardianUid = character->getUId();
            entry.guardianLv = character->getLv();
        });
    }
    return args;
}

// The swap is deferred to an action, so the scene stack does not change while the controller's
// call is still running.
void GuardianBattleMainView::nextScene()
{
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
        // Built before the stack is touched: the arguments are read from the live model, and if
        // the result scene cannot be made the battle screen simply stays.
        MyScene* result = GuardianBattleResultDownloadView::scene(resultArgs());
        if (!result)
            return;
        engine::Director* director = engine::Director::getInstance();
        // Everything above the root goes, this screen included, so the code after it uses locals
        // only. Leaving the result scene then leads to the root, not back into the ended battle.
        director->popToRootScene();
        director->pushScene(result);
    })));
}

void GuardianBattleMainView::showPlayerLost(std::int8_t entryId)
{
    GuardianBattleChar* character = m_model->getCharManager() ? m_model->getCharManager()->getData(entryId) : nullptr;
    // An entry without a guardian names nobody: no notice.
    if (!character)
        return;
    // The name is built from the entry, such as \"3pop\" for entry 3, so notices for different
    // entries do not share one.
    GuardianBattlePlayerLostNotice::add(this, std::to_string(entryId) + "pop", character->getOwnerName());
}

// 1234 ms gives 1.23 in the text. Values of 1 or less, negative ones included, give none, while 2
// already does and reads 0.00.
std::optional<std::string> GuardianBattleMainView::cheerTimeText(std::int32_t milliseconds)
{
    if (milliseconds <= 1)
        return std::nullopt;
    // Ample room: the largest 32-bit count of milliseconds prints as 2147483.65, ten characters.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(milliseconds) / 1000.0);
    return std::string("《") + seconds + "秒！》";
}

// Posts the time as a free message of the guardian battle's chat room kind. Without a text or a
// chat nothing is sent.
void GuardianBattleMainView::sendCheerTime(std::int32_t milliseconds)
{
    const std::optional<std::string> text = cheerTimeText(milliseconds);
    if (text && m_chat)
        m_chat->emitFreeMsg(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE, *text, false);
}
