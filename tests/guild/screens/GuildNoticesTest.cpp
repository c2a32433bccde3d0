// The guild's notices: the error notice's message for each code and input
// kind, how many scenes its close takes (never the root), the request-side
// hand-over of an error to it, and the chat and waiting-period notices.

#include "ui/NoticeScreenTest.h"

#include "guild/screens/GuildChatPopup.h"
#include "guild/screens/GuildErrorPopup.h"

#include "core/ConnectBase.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

// A guild request whose error hook hands the notice's codes over.
class NameRequest final : public ConnectBase {
public:
    static NameRequest* create()
    {
        auto* request = new NameRequest();
        return engine::autoreleaseIfInitialised(request, request->init());
    }
    void onConnectSuccess(VariantMap&) override { }
    // Called directly by the tests, without a connection. takeRequestError returns true when it
    // has taken the code for the notice; a refused code is only counted here, which lets a test
    // see which path was chosen.
    void onConnectErr(std::int16_t code) override
    {
        if (!GuildErrorPopup::takeRequestError(*this, code, GuildErrorPopup::ChangeName))
            ++baseErrors;
    }
    int baseErrors = 0;
};

using GuildNoticesTest = uitest::NoticeScreenTest;

TEST_F(GuildNoticesTest, EachCodeAndKindGetsItsMessage)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    const Define d = DefineUtil::getDefine();
    // Built from the same defines as the limits, so the expected text follows a changed limit.
    // With limits of 2 and 10 it would read ギルド名は2〜10文字で入力してください.
    const std::string nameLength = "ギルド名は" + std::to_string(d.DEF_GUILD_NAME_LENGTH_MIN) + "〜"
        + std::to_string(d.DEF_GUILD_NAME_LENGTH_MAX) + "文字で入力してください";
    const std::string commentLength = "ギルドコメントは" + std::to_string(d.DEF_GUILD_COMMENT_LENGTH_MIN) + "〜"
        + std::to_string(d.DEF_GUILD_COMMENT_LENGTH_MAX) + "文字で入力してください";
    using K = GuildErrorPopup::Kind;
    struct Case {
        std::int16_t code;
        std::uint8_t kind;
        std::string message;
    };
    // For a missing, too long or too short word the kind picks the wording: Name and ChangeName
    // speak of the guild name, Comment and ChangeComment of the comment. Search has no wording for
    // a missing or too short word and gets an empty message, yet the code still counts as an
    // error. The remaining rows have texts that name no input field.
    const Case cases[] = {
        { c.DEF_RETURN_CODE_ERROR_NG_WORD, K::Search, "不正な文字が使用されています" },
        { c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD, K::ChangeComment, "不正な文字が使用されています" },
        { c.DEF_RETURN_CODE_ERROR_NONE_WORD, K::Name, "ギルド名が入力されていません" },
        { c.DEF_RETURN_CODE_ERROR_NONE_WORD, K::ChangeComment, "ギルドコメントが入力されていません" },
        { c.DEF_RETURN_CODE_ERROR_NONE_WORD, K::Search, "" },
        { c.DEF_RETURN_CODE_ERROR_OVER_WORD, K::ChangeName, nameLength },
        { c.DEF_RETURN_CODE_ERROR_UNDER_WORD, K::Comment, commentLength },
        { c.DEF_RETURN_CODE_ERROR_UNDER_WORD, K::Search, "" },
        { c.DEF_RETURN_CODE_ERROR_GUILD_NOT_EXIST, K::Name, "ギルドが存在しません" },
        { c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, K::Search, "該当のユーザーが\n見つかりませんでした" },
        { c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST, K::Search, "申請できない状態です" },
    };
    for (const Case& one : cases) {
        // to_string promotes the 8-bit kind to int, so the trace shows a number and not a
        // character.
        SCOPED_TRACE(std::to_string(one.code) + " kind " + std::to_string(one.kind));
        EXPECT_TRUE(GuildErrorPopup::isError(one.code));
        EXPECT_EQ(GuildErrorPopup::getMessage(one.code, one.kind), one.message);
    }
    // The braced list must deduce to a single type, so the plain numbers are spelled as int16_t
    // like the codes.
    for (const std::int16_t other : { c.DEF_RETURN_CODE_SUCCESS, std::int16_t { -1 }, std::int16_t { 0 },
             c.DEF_RETURN_CODE_ERROR_GUILD_ALREADY_SUPPORT }) {
        EXPECT_FALSE(GuildErrorPopup::isError(other)) << other;
    }

    push(GuildErrorPopup::scene(c.DEF_RETURN_CODE_ERROR_OVER_WORD, K::ChangeName));
    ASSERT_TRUE(shown<GuildErrorPopup>());
    EXPECT_TRUE(findLabel(shown<GuildErrorPopup>(), nameLength));
}

