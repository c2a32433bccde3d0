// The chat input layers: the phrase picker's pages, the stamp picker's slots
// and bonus marks, the pickers' deafness while their pager moves, the block
// switch, and the touch catcher's denial rectangle.

#include "room/screens/ChatScreenTestEnv.h"

#include "room/data/ChatUtil.h"
#include "room/data/ChatWordData.h"
#include "room/screens/ChatCancelLayer.h"
#include "room/screens/ChatConfigLayer.h"
#include "room/screens/ChatFixedWordLayer.h"
#include "room/screens/ChatStampLayer.h"

#include "engine/Label.h"
#include "engine/Menu.h"

#include <gtest/gtest.h>

namespace {

using namespace chatscreen;

// Exercises each chat input layer on its own, with Recorder standing behind all four listener
// interfaces and writing each callback as text into one list, so a test can check what was sent,
// in which order, and that nothing else was. Stored phrases, stamps and block flags are written
// before the layer that shows them is created. The pickers and the block switch are driven by
// calling their callbacks, with step running the frames a page move needs, while the touch catcher
// gets touch events.
struct Recorder : ChatFixedWordLayerListener, ChatStampLayerListener, ChatCancelLayerListener, ChatConfigLayerListener {
    std::vector<std::string> heard;
    void onSendFixedWord(const std::uint8_t id, const std::string& text) override
    {
        heard.push_back("word " + std::to_string(id) + " " + text);
    }
    void onSendStamp(std::uint32_t id, bool bonus) override
    {
        heard.push_back("stamp " + std::to_string(id) + (bonus ? " bonus" : ""));
    }
    void onCancelTouch() override { heard.push_back("cancel"); }
    void onSelectConfigLayer(const std::uint8_t flag, bool value) override
    {
        heard.push_back("config " + std::to_string(flag) + (value ? " on" : " off"));
    }
};

class ChatInputLayersTest : public ChatScreenTestEnv {
protected:
    void SetUp() override
    {
        ChatScreenTestEnv::SetUp();
        // The base SetUp has to come first, as it provides the database. The key (page, slot)
        // allows one stamp per place, while the same slot number may be used on different pages.
        ASSERT_TRUE(database->execQuery(
            "create table user_favorite_chat_stamp (page integer, slot integer, chat_stamp_id integer,"
            " img_id integer, sort_id integer, kind integer, primary key (page, slot))"));
    }

    // Ids run from 1 to count and the text repeats the id, so phrase 7 is "w7". A count of 0
    // stores an empty map.
    static void writeWords(int count)
    {
        VariantMap words;
        for (int i = 1; i <= count; ++i)
            words[std::to_string(i)] = VariantMap { { "chat_word_id", i }, { "word", "w" + std::to_string(i) } };
        ChatWordData::writeData(words);
    }

    // Gives the tags in child order. A null page or one without a menu gives an empty vector, so a
    // mismatch shows up in the comparison and not as a crash.
    static std::vector<int> itemTags(engine::Node* page)
    {
        std::vector<int> tags;
        if (engine::Node* menu = page ? page->getChildByTag(ChatFixedWordLayer::kMenuTag) : nullptr)
            for (engine::Node* item : menu->getChildren())
                tags.push_back(item->getTag());
        return tags;
    }

