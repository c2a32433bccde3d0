// The partner notices: exactly the ten codes of the error notice, each
// code's message by input kind and its frame's height, what closing it
// takes (never the root; the partner entry again after a request another
// player answered), and the waiting-period notice.

#include "ui/NoticeScreenTest.h"

#include "partner/screens/PartnerErrorPopup.h"

#include "ui/SceneTable.h"

#include "engine/Layer.h"

#include <string>

namespace {

// The fixture puts a named marker layer where the partner entry would be built, so a test can tell
// that the entry was opened without loading the real screen. One test checks the notice's static
// answers and then its frame; the other pushes notices over a chosen number of screens, closes
// them and reads the scene stack. Both return to the root between notices, so depths are counted
// from one scene.
class PartnerNoticesTest : public uitest::NoticeScreenTest {
protected:
    void SetUp() override
    {
        NoticeScreenTest::SetUp();
        // The partner entry, as start-up installs it, stands for itself here.
        SceneTable::setBuilder(SceneTable::Screen::Partner, [] {
            MyScene* scene = MyScene::create();
            engine::Layer* layer = engine::Layer::create();
            // The closing test looks for this exact name among the running scene's children, so
            // the two strings must stay equal.
            layer->setName("partner entry");
            scene->addChild(layer);
            return static_cast<engine::Scene*>(scene);
        });
    }
    void TearDown() override
    {
        // The builder is held by the static table, not by the fixture, so it is removed here or it
        // would carry over into later tests.
        SceneTable::setBuilder(SceneTable::Screen::Partner, nullptr);
        NoticeScreenTest::TearDown();
    }
};

TEST_F(PartnerNoticesTest, ExactlyTheTenCodesGetTheirMessageByKind)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    const Define d = DefineUtil::getDefine();
    // The limits come from the current definitions, so the expected text follows a changed limit
    // instead of failing on it.
    const std::string nameLength = "名前は" + std::to_string(d.DEF_USER_NAME_LENGTH_MIN) + "〜"
        + std::to_string(d.DEF_USER_NAME_LENGTH_MAX) + "文字で\n入力してください";
    const std::string tagLength = "タッグ名は" + std::to_string(d.DEF_PARTNER_TAG_NAME_LENGTH_MIN) + "〜"
        + std::to_string(d.DEF_PARTNER_TAG_NAME_LENGTH_MAX) + "文字で\n入力してください";
    using K = PartnerErrorPopup::Kind;
    struct Case {
        std::int16_t code;
        std::uint8_t kind;
        std::string message;
    };
    // Thirteen rows cover ten codes, as the missing-word code appears for three kinds and the
    // over-length code for two. An empty message does not make a code unknown: isError must still
    // hold for those rows.
    const Case cases[] = {
        { c.DEF_RETURN_CODE_ERROR_NG_WORD, K::PlayerName, "不正な文字が使用されています" },
        { c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD, K::ChangeTagName, "不正な文字が使用されています" },
        { c.DEF_RETURN_CODE_ERROR_NONE_WORD, K::PlayerName, "名前が入力されていません" },
        { c.DEF_RETURN_CODE_ERROR_NONE_WORD, K::TagName, "タッグ名が入力されていません" },
        { c.DEF_RETURN_CODE_ERROR_NONE_WORD, K::Player, "" },
        { c.DEF_RETURN_CODE_ERROR_OVER_WORD, K::ChangeTagName, tagLength },
        { c.DEF_RETURN_CODE_ERROR_OVER_WORD, K::PlayerName, nameLength },
        { c.DEF_RETURN_CODE_ERROR_UNDER_WORD, K::Player, "" },
        { c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, K::PlayerName, "該当のユーザーが\n見つかりませんでした" },
        { c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT, K::Player,
            "申請相手が承諾しています\nパートナーを解消したい場合は\nパートナー管理からパートナー解消を\n申請してください" },
        { c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL, K::PlayerName, "申請をキャンセルしました" },
        { c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST, K::PlayerName, "申請できない状態です" },
        { c.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER, K::Player, "パートナーが存在するため\n登録できませんでした" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.code) + " kind " + std::to_string(one.kind));
        EXPECT_TRUE(PartnerErrorPopup::isError(one.code));
        EXPECT_EQ(PartnerErrorPopup::getMessage(one.code, one.kind), one.message);
    }
    // The typed -1 and 0 keep the list to a single element type, which the braced range needs.
    for (const std::int16_t other : { c.DEF_RETURN_CODE_SUCCESS, std::int16_t { -1 }, std::int16_t { 0 },
             c.DEF_RETURN_CODE_ERROR_PARTNER_INVESTMENT, c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST }) {
        EXPECT_FALSE(PartnerErrorPopup::isError(other)) << other;
    }

    // The four-line notice stands in the taller frame.
    push(PartnerErrorPopup::scene(c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT, K::Player));
    PartnerErrorPopup* notice = shown<PartnerErrorPopup>();
    ASSERT_TRUE(notice);
    ASSERT_TRUE(notice->getPopupNode());
    // The height is copied out because the notice is popped before the second one is measured.
    const float tall = notice->getPopupNode()->getContentSize().height;
    director()->popToRootScene();
    step(2);
    push(PartnerErrorPopup::scene(c.DEF_RETURN_CODE_ERROR_OVER_WORD, K::ChangeTagName));
    ASSERT_TRUE(shown<PartnerErrorPopup>());
    EXPECT_TRUE(findLabel(shown<PartnerErrorPopup>(), tagLength));
    // Only the order is compared, four lines of text against two, so the frames' exact sizes can
    // change freely.
    EXPECT_LT(shown<PartnerErrorPopup>()->getPopupNode()->getContentSize().height, tall);
}

