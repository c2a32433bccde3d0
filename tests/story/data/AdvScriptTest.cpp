/*
 * Feeds story script text to AdvScript and checks the tree of nodes that comes out: the preset,
 * the shots, the commands in them and the error flag. Many tests go through firstCommand, which
 * wraps one command in a shot, passes it to read and casts the first child to the expected node
 * class. Number and position parsing is also checked directly on the static readers of
 * AdvScriptValue. The last test starts from a letter instead, whose stored text is restored and
 * then read like other scripts.
 */
#include "story/StoryTestEnv.h"

#include "story/data/AdvScriptValue.h"
#include "story/data/AdvShotNode.h"
#include "story/data/AdvSoundNode.h"

#include "letter/data/LetterAdvScript.h"

using storytest::RecordingListener;
using storytest::script;

namespace {

class AdvScriptTest : public storytest::StoryTest {
protected:
    // The script gets the scene as its parent, so the raw node pointers that tests take from it
    // stay usable for the rest of the test. A null root is passed on for the caller to assert on.
    AdvScript* read(const std::string& text)
    {
        AdvScript* root = AdvScript::create(&m_listener, text);
        if (root != nullptr) {
            scene()->addChild(root);
        }
        return root;
    }
    // The first command of the first shot.
    template <typename Node>
    Node* firstCommand(const std::string& shot)
    {
        // Every call reads a script of its own and leaves the earlier ones in the scene, so one
        // test can hold nodes from several calls.
        AdvScript* root = read(script("<shot>" + shot + "</shot>"));
        // Both lists are checked before they are indexed with [0]. Null therefore means no script,
        // no shot, no command or a command of another class, and one ASSERT_NE in the test covers
        // all four.
        if (root == nullptr || root->getShots().empty() || root->getShots()[0]->getAdvChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<Node*>(root->getShots()[0]->getAdvChildren()[0]);
    }

    // AdvScript receives the address of this listener, so it is a fixture member that outlives the
    // test body.
    RecordingListener m_listener;
};

TEST_F(AdvScriptTest, readsThePresetAndTheShotsInDocumentOrder)
{
    AdvScript* root = read(script("<shot tag=\"a\"><control type=\"bg\" id=\"7\"/></shot><shot tag=\"b\"/>",
        "<object type=\"presetchara\" tag=\"ch1\" kind=\"npc\">{\"chara_id\":\"12\"}</object>"));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getPreset(), nullptr);
    // This has to be an ASSERT, because indexing shots that were not read would be undefined
    // behaviour.
    ASSERT_EQ(root->getShots().size(), 2u);
    EXPECT_EQ(root->getShots()[0]->getAdvTag(), "a");
    EXPECT_EQ(root->getShots()[1]->getAdvTag(), "b");
    auto* bg = dynamic_cast<AdvControlNode*>(root->getShots()[0]->getAdvChildren().at(0));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getControlType(), AdvControlType::Bg);
    EXPECT_EQ(bg->getIntVal(), 7);
    auto* npc = dynamic_cast<AdvObjectNode*>(root->getPreset()->getAdvChildren().at(0));
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->getCharaKind(), AdvCharaKind::Npc);
    // The record holds the id as the JSON string "12", so this also checks the conversion from
    // text to number.
    EXPECT_EQ(npc->getCharaId(), 12u);
    EXPECT_EQ(npc->getAdvTag(), "ch1");
    EXPECT_FALSE(root->getScriptError());
}

TEST_F(AdvScriptTest, readsPositionsAtColonsAndCommas)
{
    // Colon and comma separate alike, and a third part is ignored. Without a separator the result
    // is the origin, so "100" gives (0, 0) and not (100, 0). Each part that is no number becomes 0
    // on its own: "x:2" gives (0, 2) and "-1.5e1:abc" gives (-15, 0).
    const std::pair<const char*, engine::Vec2> cases[] = {
        {"100:200", {100, 200}}, {"100,200", {100, 200}}, {"100:200:300", {100, 200}}, {"100", {0, 0}},
        {"", {0, 0}}, {"-1.5e1:abc", {-15, 0}}, {"x:2", {0, 2}},
    };
    for (const auto& [text, expected] : cases) {
        const engine::Vec2 read = AdvScriptValue::readPosition(text);
        EXPECT_FLOAT_EQ(read.x, expected.x) << text;
        EXPECT_FLOAT_EQ(read.y, expected.y) << text;
    }
    AdvObjectNode* chara = firstCommand<AdvObjectNode>("<object type=\"chara\" tag=\"ch1\" position=\"100:200:300\"/>");
    ASSERT_NE(chara, nullptr);
    EXPECT_FLOAT_EQ(chara->getObjectPosition().x, 100);
    EXPECT_FLOAT_EQ(chara->getObjectPosition().y, 200);
}

