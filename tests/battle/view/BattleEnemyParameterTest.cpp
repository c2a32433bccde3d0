// The enemy's status panel: its layout, the HP bands, the events it redraws
// on, and its opening and closing.

#include "battle/view/BattleEnemyParameter.h"

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/view/BattleObjectGauge.h"

#include "ui/KitTest.h"
#include "ui/NamedColor.h"

#include "data/Define.h"
#include "data/DefineBattle.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These are the test's own numbers. SetUp registers them under the constants' names and enemy()
// passes them as "attr_id" and "type_id", so the panel has to look the constants up to find the
// right picture.
constexpr std::uint8_t kFire = 11, kShort = 21, kMiddle = 22, kLong = 23;
constexpr std::uint32_t kEnemyId = 1002;

// The fixture builds a panel without its layer. Tests change the enemy, send an event by id and
// step the scene, then read the gauge and the scale.
class BattleEnemyParameterTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", kFire } });
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ENEMY_TYPE_SHORT", kShort },
            { "DEF_BATTLE_ENEMY_TYPE_MIDDLE", kMiddle }, { "DEF_BATTLE_ENEMY_TYPE_LONG", kLong } });
    }
    void TearDown() override
    {
        // The enemies go first, then the base's scene, and the singletons last, so that no
        // listener or constant carries over into the next test.
        m_enemies.clear();
        KitTest::TearDown();
        BattleRootEmitter::delInstance();
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
    }
    BattleEnemy* enemy(int attr, int type)
    {
        // With a maximum of 1000, one HP is 0.1 %, which lets the tests land exactly on either
        // side of a band's limit.
        BattleEnemy* made = BattleEnemy::create(kEnemyId,
            VariantMap { { "attr_id", attr }, { "type_id", type }, { "hp_max", 1000 }, { "hp", 1000 } }, nullptr,
            nullptr);
        m_enemies.emplace_back(made);
        return made;
    }
    BattleEnemyParameter* panel(BattleEnemy* of)
    {
        BattleEnemyParameter* made = BattleEnemyParameter::create(of, nullptr);
        if (made)
            scene->addChild(made);
        return made;
    }
    static std::string picture(engine::Node* node)
    {
        // A node that is no sprite, or has no texture, gives an empty string. A search for a file
        // name in it then fails as an ordinary expectation instead of dereferencing null.
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    static void emit(const char* name)
    {
        BattleRootEmitter::getInstance()->emitListener(name, BattleRootEmitter::kFilterEnemy, kEnemyId);
    }

private:
    std::vector<engine::RefPtr<BattleEnemy>> m_enemies;
};

TEST_F(BattleEnemyParameterTest, TheIconsRestOnTheBarsRightEnd)
{
    BattleEnemyParameter* shown = panel(enemy(kFire, kMiddle));
    ASSERT_NE(shown, nullptr);
    BattleObjectGauge* bar = shown->getHpGauge();
    EXPECT_EQ(bar->getContentSize(), engine::Size(50, 6));
    // (25, 3) is half of the bar's 50 by 6, so the bar fills the panel's lower left corner and its
    // right end is at x = 50.
    EXPECT_EQ(bar->getPosition(), engine::Vec2(25, 3));
    engine::Node* attr = shown->getAttrIcon();
    engine::Node* type = shown->getTypeIcon();
    EXPECT_NE(picture(attr).find("Parts/Thum/ElementIconRed.png"), std::string::npos);
    EXPECT_NE(picture(type).find("ThumTypeMiddle.png"), std::string::npos);
    EXPECT_FLOAT_EQ(attr->getScale(), 0.5f);
    // The content size ignores the scale, so the drawn size is half of it: a picture 40 wide
    // covers 20.
    const engine::Size attrSize = attr->getContentSize() * 0.5f;
    const engine::Size typeSize = type->getContentSize() * 0.5f;
    // For that picture the centre is at x = 40, and 40 + 10 reaches the bar's end at 50.
    EXPECT_FLOAT_EQ(attr->getPositionX() + attrSize.width * 0.5f, 50.0f); // flush with the bar's end
    EXPECT_FLOAT_EQ(attr->getPositionY() - attrSize.height * 0.5f, 6.0f); // on the bar
    // The type icon's right edge touches the attribute icon's left edge. With two pictures 40
    // wide, the attribute icon covers 30 to 50 and the type icon 10 to 30.
    EXPECT_FLOAT_EQ(type->getPositionX() + typeSize.width * 0.5f, attr->getPositionX() - attrSize.width * 0.5f);
    EXPECT_FLOAT_EQ(type->getPositionY(), attr->getPositionY());
    // The panel's height is the bar's 6 plus the drawn height of the attribute icon; the icons do
    // not widen it beyond 50.
    EXPECT_EQ(shown->getContentSize(), engine::Size(50, 6 + attrSize.height));
    EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Each icon wears its caption on its top edge.
    ASSERT_EQ(attr->getChildrenCount(), 1u);
    // The caption is a child of the icon, so its position is in the icon's unscaled coordinates
    // and uses the full content size, not the halved one.
    EXPECT_EQ(attr->getChildren()[0]->getPosition(),
        engine::Vec2(attr->getContentSize().width * 0.5f, attr->getContentSize().height));
    EXPECT_NE(picture(type->getChildren()[0]).find("ThumTypeIcon.png"), std::string::npos);

    // Types and attributes outside the constants still build a panel.
    for (auto [attrId, typeId] : { std::pair { 0, kShort }, { kFire, 0 }, { 99, 99 } })
        EXPECT_NE(panel(enemy(attrId, typeId)), nullptr) << attrId << "/" << typeId;
    EXPECT_NE(picture(panel(enemy(kFire, kLong))->getTypeIcon()).find("ThumTypeLong.png"), std::string::npos);
}

