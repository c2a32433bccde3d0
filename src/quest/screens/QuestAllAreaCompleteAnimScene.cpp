/*
 * Plays one animation in the centre of the visible area and waits for its end. init hands the
 * screen to the AnimNode as its listener, so onAnimSectionEnd is what moves things on: it pushes
 * the scene from the installed builder and schedules returnScene. The builder is shared by all
 * instances and is looked up only when the animation ends.
 */
#include "quest/screens/QuestAllAreaCompleteAnimScene.h"

#include "quest/screens/QuestPushScene.h"

#include "data/Define.h"
#include "ui/MyScene.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"

namespace {

// A function-local static is built on first use, so an install made during another file's static
// initialisation already finds it ready.
std::function<engine::Scene*()>& endNotice()
{
    static std::function<engine::Scene*()> builder;
    return builder;
}

} // namespace

MyScene* QuestAllAreaCompleteAnimScene::scene(std::uint8_t questKind)
{
    QuestAllAreaCompleteAnimScene* layer = create(questKind);
    return layer ? QuestPushScene::wrap(layer) : nullptr;
}

QuestAllAreaCompleteAnimScene* QuestAllAreaCompleteAnimScene::create(std::uint8_t questKind)
{
    auto* layer = new QuestAllAreaCompleteAnimScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(questKind));
}

void QuestAllAreaCompleteAnimScene::setEndNoticeBuilder(std::function<engine::Scene*()> builder)
{
    endNotice() = std::move(builder);
}

bool QuestAllAreaCompleteAnimScene::init(std::uint8_t questKind)
{
    if (!PopupBaseScene::init())
        return false;
    m_questKind = questKind;
    m_anim = anim::AnimNode::create(kFile, 0, this);
    if (m_anim) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        m_anim->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_anim->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
        addChild(m_anim);
        m_anim->playSection(kSection, false);
    }
    return true;
}

void QuestAllAreaCompleteAnimScene::onAnimSectionEnd(int, const std::string& label)
{
    if (label != kSection || m_questKind != DefineUtil::getDefine().DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return;
    if (endNotice()) {
        if (engine::Scene* notice = endNotice()())
            engine::Director::getInstance()->pushScene(notice);
    }
    // The pop goes through a timer because popScene removes the top scene, which at this moment
    // can be the notice just pushed.
    scheduleOnce([this](float) { returnScene(); }, 0, "return_scene");
}

void QuestAllAreaCompleteAnimScene::returnScene()
{
    engine::Director::getInstance()->popScene();
}