TEST_F(AdvScriptTest, readsNumbersFromTheirLeadingPart)
{
    // Reading stops at the first character that cannot continue the number, so "0.5s" gives 0.5,
    // and text that starts with no number gives 0.
    EXPECT_FLOAT_EQ(AdvScriptValue::readFloat("0.5s"), 0.5f);
    EXPECT_FLOAT_EQ(AdvScriptValue::readFloat("+2e1"), 20);
    EXPECT_FLOAT_EQ(AdvScriptValue::readFloat(".5"), 0.5f);
    EXPECT_FLOAT_EQ(AdvScriptValue::readFloat("abc"), 0);
    // Values without a finite float result become 0, so neither infinity nor NaN reaches the
    // nodes.
    EXPECT_FLOAT_EQ(AdvScriptValue::readFloat("1e999"), 0);
    EXPECT_FLOAT_EQ(AdvScriptValue::readFloat("nan"), 0);
    EXPECT_EQ(AdvScriptValue::readInt("-12px"), -12);
    // Integers that are too large are clamped to the 32-bit limits instead of becoming 0 as floats
    // do.
    EXPECT_EQ(AdvScriptValue::readInt("99999999999999"), 2147483647);
    EXPECT_EQ(AdvScriptValue::readInt("-99999999999999"), -2147483648);
    // Counts drop the fraction, so "3.9" gives 3. Negative values end at 0 and large ones at the
    // largest unsigned 32-bit number.
    EXPECT_EQ(AdvScriptValue::readCount("3.9"), 3u);
    EXPECT_EQ(AdvScriptValue::readCount("-3"), 0u);
    EXPECT_EQ(AdvScriptValue::readCount("1e30"), 4294967295u);
}

TEST_F(AdvScriptTest, visibleIsFalseForAnythingButTrueAndAbsent)
{
    // Each text is pasted in after the type with its leading space, so the empty case leaves the
    // attribute out instead of giving it an empty value.
    const std::pair<const char*, bool> cases[] = {
        {" visible=\"false\"", false}, {" visible=\"0\"", false}, {" visible=\"yes\"", false},
        {"", true}, {" visible=\"true\"", true}, {" visible=\"1\"", true},
    };
    for (const auto& [attribute, expected] : cases) {
        AdvObjectNode* chara = firstCommand<AdvObjectNode>(std::string("<object type=\"chara\"") + attribute + "/>");
        ASSERT_NE(chara, nullptr);
        EXPECT_EQ(chara->getObjectVisible(), expected) << attribute;
    }
}

TEST_F(AdvScriptTest, anUnknownControlTypeMarksTheScriptButTheRestIsRead)
{
    // Keywords are case-sensitive: "BG" is unknown although "bg" is a control type.
    AdvScript* root = read(script("<shot><control type=\"BG\" id=\"1\"/></shot><shot><message>later</message></shot>"));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->getScriptError());
    ASSERT_EQ(root->getShots().size(), 2u);
    // The unknown control still takes its place among the children, so the flag is the sign of the
    // error and not a shorter list.
    ASSERT_EQ(root->getShots()[0]->getAdvChildren().size(), 1u);
    auto* message = dynamic_cast<AdvMessageNode*>(root->getShots()[1]->getAdvChildren().at(0));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getMessagePlain(), "later");
}