// Green above 70 %, yellow above 30 %, red at and below; never blinking.
// The bar follows the displayed HP on each event that redraws it.
TEST_F(BattleEnemyParameterTest, TheBarFollowsTheDisplayedHpInThreeBands)
{
    BattleEnemy* subject = enemy(kFire, kShort);
    BattleEnemyParameter* shown = panel(subject);
    // The cases run in order on one panel. 701 and 700 lie on either side of the upper limit, 301
    // and 300 of the lower one, and the last checks that the bar can return from red to green.
    const struct {
        std::uint32_t hp;
        const char* event;
        engine::Color3B colour;
    } cases[] = {
        { 701, BattleEventName::SubjectStatusHp, NamedColor::GREEN },
        { 700, BattleEventName::SubjectSyncParam, NamedColor::YELLOW },
        { 301, BattleEventName::SubjectStatusHp, NamedColor::YELLOW },
        { 300, BattleEventName::SubjectRevival, NamedColor::RED },
        { 1, BattleEventName::SubjectStatusHp, NamedColor::RED },
        { 900, BattleEventName::SubjectRevival, NamedColor::GREEN },
    };
    for (const auto& c : cases) {
        subject->setRevival(c.hp, 0); // what the displayed HP becomes
        emit(c.event);
        // The bar is given time to reach its new value before the colour and width are read.
        step(12);
        EXPECT_EQ(shown->getHpGauge()->getFill()->getColor(), c.colour) << c.hp;
        EXPECT_FALSE(shown->getHpGauge()->isBlinking()) << c.hp;
        // The full width is 50, so 701 HP gives 35.05 and 700 gives 35. The tolerance of 0.01 is
        // smaller than that 0.05 step, so an error of a single HP is noticed.
        EXPECT_NEAR(shown->getHpGauge()->getFillWidth(), 50.0f * static_cast<float>(c.hp) / 1000.0f, 0.01f);
    }
}

TEST_F(BattleEnemyParameterTest, ItOpensAfterTheAppearanceAndClosesAfterTheDown)
{
    BattleEnemy* subject = enemy(kFire, kShort);
    BattleEnemyParameter* shown = panel(subject);
    // The panel is hidden by hand, the state in which an enemy's layer keeps it before the
    // appearance.
    shown->setVisible(false);
    subject->setRevival(400, 0);
    emit(BattleEventName::SubjectAppearEnd);
    // Read before any step: the event itself sets the width to zero, so the panel opens from
    // closed and does not flash at full size.
    EXPECT_EQ(shown->getScaleX(), 0.0f);
    step(12);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FLOAT_EQ(shown->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(shown->getScaleY(), 1.0f);
    // 400 of 1000 HP is 50 * 0.4 = 20. No HP event was sent, so opening has to bring the bar up to
    // date by itself.
    EXPECT_NEAR(shown->getHpGauge()->getFillWidth(), 20.0f, 0.01f);
    emit(BattleEventName::SubjectDownEnd);
    step(12);
    EXPECT_FALSE(shown->isVisible());
    // Closing ends at zero width as well as hidden, the same pose from which the next opening
    // starts.
    EXPECT_EQ(shown->getScaleX(), 0.0f);
}

} // namespace