    // The layers get its address; as a fixture member it outlives the RefPtr locals of the test
    // bodies.
    Recorder recorder;
};

TEST_F(ChatInputLayersTest, SevenPhrasesMakeTwoWrappingPagesOfSixAndOne)
{
    writeWords(7);
    engine::RefPtr<ChatFixedWordLayer> picker = ChatFixedWordLayer::create(&recorder, ChatUtil::getChatFixedWordLayerSize());
    ASSERT_TRUE(picker);
    scene->addChild(picker.get());
    EXPECT_EQ(picker->getPageCount(), 2);
    FeedPageLayer* pager = picker->getPager();
    EXPECT_EQ(itemTags(pager->getNowPageNode()), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    // The label hangs on the pager, not on a page, so this pointer can be read again after the
    // page has turned.
    auto* pageLabel = dynamic_cast<engine::Label*>(pager->getChildByTag(ChatFixedWordLayer::kPageLabelTag));
    ASSERT_TRUE(pageLabel);
    EXPECT_EQ(pageLabel->getString(), "1/2ページ");

    pager->pageMoveStart(FeedPageLayer::Next, 0);
    step(30);
    // getNowPage counts from 0 and the label from 1, so page 1 reads "2/2".
    EXPECT_EQ(pager->getNowPage(), 1);
    EXPECT_EQ(itemTags(pager->getNowPageNode()), (std::vector<int> { 7 }));
    EXPECT_EQ(pageLabel->getString(), "2/2ページ");
    engine::Node* item = pager->getNowPageNode()->getChildByTag(ChatFixedWordLayer::kMenuTag)->getChildByTag(7);
    const engine::Size page = pager->getNowPageNode()->getContentSize();
    // Tags run on across the pages but places start again on each: phrase 7 sits where phrase 1
    // sat on the first page.
    EXPECT_EQ(item->getPosition(), engine::Vec2(page.width * 0.27f, page.height * 0.66f)) << "the first place";

    picker->callbackFixWord(item);
    EXPECT_EQ(recorder.heard, (std::vector<std::string> { "word 7 w7" }));
    EXPECT_EQ(log.back(), "se Se/General/ButtonSelect.ogg");

    pager->pageMoveStart(FeedPageLayer::Next, 0);
    // Called before any frame has run, so the move has started but not ended and the press must be
    // dropped.
    picker->callbackFixWord(item);
    EXPECT_EQ(recorder.heard.size(), 1u) << "nothing while the page moves";
    step(30);
    EXPECT_EQ(pager->getNowPage(), 0) << "wrapped to page 1";
}

TEST_F(ChatInputLayersTest, NoPhrasesMeanNoPages)
{
    writeWords(0);
    engine::RefPtr<ChatFixedWordLayer> picker = ChatFixedWordLayer::create(&recorder, ChatUtil::getChatFixedWordLayerSize());
    // The picker is still created when there is nothing to show; callers see zero pages, not a
    // null layer.
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->getPageCount(), 0);
}

TEST_F(ChatInputLayersTest, StampSlotsShowStampsOrMountsNumberedAcrossPagesWithBonusMarks)
{
    ChatStampManager* stamps = ChatStampManager::getInstance();
    // Both stamps take slot 2, on pages 1 and 2, so the same callbackStamp(2) must give 31 or 32
    // depending on the page shown. Page and slot are read from the fields; the outer keys "a" and
    // "b" carry neither.
    ASSERT_TRUE(stamps->updateFavoriteData({ { "a",
                                                 VariantMap { { "page", 1 }, { "slot", 2 }, { "chat_stamp_id", 31 },
                                                     { "img_id", 131 } } },
        { "b", VariantMap { { "page", 2 }, { "slot", 2 }, { "chat_stamp_id", 32 }, { "img_id", 132 } } } }));
    engine::RefPtr<ChatStampLayer> picker = ChatStampLayer::create(&recorder, { 31 }, ChatUtil::getChatStampLayerSize());
    ASSERT_TRUE(picker);
    scene->addChild(picker.get());
    EXPECT_EQ(picker->getPageCount(), kStampPages);
    engine::Node* page = picker->getPager()->getNowPageNode();
    // Slot tags count within the page: the filled slot 2 has a stamp node, the empty slot 1 a
    // mount.
    ASSERT_TRUE(page->getChildByTag(ChatStampLayer::kStampTagBase + 2));
    EXPECT_TRUE(page->getChildByTag(ChatStampLayer::kMountTagBase + 1));
    EXPECT_EQ(picker->getBonusStamp().size(), 1u);

    picker->callbackStamp(2);
    EXPECT_EQ(recorder.heard, (std::vector<std::string> { "stamp 31 bonus" }));
    picker->callbackStamp(3);
    EXPECT_EQ(recorder.heard.size(), 1u) << "an empty slot sends nothing";

    picker->assignBonusStamp({ 31 });
    // An unchanged page pointer shows that the nodes were not rebuilt. The empty list that follows
    // differs from { 31 } and does take effect.
    EXPECT_EQ(picker->getPager()->getNowPageNode(), page) << "the same list does not reload";
    picker->assignBonusStamp({});
    EXPECT_TRUE(picker->getBonusStamp().empty());

    picker->getPager()->pageMoveStart(FeedPageLayer::Next, 0);
    picker->callbackStamp(2);
    EXPECT_EQ(recorder.heard.size(), 1u) << "nothing while the page moves";
    step(30);
    engine::Node* second = picker->getPager()->getNowPageNode();
    engine::Node* mount = second->getChildByTag(ChatStampLayer::kMountTagBase + 1);
    ASSERT_TRUE(mount);
    auto* number = dynamic_cast<engine::Label*>(mount->getChildByTag(ChatStampLayer::kMountLabelTag));
    ASSERT_TRUE(number);
    // The number on a mount continues from the page before: with 10 slots to a page, slot 1 of
    // page 2 would read 11.
    EXPECT_EQ(number->getString(), std::to_string(kStampSlots + 1));
    picker->callbackStamp(2);
    EXPECT_EQ(recorder.heard.back(), "stamp 32");
}

TEST_F(ChatInputLayersTest, SlotPlacesStayInsideTheGridWhateverTheSlotCount)
{
    struct Case {
        std::uint8_t slot, slotMax;
        bool placed;
        engine::Vec2 place;
    };
    // The cases describe two rows of slotMax / 2 columns, at least one and with places for five.
    // Slot 6 of 10 has five columns and so opens the second row at x 0.16; slot 11 would need a
    // third row. With slotMax 1 the halving gives 0, one column is used instead, and slot 2 still
    // gets a place below slot 1.
    const Case cases[] = {
        { 1, 10, true, { 0.16f, 0.6f } },
        { 6, 10, true, { 0.16f, 0.24f } },
        { 10, 10, true, { 0.84f, 0.24f } },
        { 3, 4, true, { 0.16f, 0.24f } },
        { 6, 12, false, {} }, // six columns: the sixth has no place
        { 11, 10, false, {} },
        { 1, 1, true, { 0.16f, 0.6f } }, // no division by zero columns
        { 2, 1, true, { 0.16f, 0.24f } },
        { 0, 10, false, {} },
    };
    for (const Case& c : cases) {
        engine::Vec2 place;
        // The casts matter for the message: a std::uint8_t would be streamed as a character, not a
        // number.
        EXPECT_EQ(ChatStampLayer::getSlotPlace(c.slot, c.slotMax, place), c.placed) << int(c.slot) << "/" << int(c.slotMax);
        if (c.placed) {
            EXPECT_EQ(place, c.place) << int(c.slot) << "/" << int(c.slotMax);
        }
    }
}

TEST_F(ChatInputLayersTest, TheBlockSwitchAlternatesAndShowsItsState)
{
    // Nested by chat place and then room id; the entry for room 5 under kLobby is what makes the
    // flag read true.
    ChatUtil::writeBlockFlg({ { std::to_string(kLobby), VariantMap { { "5", VariantMap { { "room_id", 5 } } } } } });
    const bool stored = ChatUtil::getRoomIdBlockFlg(kLobby, 5);
    ASSERT_TRUE(stored);
    engine::RefPtr<ChatConfigLayer> layer = ChatConfigLayer::create(&recorder, kLobby, 5, 1);
    ASSERT_TRUE(layer);
    auto* item = static_cast<engine::MenuItem*>(layer->getChildByTag(ChatConfigLayer::kMenuTag)->getChildByTag(
        ChatConfigLayer::kBlockItemTag));
    auto* label = static_cast<engine::Label*>(layer->getChildByTag(ChatConfigLayer::kBlockLabelTag));
    EXPECT_EQ(label->getString(), ChatConfigLayer::getBtnData(1, stored).text);
    // Two presses without a frame between: the first reports the opposite of the stored state,
    // "config 1 off", the second returns to "config 1 on", so the label ends with its first text.
    layer->callbackSelect(item);
    layer->callbackSelect(item);
    EXPECT_EQ(recorder.heard, (std::vector<std::string> { std::string("config 1") + (stored ? " off" : " on"),
                                  std::string("config 1") + (stored ? " on" : " off") }));
    EXPECT_EQ(label->getString(), ChatConfigLayer::getBtnData(1, stored).text);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(ChatConfigLayer::getBtnData(2, true).image.empty());
    // Flag 0 selects no buttons, and the layer is then created without a menu node.
    engine::RefPtr<ChatConfigLayer> none = ChatConfigLayer::create(&recorder, kLobby, 5, 0);
    EXPECT_EQ(none->getChildByTag(ChatConfigLayer::kMenuTag), nullptr);
}

TEST_F(ChatInputLayersTest, ATouchInsideTheDenialRectangleIsLeftToTheBalloon)
{
    ChatCancelLayer* catcher = ChatCancelLayer::create(&recorder, scene);
    ASSERT_TRUE(catcher);
    scene->addChild(catcher);
    // Covers 100 to 150 on both axes, so (120, 120) is inside and (20, 400) outside. The place
    // where a touch begins decides: the second one ends inside and still cancels.
    catcher->setDenialRect({ 100, 100, 50, 50 });
    tap({ 120, 120 });
    EXPECT_TRUE(recorder.heard.empty());
    touchBegan(1, { 20, 400 });
    touchMoved(1, { 120, 120 });
    touchEnded(1, { 120, 120 });
    step();
    EXPECT_EQ(recorder.heard, (std::vector<std::string> { "cancel" })) << "begun outside, ended anywhere";
}

} // namespace
