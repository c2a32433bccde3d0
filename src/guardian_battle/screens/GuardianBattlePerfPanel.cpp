/*
 * Fills the weekly record panel in two independent steps: create loads the layout and writes the
 * period and wins from the record it is given, while drawMainGrade reads the main guardian from
 * the shared manager and can be repeated on the same panel whenever that guardian may have
 * changed.
 */
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"

#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleLayoutText.h"

#include "guardian/data/GuardianOperation.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <string>

using guardian_battle_screens::setLayoutText;

namespace {

constexpr int kBody = 680;
constexpr int kPeriod = 688;
constexpr int kWins = 689;
constexpr int kGrade = 681;
constexpr int kGradeBadge = 682;
constexpr int kGradeRange = 683;

} // namespace

engine::Node* GuardianBattlePerfPanel::create(const UserGuardianBattlePerf& perf)
{
    engine::Node* panel = engine::layout::createNode(kLayout);
    if (!panel)
        return nullptr;
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setName(kName);
    // Both texts are built here as new strings, so the panel does not need the record afterwards;
    // 12 wins read "12勝".
    setLayoutText(panel, { kBody, kPeriod }, perf.getLimitStartBuf() + "〜" + perf.getLimitEndBuf());
    setLayoutText(panel, { kBody, kWins }, std::to_string(perf.getWinCntWeek()) + "勝");
    return panel;
}

// Without a main guardian or a grade node the panel keeps what it showed before.
void GuardianBattlePerfPanel::drawMainGrade(engine::Node* panel)
{
    MyUserGuardianManager* guardians = ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
    UserGuardian* main = guardians ? guardians->getMainData() : nullptr;
    engine::Node* grade = engine::layout::getChildByTagPath(panel, { kBody, kGrade });
    if (!main || !grade)
        return;
    if (auto* badge = dynamic_cast<engine::Sprite*>(grade->getChildByTag(kGradeBadge))) {
        const std::string image = GuardianOperation::getGradeImagePath(main->getGrade());
        // An empty path keeps the current picture, yet the range text below is still updated.
        if (!image.empty())
            badge->setTexture(image);
    }
    setLayoutText(grade, { kGradeRange }, GuardianOperation::getGradeRangeString(main->getGrade()));
}
