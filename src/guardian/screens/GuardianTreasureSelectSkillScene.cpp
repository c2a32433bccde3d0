/*
 * Shows a popup that sets a guardian's current expedition skill against a new one and sends the
 * replacement when it is accepted. init reads the guardian through the shared manager and wires
 * both buttons; the accepting one goes to connectReady, whose finished request leads to
 * updateSuccess. The caller's callback gets true when the learnt notice closes, or false when the
 * offer is declined. While m_sending is set, both buttons do nothing.
 */
#include "guardian/screens/GuardianTreasureSelectSkillScene.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/requests/GuardianTreasureConnects.h"
#include "guardian/screens/GuardianTreasureParts.h"
#include "guardian/screens/GuardianTreasureResultLayer.h"

#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"

#include <utility>

MyScene* GuardianTreasureSelectSkillScene::scene(
    std::uint32_t guardianUid, GuardianSkillBase* newSkill, std::uint8_t slot, std::function<void(bool)> callback)
{
    auto* layer = new GuardianTreasureSelectSkillScene();
    return namedSceneOver(
        layer, layer->init(guardianUid, newSkill, slot, std::move(callback)), "GuardianTreasureSelectSkillScene");
}

bool GuardianTreasureSelectSkillScene::init(
    std::uint32_t guardianUid, GuardianSkillBase* newSkill, std::uint8_t slot, std::function<void(bool)> callback)
{
    if (!newSkill)
        return false;
    m_callback = std::move(callback);
    m_guardianUid = guardianUid;
    m_slot = slot;
    // Only the id is kept for the later request, so the skill object is not needed once init has
    // returned.
    m_newSkillId = newSkill->getSkillId();
    engine::Node* layout = engine::layout::createNode(kLayout);
    m_share = ShareMyUserGuardianManager::create();
    UserGuardianManager* manager = m_share ? m_share->getManager() : nullptr;
    engine::RefPtr<UserGuardian> guardian { manager ? manager->getData(guardianUid, false) : nullptr };
    if (!layout || !guardian)
        return false;
    // The figure is optional: without the place or the animation the popup still opens. Half the
    // place's size centres it, so a 200 by 300 place puts it at (100, 150).
    if (engine::Node* place = engine::layout::getChildByTagPath(layout, { 352 })) {
        if (GuardianAnim* figure = guardian->createAnim(2)) {
            figure->setFlipX(true);
            figure->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
            place->addChild(figure);
            figure->playMotionWait(true);
        }
    }
    fillTreasureSkillBlock(engine::layout::getChildByTagPath(layout, { 452 }), guardian->getTreasureSkill());
    fillTreasureSkillBlock(engine::layout::getChildByTagPath(layout, { 459 }), newSkill);
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    PopupBase* popup = PopupBase::createWithNode(
        layout, "探検報酬", "はい", [this](engine::Ref*) { connectReady(); }, "いいえ",
        [this](engine::Ref*) {
            // Declining is ignored during a request, because the request's callbacks capture this
            // scene and popScene would take it off the stack.
            if (m_sending)
                return;
            if (m_callback)
                m_callback(false);
            engine::Director::getInstance()->popScene();
        },
        "", nullptr);
    if (!popup || !PopupBaseScene::init(popup))
        return false;
    // m_share is a plain pointer, so being a child is what keeps the manager with the scene.
    addChild(m_share);
    return true;
}

void GuardianTreasureSelectSkillScene::connectReady()
{
    // One update per choice: a second tap while it runs would send again.
    if (m_sending)
        return;
    GuardianTreasureSkillSetConnect* request = GuardianTreasureSkillSetConnect::create();
    if (!request)
        return;
    // Set only once the request exists, so a failed create leaves the buttons working. An error
    // clears it for another try; success leaves it set, so the same choice cannot be sent twice.
    m_sending = true;
    request->setSkillId(static_cast<std::int32_t>(m_newSkillId));
    request->setGuardianUId(static_cast<std::int32_t>(m_guardianUid));
    request->setSlotId(static_cast<std::int8_t>(m_slot));
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { updateSuccess(); });
    request->setOnErr([this] { m_sending = false; });
    addChild(request, kRequestZ);
    request->connect();
}

void GuardianTreasureSelectSkillScene::updateSuccess()
{
    // Reads the guardian through a newly created manager, not through m_share, which dates from
    // before the update. If the guardian or its skill is not found, the notice gets an empty name.
    engine::RefPtr<ShareMyUserGuardianManager> share { ShareMyUserGuardianManager::create() };
    UserGuardianManager* manager = share ? share->getManager() : nullptr;
    engine::RefPtr<UserGuardian> guardian { manager ? manager->getData(m_guardianUid, false) : nullptr };
    const GuardianSkillBase* skill = guardian ? guardian->getTreasureSkill() : nullptr;
    // The notice's closure holds its own copy of the callback and does not capture this, so it
    // does not depend on the scene's members.
    std::function<void(bool)> callback = m_callback;
    GuardianTreasureParts::pushLearnt(skill ? skill->getSkillName() : "", "GuardianTreasureSkillLearnt", [callback] {
        if (callback)
            callback(true);
        // The notice and the choice under it.
        engine::Director* director = engine::Director::getInstance();
        // Two levels go at once: a depth of 5 returns to level 3. The floor of 1 keeps the bottom
        // scene when the stack holds two or fewer.
        const std::size_t depth = director->getSceneStackDepth();
        director->popToSceneStackLevel(depth > 2 ? static_cast<int>(depth - 2) : 1);
    });
}
