// The room number keypad driven by taps on its keys: at most five digits,
// enter only at five (white then, grey otherwise), leading zeros kept, and
// backspace giving the place its empty bar back where the digit stood.

#include "QuestScreenTestEnv.h"

#include "quest/screens/PassInput.h"
#include "ui/NamedColor.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quest_screen_test;

namespace {

class PassInputTest : public QuestScreenTestEnv {
protected:
    void SetUp() override
    {
        QuestScreenTestEnv::SetUp();
        m_input = PassInput::create([this](const std::string& number) { entered.push_back(number); });
        ASSERT_NE(m_input, nullptr);
        m_scene->addChild(m_input);
        step();
    }

    // A tap on the key, at a point of its own (the enter key's left middle
    // does not count).
    void tapKey(int tag)
    {
        engine::Node* key = m_input->getKey(tag);
        ASSERT_NE(key, nullptr) << tag;
        const engine::Size size = key->getContentSize();
        const engine::Vec2 local = tag == PassInput::kEnterTag ? engine::Vec2(size.width * 0.75f, size.height * 0.25f)
                                                               : engine::Vec2(size.width * 0.5f, size.height * 0.5f);
        const engine::Vec2 at = key->convertToWorldSpace(local);
        touchBegan(1, at);
        touchEnded(1, at);
        step(2);
    }

    void type(const std::vector<int>& keys)
    {
        for (int key : keys)
            tapKey(key);
    }

    bool enterIsWhite() const { return m_input->getKey(PassInput::kEnterTag)->getColor() == NamedColor::WHITE; }

    PassInput* m_input { nullptr };
    std::vector<std::string> entered;
};

TEST_F(PassInputTest, FiveDigitsEnableEnterAndASixthIsIgnored)
{
    EXPECT_FALSE(enterIsWhite());
    tapKey(PassInput::kEnterTag);
    type({ 1, 2, 3, 4 });
    tapKey(PassInput::kEnterTag);
    EXPECT_TRUE(entered.empty()) << "enter needs five digits";
    EXPECT_FALSE(m_input->isEnterEnabled());

    type({ 5, 6 });
    EXPECT_EQ(m_input->getNumber(), "12345");
    EXPECT_TRUE(m_input->isEnterEnabled());
    EXPECT_TRUE(enterIsWhite());
    tapKey(PassInput::kEnterTag);
    EXPECT_EQ(entered, std::vector<std::string> { "12345" });

    // One backspace disables enter again; the bar comes back where the digit stood.
    const engine::Vec2 lastPlace = m_input->getPlace(4)->getPosition();
    tapKey(PassInput::kDeleteTag);
    EXPECT_EQ(m_input->getNumber(), "1234");
    EXPECT_FALSE(enterIsWhite());
    EXPECT_EQ(m_input->getPlace(4)->getPosition(), lastPlace);
    EXPECT_EQ(m_input->getPlace(4)->getParent(), m_input->getPlace(0)->getParent());
    tapKey(PassInput::kEnterTag);
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(PassInputTest, TypedSequencesGiveTheirNumber)
{
    struct Case {
        std::vector<int> keys;
        const char* number;
        bool enter;
    };
    const int bs = PassInput::kDeleteTag;
    const Case cases[] {
        { { 0, 0, 0, 0, 0 }, "00000", true },
        { { bs }, "", false },
        { { 1, 2, bs, bs, bs, 3 }, "3", false },
        { { 9, 8, 7, 6, 5, bs, 0 }, "98760", true },
        { { 0, 1, 0, 1, 0, 1, bs, bs }, "010", false },
    };
    for (const Case& c : cases) {
        m_input->removeFromParent();
        entered.clear();
        m_input = PassInput::create([this](const std::string& number) { entered.push_back(number); });
        m_scene->addChild(m_input);
        step();
        type(c.keys);
        tapKey(PassInput::kEnterTag);
        EXPECT_EQ(m_input->getNumber(), c.number);
        EXPECT_EQ(entered, c.enter ? std::vector<std::string> { c.number } : std::vector<std::string> {});
    }
}

TEST_F(PassInputTest, TheKeypadStandsOnItsDisplayAndKeyboard)
{
    EXPECT_EQ(PassInput::create(nullptr), nullptr) << "the callback must be given";
    // 320 by 60 display over a 232 square keyboard, 16 between.
    EXPECT_EQ(m_input->getContentSize(), engine::Size(320, 308));
    EXPECT_EQ(m_input->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    for (std::uint8_t place = 0; place < PassInput::kDigits; ++place)
        EXPECT_EQ(m_input->getPlace(place)->getPosition(), engine::Vec2(105.0f + place * 28.0f, 30.0f)) << int(place);
    EXPECT_EQ(m_input->getPlace(PassInput::kDigits), nullptr);
}

} // namespace
