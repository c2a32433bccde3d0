// The partner search through the stand-in server: the stance pickers start
// on the player's own stances and always reopen on them, the first row is
// the unset 0; the typed texts go with the search; a search pushes the results, whose back finds the inputs
// unchanged; a refused search shows the partner notice and can be sent again.

#include "partner/PartnerServerTestEnv.h"

#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/screens/PartnerErrorPopup.h"
#include "partner/screens/PartnerPlayerListScenes.h"
#include "partner/screens/PartnerRequestSearchScene.h"

#include "guild/data/StanceName.h"

#include "core/ServerResponse.h"
#include "ui/DrumRollMenu.h"
#include "ui/MyEditBox.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Search = PartnerRequestSearchScene;

// Puts the search screen at the root with known stances, feeds it through its own callbacks and
// reads back button texts, values and the parameters posted. A search that succeeds raises the
// stack from depth 1 to 2, which is what the tests wait for.
class PartnerRequestSearchServerTest : public partnertest::PartnerServerTest {
protected:
    Search* show()
    {
        // The stances must be set before the scene is built, because the screen takes its starting
        // values from UserPartner: 2 for battle, 1 for chat.
        UserPartner::Data own;
        own.battle_stance_id = 2;
        own.chat_stance_id = 1;
        UserPartner::getInstance()->setData(own);
        engine::Director::getInstance()->replaceRootScene(Search::scene());
        step(2);
        return dynamic_cast<Search*>(runningScene()->getChildByName("PartnerRequestSearchScene"));
    }
    // Reports the change to the screen as the edit box would. Tag 0 is the avatar id and tag 1 the
    // user name.
    static void type(Search* search, int tag, const std::string& text)
    {
        MyEditBox* box = findBelow<MyEditBox>(search, [tag](MyEditBox* b) { return b->getTag() == tag; });
        ASSERT_TRUE(box);
        search->onMyEditBoxTextChanged(box, text);
    }
    static std::string opensOn(Search* search, Search::Picker picker)
    {
        search->openPicker(picker);
        auto* menu = dynamic_cast<DrumRollMenu*>(search->getChildByName("search_picker"));
        if (!menu || menu->getColumns().empty())
            return "<none>";
        const std::string now = menu->getColumns().front()->getNowSelect();
        menu->onCancel();
        return now;
    }
    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }
};

TEST_F(PartnerRequestSearchServerTest, PickersStartOnTheOwnStancesAndTheFirstRowIsUnset)
{
    Search* search = show();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->getButtonText(Search::Battle), StanceName::getBattleName(2));
    EXPECT_EQ(search->getButtonText(Search::Chat), StanceName::getChatName(1));
    // show() sets no login time, so this button starts on the name for 0.
    EXPECT_EQ(search->getButtonText(Search::LoginTime), StanceName::getLoginTimeName(0));

    search->openPicker(Search::Battle);
    auto* menu = dynamic_cast<DrumRollMenu*>(search->getChildByName("search_picker"));
    ASSERT_TRUE(menu);
    ASSERT_FALSE(menu->getColumns().empty());
    // The column must hold the same rows in the same order, since a row's index is the value
    // chosen: row 0 is the unset one.
    EXPECT_EQ(menu->getColumns().front()->get_vecKey(), StanceName::getNameData(StanceName::Battle, false));
    menu->onFinished(); // on the shown row: nothing changes
    EXPECT_EQ(search->getValue(Search::Battle), 2);
    EXPECT_FALSE(search->getChildByName("search_picker"));

    const std::string unset = StanceName::getNameData(StanceName::Battle, false).front();
    search->choose(Search::Battle, 0, unset);
    EXPECT_EQ(search->getButtonText(Search::Battle), unset);
    // The value is now 0, yet the picker opens on stance 2: its starting row comes from the stance
    // the screen was built with, not from the last choice.
    EXPECT_EQ(opensOn(search, Search::Battle), StanceName::getBattleName(2)) << "reopens on the built option";
    search->callbackStanceSearch(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 2; }));
    const VariantMap sent = postedParams(PartnerNotEntryStanceSearchConnect::kPath);
    // The post carries the choice, 0, and not the stance 2 that the picker reopened on; the chat
    // stance was not touched and goes as 1.
    EXPECT_EQ(ServerResponse::getString(sent, "search_battle_stance_id", ""), "0");
    EXPECT_EQ(ServerResponse::getString(sent, "search_chat_stance_id", ""), "1");
}

TEST_F(PartnerRequestSearchServerTest, TheTypedSearchPushesTheResultsAndComesBackUnchanged)
{
    Search* search = show();
    ASSERT_TRUE(search);
    type(search, 0, "2101");
    type(search, 1, "コ");
    search->choose(Search::LoginTime, 2, StanceName::getLoginTimeName(2));
    search->callbackUserSearch(nullptr);
    search->callbackUserSearch(nullptr); // a second tap while it is on its way
    ASSERT_TRUE(waitFor([] { return depth() == 2; }));
    // Counted once the results are up, so a post from the second tap would show here.
    EXPECT_EQ(httpLog(PartnerNotEntryUserSearchConnect::kPath).size(), 1u);
    const VariantMap sent = postedParams(PartnerNotEntryUserSearchConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "search_avatar_id", ""), "2101");
    EXPECT_EQ(ServerResponse::getString(sent, "search_user_name", ""), "コ");
    EXPECT_EQ(ServerResponse::getString(sent, "search_usual_login_time", ""), "2");
    auto* results = dynamic_cast<PartnerRequestSearchListScene*>(runningScene()->getChildByName("PartnerRequestSearchListScene"));
    ASSERT_TRUE(results);
    results->callbackReturn();
    ASSERT_TRUE(waitFor([] { return depth() == 1; }));
    step(2);
    // The same object, not an equal one: the search screen waited under the results, which is why
    // the pointer is still good for the checks below.
    EXPECT_EQ(runningScene()->getChildByName("PartnerRequestSearchScene"), search);
    EXPECT_EQ(search->getAvatarIdText(), "2101");
    EXPECT_EQ(search->getUserNameText(), "コ");
    EXPECT_EQ(search->getValue(Search::LoginTime), 2);

    // Nobody single by that id: the partner notice; then the search goes again.
    type(search, 0, "2002");
    // The name and login time of the first search are cleared, so the id alone decides the
    // outcome.
    type(search, 1, "");
    search->choose(Search::LoginTime, 0, "");
    search->callbackUserSearch(nullptr);
    PartnerErrorPopup* notice = nullptr;
    ASSERT_TRUE(waitFor([&] { return (notice = topPopup<PartnerErrorPopup>()) != nullptr; }));
    EXPECT_EQ(notice->getKind(), PartnerErrorPopup::PlayerName);
    engine::Director::getInstance()->popScene();
    step(2);
    // With the id emptied as well, no condition is left that could bring the notice back.
    type(search, 0, "");
    search->callbackUserSearch(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 2; }));
    // One for the doubled tap, one refused, one after the notice: the refusal did not leave the
    // screen blocked as a search under way does.
    EXPECT_EQ(httpLog(PartnerNotEntryUserSearchConnect::kPath).size(), 3u);
}

} // namespace
