/*
 * Checks how a message text with {br} and {style} markup is cut into label segments and how their
 * letters appear over time. Labels are put into the running scene and driven by stepped frames, so
 * the times are simulated and exact to about one frame. The typing cases follow letter visibility
 * and a finish callback; the layout and style cases read the segments straight after creation,
 * with no frame in between.
 */
#include "story/StoryTestEnv.h"

#include "story/data/AdvMessageLabel.h"
#include "story/data/AdvScriptValue.h"

namespace {

class AdvMessageLabelTest : public storytest::StoryTest {
protected:
    // The tags are searched in the same text that is passed to create, so the two must stay in
    // step. Adding the label to the running scene is what lets advance() drive its typing.
    AdvMessageLabel* make(const std::string& base)
    {
        AdvMessageLabel* label = AdvMessageLabel::create(base, AdvScriptValue::findSpecialTags(base));
        scene()->addChild(label);
        return label;
    }
    // Looks at the first segment alone, so it suits texts without markup; at() throws if the label
    // has no segment.
    static engine::LabelLetter* letter(AdvMessageLabel* label, int index)
    {
        return label->getSegments().at(0)->getLetter(index);
    }
};

TEST_F(AdvMessageLabelTest, typesALetterEveryTwentiethOfASecond)
{
    AdvMessageLabel* label = make("abcdefghij");
    ASSERT_EQ(label->getSegments().size(), 1u);
    int finished = 0;
    label->playStart([&finished]() { ++finished; });
    EXPECT_TRUE(label->isStart());
    // Letter i appears at i * 0.05 s, so ten letters take nine intervals: 9 * 0.05 = 0.45. At 0.22
    // s letter 4 (0.20) is out and letter 5 (0.25) is not; at 0.42 s the last is still hidden, and
    // at 0.47 s it shows and the callback runs.
    EXPECT_FLOAT_EQ(label->getTypingTime(), 0.45f);
    advance(0.22f);
    EXPECT_TRUE(letter(label, 4)->isVisible());
    EXPECT_FALSE(letter(label, 5)->isVisible());
    advance(0.20f);
    EXPECT_FALSE(letter(label, 9)->isVisible());
    EXPECT_EQ(finished, 0);
    advance(0.05f);
    EXPECT_TRUE(letter(label, 9)->isVisible());
    EXPECT_EQ(finished, 1);
    advance(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(AdvMessageLabelTest, aLongMessageTypesToItsLastLetter)
{
    AdvMessageLabel* label = make(std::string(300, 'a'));
    int finished = 0;
    label->playStart([&finished]() { ++finished; });
    EXPECT_FLOAT_EQ(label->getTypingTime(), 299 * 0.05f);
    // At 13 s about 260 letters are out, while 280 is due at 14 s and 299 at 14.95 s. Both indices
    // lie above 255: kept in one byte they would wrap to 24 and 43 and show far too early.
    advance(13, 0.05f);
    EXPECT_TRUE(letter(label, 10)->isVisible());
    EXPECT_FALSE(letter(label, 280)->isVisible());
    EXPECT_FALSE(letter(label, 299)->isVisible());
    EXPECT_EQ(finished, 0);
    advance(2.1f, 0.05f);
    EXPECT_TRUE(letter(label, 299)->isVisible());
    EXPECT_EQ(finished, 1);
}

TEST_F(AdvMessageLabelTest, playEndShowsEveryLetterAndFinishesOnce)
{
    AdvMessageLabel* label = make("ab{br}cd");
    int finished = 0;
    label->playStart([&finished]() { ++finished; });
    // The callback runs inside playEnd, before any frame passes. The {br} makes more than one
    // segment, so the letters of each are checked.
    label->playEnd();
    EXPECT_EQ(finished, 1);
    for (engine::Label* segment : label->getSegments()) {
        for (int i = 0; i < segment->getStringLength(); ++i) {
            EXPECT_TRUE(segment->getLetter(i)->isVisible());
        }
    }
    // Typing that was still running after playEnd would reach its end within this second and call
    // back again.
    advance(1);
    EXPECT_EQ(finished, 1);
    AdvMessageLabel* silent = make("xy");
    // With an empty callback the label doesn't count as started.
    silent->playStart({});
    EXPECT_FALSE(silent->isStart());
}

TEST_F(AdvMessageLabelTest, nestedSpansOverrideAndRestore)
{
    AdvMessageLabel* label = make("a{style color=\"#ff0000\"}b{style size=\"20\"}c{/style}d{/style}e{/style}f");
    const auto& segments = label->getSegments();
    ASSERT_EQ(segments.size(), 6u);
    const auto colour = [](engine::Label* segment) { return segment->getTextColor(); };
    // The green channel tells the colours apart: 255 in the default colour, 0 in #ff0000. The
    // segments are a to f: c takes its size from the inner span and its colour from the outer, d
    // has the default size back, e the default colour too. The third {/style} has nothing to close
    // and must leave f as e was.
    EXPECT_EQ(colour(segments[0]).g, 255);
    EXPECT_EQ(colour(segments[1]).r, 255);
    EXPECT_EQ(colour(segments[1]).g, 0);
    EXPECT_EQ(colour(segments[2]).g, 0);
    EXPECT_FLOAT_EQ(segments[2]->getTTFConfig().fontSize, 20);
    EXPECT_EQ(colour(segments[3]).g, 0);
    EXPECT_FLOAT_EQ(segments[3]->getTTFConfig().fontSize, AdvMessageLabel::kFontSize);
    EXPECT_EQ(colour(segments[4]).g, 255);
    EXPECT_EQ(colour(segments[5]).g, 255);
}

TEST_F(AdvMessageLabelTest, lineBreaksStackLinesAndAnEmptyLineIsTenHigh)
{
    // One line is measured first, so the sums below hold whatever height the font gives.
    const float one = make("a")->getContentSize().height;
    ASSERT_GT(one, 0);
    EXPECT_FLOAT_EQ(make("a{br}b")->getContentSize().height, 2 * one);
    EXPECT_FLOAT_EQ(make("a{br}{br}b")->getContentSize().height, 2 * one + AdvMessageLabel::kEmptyLineHeight);
    EXPECT_FLOAT_EQ(make("a{br}")->getContentSize().height, one);
    AdvMessageLabel* two = make("ab{br}c");
    // Y grows upwards, so the first line has the larger value. The second starts at x 0 again, not
    // behind "ab".
    EXPECT_GT(two->getSegments()[0]->getPositionY(), two->getSegments()[1]->getPositionY());
    EXPECT_FLOAT_EQ(two->getSegments()[1]->getPositionX(), 0);
}

TEST_F(AdvMessageLabelTest, readsStyleAttributes)
{
    const auto info = AdvMessageSpecialTag::getInfo(" color=\"#ff0000\",size=\"14\" junk outline_color=\"blue\"");
    EXPECT_EQ(info, (AdvMessageSpecialTag::Attributes{{"color", "#ff0000"}, {"outline_color", "blue"}, {"size", "14"}}));
    AdvMessageSpecialTag* keeper = AdvMessageSpecialTag::create();
    // Of these four tags, just the style with an attribute raises the depth. A closing tag at
    // depth 0 leaves it there.
    keeper->addEffect("{/style}");
    EXPECT_EQ(keeper->getStyleDepth(), 0u);
    keeper->addEffect("{style}");
    EXPECT_EQ(keeper->getStyleDepth(), 0u);
    keeper->addEffect("{style color=\"red\"}");
    EXPECT_EQ(keeper->getStyleDepth(), 1u);
    keeper->addEffect("{bold x=\"1\"}");
    EXPECT_EQ(keeper->getStyleDepth(), 1u);
}

} // namespace