TEST_F(AdvScriptTest, messagesKeepOnlyLineBreaksInTheirPlainForm)
{
    // {br} and {/br} become a line break, while raw line breaks and tabs vanish without leaving a
    // space: "a\nb" gives "ab". Other tags in braces go and the text between them stays. A brace
    // that is never closed is kept as ordinary text.
    const std::pair<const char*, const char*> cases[] = {
        {"a{br}b", "a\nb"},
        {"a\nb", "ab"},
        {"\ta{/br}b", "a\nb"},
        {"x{style color=\"#ff0000\"}red{/style}y", "xredy"},
        {"{style}bare", "bare"},
        {"a{not closed", "a{not closed"},
        {"&lt;&amp;&gt;", "<&>"},
    };
    for (const auto& [text, plain] : cases) {
        AdvMessageNode* message = firstCommand<AdvMessageNode>(std::string("<message name=\"N\">") + text + "</message>");
        ASSERT_NE(message, nullptr) << text;
        EXPECT_EQ(message->getMessagePlain(), plain) << text;
        EXPECT_EQ(message->getCharaName(), "N");
        EXPECT_NE(message->getMessageLabel(), nullptr);
    }
    // Colons and commas separate focus tags alike, and the result is one flat list in the order
    // written.
    AdvMessageNode* focus = firstCommand<AdvMessageNode>("<message focus=\"ch1:ch2,ch3\">m</message>");
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->getFocusTag(), (std::vector<std::string>{"ch1", "ch2", "ch3"}));
}

TEST_F(AdvScriptTest, choicesAreNumberedInDocumentOrder)
{
    // The foreign element between the first two buttons takes no number, so "Two" is at index 1
    // and not 2.
    AdvControlNode* choice = firstCommand<AdvControlNode>(
        "<control type=\"choice\"><select goto=\"s1\">One</select><other/><select goto=\"s2\">Two</select>"
        "<select>Three</select></control>");
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(choice->getChoice(), nullptr);
    const auto choices = choice->getChoice()->getChoice();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices.at(0)->getGoto(), "s1");
    EXPECT_EQ(choices.at(0)->getWord(), "One");
    EXPECT_EQ(choices.at(1)->getWord(), "Two");
    // A button without a goto is still a valid choice. Its empty label makes the choice screen go
    // on with the following shot.
    EXPECT_EQ(choices.at(2)->getGoto(), "");
    EXPECT_EQ(choices.at(2)->getWord(), "Three");
}

TEST_F(AdvScriptTest, readsTheAttributesOfEachCommand)
{
    AdvControlNode* fade = firstCommand<AdvControlNode>("<control type=\"fadeall\" kind=\"outin\" color=\"#000000\" time=\"0.7\"/>");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeKind(), AdvFadeKind::OutIn);
    EXPECT_EQ(fade->getFadeColor().r, 0);
    EXPECT_FLOAT_EQ(fade->getTime(), 0.7f);
    // An unknown kind falls back to Out instead of failing, and without a color attribute the
    // green part is 255.
    AdvControlNode* white = firstCommand<AdvControlNode>("<control type=\"fadeview\" kind=\"sideways\"/>");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getFadeKind(), AdvFadeKind::Out);
    EXPECT_EQ(white->getFadeColor().g, 255);
    // The num attribute is cut to a whole number, 2.7 to 2, and lands in the same getter as the id
    // of a background.
    AdvControlNode* jump = firstCommand<AdvControlNode>("<control type=\"jump\" range=\"8\" num=\"2.7\" time=\"1\"/>");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->getIntVal(), 2);
    EXPECT_FLOAT_EQ(jump->getRange(), 8);
    AdvControlNode* jumpTo = firstCommand<AdvControlNode>("<control type=\"goto\" goto=\"end\"/>");
    ASSERT_NE(jumpTo, nullptr);
    EXPECT_EQ(jumpTo->getGotoAdvTag(), "end");
    AdvSoundNode* sound = firstCommand<AdvSoundNode>("<sound type=\"voice\" kind=\"stop\" tag=\"v\" file=\"Voice/a.ogg\"/>");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getSoundType(), AdvSoundType::Voice);
    EXPECT_EQ(sound->getSoundControl(), AdvSoundControl::Stop);
    EXPECT_EQ(sound->getSoundFile(), "Voice/a.ogg");
    AdvObjectNode* emote = firstCommand<AdvObjectNode>(
        "<object type=\"emote\" tag=\"ch1\" motion=\"note\" zorder=\"back\" direction=\"right\"/>");
    ASSERT_NE(emote, nullptr);
    EXPECT_EQ(emote->getObjectType(), AdvObjectType::Emote);
    EXPECT_EQ(emote->getMotion(), "note");
    EXPECT_EQ(emote->getObjectZOrder(), AdvObjectZOrder::Back);
    EXPECT_EQ(emote->getObjectDirection(), AdvObjectDirection::Right);
}

