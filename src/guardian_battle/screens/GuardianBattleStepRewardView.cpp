/*
 * Builds the whole step reward screen once, inside init. The header and period are placed from the
 * top down and the footer from the bottom, and headBottom carries the remaining upper edge until
 * the scroll view is sized to fit between them. The rows and the caution go into one
 * FlexibleLayer, which becomes the scroll view's content. The rewards and the record are read
 * separately and either may be null: its part is then left out or falls back to empty values, and
 * the screen still opens.
 */
#include "guardian_battle/screens/GuardianBattleStepRewardView.h"

#include "guardian_battle/data/GuardianBattleStepRewardModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleLayoutText.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"

#include "reward/data/RewardOperation.h"

#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

using guardian_battle_screens::setLayoutText;

namespace {

// Tags of nodes inside the two layout files, so they must change together with those files. The
// wins text sits one level deeper, under kRowWins, and is therefore reached by a path of two tags.
constexpr int kHeadStart = 264;
constexpr int kHeadEnd = 265;
constexpr int kRowBody = 473;
constexpr int kRowThumb = 474;
constexpr int kRowName = 477;
constexpr int kRowWins = 475;
constexpr int kRowWinsText = 476;
constexpr float kCautionWidth = 290;

// Returns null when the layout or its body node is missing, and the caller then skips that reward.
// A missing thumbnail or stamp only leaves that picture out.
engine::Node* makeRow(std::int32_t wins, const RewardModel& reward, std::uint16_t weeklyWins)
{
    engine::Node* row = engine::layout::createNode(GuardianBattleStepRewardView::kRowLayout);
    engine::Node* body = row ? row->getChildByTag(kRowBody) : nullptr;
    if (!body)
        return nullptr;
    row->setName(GuardianBattleStepRewardView::kRowName);
    // The row takes its body's size before anything reads it: the stamp below is placed by the
    // row's width and height.
    row->setContentSize(body->getContentSize());
    row->setAnchorPoint(engine::Vec2(0, 0));
    if (engine::Node* holder = body->getChildByTag(kRowThumb)) {
        if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, true)) {
            thumb->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(thumb);
        }
    }
    setLayoutText(body, { kRowName }, reward.reward_name);
    setLayoutText(body, { kRowWins, kRowWinsText }, std::to_string(wins) + "回勝利で報酬GET");
    // Reaching the count is enough: with 5 weekly wins the rows for 3 and 5 are stamped and the
    // row for 10 is not.
    if (weeklyWins >= wins) {
        if (engine::Sprite* stamp = engine::Sprite::create(GuardianBattleStepRewardView::kClearStamp)) {
            const engine::Size size = row->getContentSize();
            // Placed from the right edge: a row 300 wide and a stamp 80 wide give x = 300 - 80 +
            // 20 = 240.
            stamp->setPosition(size.width - stamp->getContentSize().width + 20, size.height / 2);
            row->addChild(stamp);
        }
    }
    return row;
}

} // namespace

MyScene* GuardianBattleStepRewardView::scene()
{
    MyScene* scene = MyScene::create();
    scene->setName("GuardianBattleStepRewardView");
    // If the layer cannot be created the scene is still returned, just without it, so callers get
    // a scene to switch to.
    if (GuardianBattleStepRewardView* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianBattleStepRewardView* GuardianBattleStepRewardView::create()
{
    auto* layer = new GuardianBattleStepRewardView();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianBattleStepRewardView::init()
{
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Both models are held only while init runs. The view keeps no pointer to them, so a later
    // change of the stored data shows only when the screen is opened anew.
    const engine::RefPtr<GuardianBattleStepRewardModel> rewards(GuardianBattleStepRewardModel::create());
    const engine::RefPtr<UserGuardianBattlePerf> perf(UserGuardianBattlePerf::create());

    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    HeaderEx* header = HeaderEx::create(kTitle, [] {
        engine::Director::getInstance()->replaceRootScene(GuardianBattleMatchSelect::scene());
    });
    const float headerHeight = header->getContentSize().height;
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
    addChild(header, HeaderEx::kLocalZ);
    // The header is placed by its centre, so half its height below that is its lower edge; the
    // extra 1 lets the next piece overlap it and leaves no gap. A centre at 600 and a height of 60
    // give 571.
    float headBottom = header->getPositionY() - headerHeight / 2 + 1;
    if (engine::Node* head = engine::layout::createNode(kHeadLayout)) {
        // Anchored at its top edge, so that it hangs down from headBottom whatever its height.
        head->setAnchorPoint(engine::Vec2(0.5f, 1));
        head->setPosition(getContentSize().width / 2, headBottom);
        addChild(head);
        if (perf) {
            setLayoutText(head, { kHeadStart }, perf->getLimitStartDetail() + " 〜");
            setLayoutText(head, { kHeadEnd }, perf->getLimitEndDetail() + " まで");
        }
        // Lowered only when the period layout was loaded; without it the list takes over that
        // space.
        headBottom -= head->getContentSize().height;
    }
    Footer* footer = Footer::create();
    const float footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
    addChild(footer, HeaderEx::kLocalZ);

    FlexibleLayerData layerData;
    layerData.width = visible.width;
    FlexibleLayer* stack = FlexibleLayer::create(layerData);
    // An empty node 20 high keeps the first row off the top edge; it has to be pushed before the
    // rows.
    stack->nodePushVoidNode(engine::Size(1, 20));
    // Without a record the week counts as 0 wins, so no row with a positive win count is stamped.
    const std::uint16_t weeklyWins = perf ? perf->getWinCntWeek() : 0;
    if (rewards) {
        for (const auto& [wins, reward] : rewards->getStepRewardMap()) {
            if (engine::Node* row = makeRow(wins, reward, weeklyWins))
                stack->nodePush(row, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 5, 5, 0 });
        }
    }
    // Breaks go between the lines, not after the last: "A" and "B" become "A\nB". The test is on
    // the text so far, so an empty first line adds no break either.
    std::string text;
    if (perf) {
        for (const std::string& line : perf->getCautionMsgVec())
            text += (text.empty() ? "" : "\n") + line;
    }
    if (UiCaution* caution = UiCaution::create(perf ? perf->getCautionTitle() : "", text, kCautionWidth, 12, 20))
        stack->nodePush(caution, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 10, 30, 0 });

    // Reaches one unit past both neighbours: with headBottom 500 and a footer 80 high the view is
    // 422 high and, set at y 79, ends at 501. The lower limit of 1 keeps the height positive when
    // header and footer leave no room.
    const engine::Size viewSize(visible.width, std::max(1.0f, headBottom - footerHeight + 2));
    // The stack must be complete by now, because the start offset is worked out from its final
    // height: a view of 422 over a stack of 1000 starts at -578, which brings the top of the stack
    // into view.
    m_scroll = engine::ui::ScrollView::create(viewSize, stack);
    m_scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scroll->setBounceable(true);
    m_scroll->setAnchorPoint(engine::Vec2(0, 0));
    m_scroll->setPosition(0, footerHeight - 1);
    // The first rows show first.
    m_scroll->setContentOffset(engine::Vec2(0, viewSize.height - stack->getContentSize().height));
    addChild(m_scroll);
    return true;
}