TEST_F(PartnerNoticesTest, ClosingTakesTheScreensOfTheFailedInputOrOpensThePartnerEntryAgain)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    using K = PartnerErrorPopup::Kind;
    struct Case {
        const char* what;
        int below; // pushed screens under the notice
        std::int16_t code;
        std::uint8_t kind;
        // Depth of the scene stack after closing, root included. With two screens below, the stack
        // is 1 + 2 + 1 = 4 while the notice shows, so a search that closes only the notice leaves
        // 3.
        std::size_t left;
        bool entry; // the partner entry is the root afterwards
    };
    // Row order matters. Popping to the root does not replace it, so once a row has made the entry
    // the root it stays there; a later row expecting one scene and no entry would then find it.
    const Case cases[] = {
        { "a request the state forbids: the notice and the two screens under it", 2,
            c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST, K::PlayerName, 1, false },
        { "the same right over the root: the notice alone", 0, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST, K::PlayerName,
            1, false },
        { "a pair-name change: the notice and the check popup", 2, c.DEF_RETURN_CODE_ERROR_OVER_WORD, K::ChangeTagName,
            2, false },
        { "a search: the notice alone", 2, c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, K::PlayerName, 3, false },
        { "accepted by the other player: the entry again", 2, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT,
            K::Player, 1, true },
        { "cancelled", 1, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL, K::PlayerName, 1, true },
        { "already a pair", 0, c.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER, K::Player, 1, true },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        director()->popToRootScene();
        step(2);
        pushScreens(one.below);
        push(PartnerErrorPopup::scene(one.code, one.kind));
        PartnerErrorPopup* notice = shown<PartnerErrorPopup>();
        ASSERT_TRUE(notice);
        notice->callbackYes(nullptr);
        // A second tap before the director has stepped must close nothing more. In the search row,
        // another pop would leave 2 scenes instead of 3.
        notice->callbackYes(nullptr);
        step(2);
        EXPECT_EQ(director()->getSceneStackDepth(), one.left);
        EXPECT_EQ(director()->getRunningScene()->getChildByName("partner entry") != nullptr, one.entry);
    }

    // This notice takes its finished text from the caller, so the same string is searched for on
    // screen. The last row left only the root, so closing must bring the depth from 2 back to 1.
    push(PartnerPenaltyPopup::scene("パートナーを申請できるまで、\n残り21時間13分です"));
    ASSERT_TRUE(shown<PartnerPenaltyPopup>());
    EXPECT_TRUE(findLabel(shown<PartnerPenaltyPopup>(), "パートナーを申請できるまで、\n残り21時間13分です"));
    shown<PartnerPenaltyPopup>()->callbackYes(nullptr);
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

} // namespace