TEST_F(GuildNoticesTest, ClosingTakesTheScreensOfTheFailedInputButNeverTheRoot)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    using K = GuildErrorPopup::Kind;
    struct Case {
        const char* what;
        int below; // pushed screens under the notice
        std::int16_t code;
        std::uint8_t kind;
        // Stack depth after the close, with the root counted as one.
        std::size_t left;
    };
    // The depth before the close is the root, the screens below and the notice. A join request
    // over two screens starts at 4 and loses 3, leaving 1; over one screen it starts at 3 and
    // still leaves 1, because the root stays. A name change goes from 4 to 2, a comment change
    // from 3 to 1, and a search from 4 to 3.
    const Case cases[] = {
        { "a join request: the notice and the two screens under it", 2, c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST,
            K::Search, 1 },
        { "founding, right over the root: the notice alone", 0, c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST, K::Name, 1 },
        { "one screen under it: that screen and the notice", 1, c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST, K::Search, 1 },
        { "a name change: the notice and the change popup", 2, c.DEF_RETURN_CODE_ERROR_OVER_WORD, K::ChangeName, 2 },
        { "a comment change", 1, c.DEF_RETURN_CODE_ERROR_NONE_WORD, K::ChangeComment, 1 },
        { "a search: the notice alone", 2, c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, K::Search, 3 },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // Brings the depth back to 1, since each row leaves a different number of screens behind.
        director()->popToRootScene();
        step(2);
        pushScreens(one.below);
        push(GuildErrorPopup::scene(one.code, one.kind));
        GuildErrorPopup* notice = shown<GuildErrorPopup>();
        ASSERT_TRUE(notice);
        notice->callbackYes(nullptr);
        // A second press before the next step must take nothing more. In the search row a repeated
        // close would leave 2 scenes instead of 3.
        notice->callbackYes(nullptr);
        step(2);
        EXPECT_EQ(director()->getSceneStackDepth(), one.left);
    }
}

TEST_F(GuildNoticesTest, ARequestHandsTheNoticesCodesOverAndLeavesItsParent)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    engine::Node* screen = director()->getRunningScene();
    // The reference held here keeps the request alive after it leaves its screen, so its parent
    // can still be read below.
    const engine::RefPtr<NameRequest> request(NameRequest::create());
    ASSERT_TRUE(request);
    int finished = 0, errors = 0;
    request->setOnFinishedUpdate([&] { ++finished; });
    request->setOnErr([&] { ++errors; });
    request->setEndRemoveFlg(true);
    screen->addChild(request.get());

    request->onConnectErr(c.DEF_RETURN_CODE_ERROR_NG_WORD);
    step(2);
    EXPECT_EQ(request->getParent(), nullptr) << "gone from its screen";
    ASSERT_TRUE(shown<GuildErrorPopup>());
    EXPECT_EQ(shown<GuildErrorPopup>()->getKind(), GuildErrorPopup::ChangeName);
    // Both counters only go up, so a sum of 0 means that neither callback ran.
    EXPECT_EQ(finished + errors, 0) << "neither callback runs";

    const engine::RefPtr<NameRequest> other(NameRequest::create());
    other->onConnectErr(c.DEF_RETURN_CODE_ERROR_GUILD_ALREADY_SUPPORT);
    EXPECT_EQ(other->baseErrors, 1) << "any other code takes the request base's path";
}

TEST_F(GuildNoticesTest, TheChatAndWaitingNoticesCloseAloneByTheirButtonOrTheBackKey)
{
    // One screen over the root makes the depth 2 before each notice and 3 with it. Coming back to
    // 2 shows that the notice alone was closed; taking the screen under it as well would give 1.
    pushScreens(1);
    push(GuildChatPopup::scene());
    ASSERT_TRUE(shown<GuildChatPopup>());
    EXPECT_TRUE(findLabel(shown<GuildChatPopup>(), GuildChatPopup::kMessage));
    backKey();
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);

    push(GuildPenaltyPopup::scene("あと1時間0分"));
    GuildPenaltyPopup* penalty = shown<GuildPenaltyPopup>();
    ASSERT_TRUE(penalty);
    EXPECT_TRUE(findLabel(penalty, "あと1時間0分"));
    penalty->callbackYes(nullptr);
    // As with the error notice, the repeated press must not close the screen below.
    penalty->callbackYes(nullptr);
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
}

} // namespace