// Scripts come from the server and from other players' letters.
TEST_F(AdvScriptTest, hostileScriptsEndInTheErrorFlagOrAreIgnored)
{
    const std::string longMessage = "<message>" + std::string(300, 'a') + "</message>";
    struct Case {
        const char* what;
        std::string text;
        bool error;
        std::size_t shots;
    };
    // Text that does not parse as XML sets the flag and gives no shots; well-formed XML of another
    // shape gives no shots but no flag either. Inside a shot, unknown tags, object types and sound
    // types are passed over, while a control without a type or a choice without buttons sets the
    // flag. The shot counts in each of these cases.
    const Case cases[] = {
        {"malformed XML", "<root><scene><shot></scene>", true, 0},
        {"empty text", "", true, 0},
        {"not XML", "{\"json\":1}", true, 0},
        {"no root", "<other><scene><shot/></scene></other>", false, 0},
        {"root without scene", "<root><preset/></root>", false, 0},
        {"unknown tags", script("<shot><dance/><message>m</message></shot><cut/>"), false, 1},
        {"unknown object and sound types", script("<shot><object type=\"ghost\"/><sound type=\"drum\"/></shot>"), false, 1},
        {"control without type", script("<shot><control/></shot>"), true, 1},
        {"choice without buttons", script("<shot><control type=\"choice\"><other/></control></shot>"), true, 1},
        {"a 300-letter message", script("<shot>" + longMessage + "</shot>"), false, 1},
        {"huge numbers", script("<shot><control type=\"wait\" time=\"1e99\"/><control type=\"bg\" id=\"1e99\"/></shot>"), false, 1},
        {"record that is not JSON", script("<shot><object type=\"presetchara\" kind=\"enemy\">[1,</object></shot>"), false, 1},
        {"undefined entity", script("<shot><message>&bogus;</message></shot>"), false, 1},
    };
    for (const Case& item : cases) {
        AdvScript* root = read(item.text);
        // Even empty text yields a script object, so a caller has to ask getScriptError and cannot
        // rely on null.
        ASSERT_NE(root, nullptr) << item.what;
        EXPECT_EQ(root->getScriptError(), item.error) << item.what;
        EXPECT_EQ(root->getShots().size(), item.shots) << item.what;
    }
    // The table above checks just the flag and the shot count. Here the value itself is checked:
    // 1e99 does not fit a float, so the wait time is 0 and not infinite.
    AdvControlNode* wait = firstCommand<AdvControlNode>("<control type=\"wait\" time=\"1e99\"/>");
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->getTime(), 0);
}

TEST_F(AdvScriptTest, aDeclarationWhoseRecordCannotBeReadDeclaresNoCharacter)
{
    // The node is still made when its record is unreadable, but its kind drops to None. An empty
    // JSON object is a readable record, so the avatar below keeps its kind and gets avatar data.
    AdvObjectNode* guardian = firstCommand<AdvObjectNode>("<object type=\"presetchara\" kind=\"guardian\">nope</object>");
    ASSERT_NE(guardian, nullptr);
    EXPECT_EQ(guardian->getCharaKind(), AdvCharaKind::None);
    AdvObjectNode* avatar = firstCommand<AdvObjectNode>("<object type=\"presetchara\" kind=\"avatar\">{}</object>");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getCharaKind(), AdvCharaKind::Avatar);
    EXPECT_NE(avatar->getAvatarData(), nullptr);
}

TEST_F(AdvScriptTest, aLetterReadsAsAScriptWithoutError)
{
    SendLetterData letter;
    letter.sendName = "Mira";
    letter.bgId = 3;
    // The ampersand and angle brackets are markup characters in XML, so they come back unchanged
    // only if writer and reader agree on the escaping.
    letter.pages[1].text = "Hello & <welcome>";
    letter.pages[2].text = "Second page";
    const std::string stored = LetterAdvScript::makeSendLetterAdvScrit(letter);
    AdvScript* root = read(LetterAdvScript::restoreStoredForm(stored));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->getScriptError());
    EXPECT_NE(root->getPreset(), nullptr);
    // The two filled pages become one shot each.
    ASSERT_EQ(root->getShots().size(), 2u);
    // Without this flag the test would pass when the shot held no message at all, since the check
    // in the loop would never run.
    bool found = false;
    for (AdvNode* node : root->getShots()[0]->getAdvChildren()) {
        if (auto* message = dynamic_cast<AdvMessageNode*>(node)) {
            EXPECT_EQ(message->getMessagePlain(), "Hello & <welcome>");
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

} // namespace
