// The game's text input box: its two looks, what reaches its listener, and
// the input modes that take no texts.

#include "ui/KitTest.h"

#include "ui/MyEditBox.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;

// Turns every callback into one line of a log, so a test can compare which events came, in what
// order and with what text in a single vector. The log is held by reference and must outlive the
// recorder.
class Recorder final : public MyEditBoxListener {
public:
    explicit Recorder(std::vector<std::string>& log_)
        : log(log_)
    {
    }
    void onMyEditBoxEditingDidBegin(MyEditBox*) override { log.push_back("began"); }
    void onMyEditBoxEditingDidEnd(MyEditBox*) override { log.push_back("ended"); }
    void onMyEditBoxTextChanged(MyEditBox*, const std::string& text) override { log.push_back("changed " + text); }
    // The text is read back from the box and not from the callback, so "return a" also shows that
    // the box already holds its final text when the return key is reported.
    void onMyEditBoxReturn(MyEditBox* box) override { log.push_back("return " + box->getText()); }
    std::vector<std::string>& log;
};

class MyEditBoxTest : public kittest::KitTest {
protected:
    // Hands the same box back so that creation and placing fit in one expression. With its middle
    // anchor the box is centred on (160, 300), which is why a tap on that point hits it.
    MyEditBox* place(MyEditBox* box)
    {
        box->setPosition(160, 300);
        scene->addChild(box);
        return box;
    }
    Recorder recorder { log };
};

TEST_F(MyEditBoxTest, ANormalBoxIsFramedWithThePenIconAndAChatBoxIsSkinned)
{
    MyEditBox* normal = place(MyEditBox::createNormalEditBox(Size(200, 40)));
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getType(), MyEditBox::Type::Normal);
    EXPECT_EQ(normal->getContentSize(), Size(200, 40));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(normal->isIgnoreAnchorPointForPosition());
    ASSERT_NE(normal->getFrame(), nullptr);
    EXPECT_EQ(normal->getFrame()->getContentSize(), Size(200, 40));
    EXPECT_EQ(normal->getFrame()->getPosition(), Vec2(100, 20));
    EditBox* input = normal->getEditBox();
    // The input is 4 narrower and 12 lower than the 200x40 frame. Centred on (100, 20), it leaves
    // 2 free at each side and 6 above and below.
    EXPECT_EQ(input->getContentSize(), Size(196, 28));
    EXPECT_EQ(input->getPosition(), Vec2(100, 20));
    EXPECT_EQ(input->getLocalZOrder(), 1);
    EXPECT_EQ(input->getFontName(), drawtest::kGameFont);
    EXPECT_EQ(input->getFontSize(), 10);
    EXPECT_EQ(input->getPlaceholderFontSize(), 10);
    EXPECT_EQ(input->getReturnType(), EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(input->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    // The pen is found by its texture path among the box's children. The cast passes over nodes
    // that are not sprites, and the texture check keeps a sprite without an image from being
    // dereferenced.
    engine::Sprite* pen = nullptr;
    for (engine::Node* child : normal->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().find(MyEditBox::kPenIcon) != std::string::npos)
            pen = sprite;
    }
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->getLocalZOrder(), 4);
    // 14 points square: 7 from the right and the bottom edges.
    EXPECT_EQ(pen->getPosition(), Vec2(200 - 7 - 7, 7 + 7));

    // The chat look has no frame node: its skin is the background of the inner input, which
    // therefore fills the whole 250x30 instead of being inset.
    MyEditBox* chat = place(MyEditBox::createChatEditBox(Size(250, 30)));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getFrame(), nullptr);
    EXPECT_EQ(chat->getEditBox()->getContentSize(), Size(250, 30));
    ASSERT_NE(chat->getEditBox()->getBackground(), nullptr);
    // The skin's geometry in texture pixels, halved at content scale 2.
    EXPECT_EQ(chat->getEditBox()->getBackground()->getCapInsets(), engine::Rect(11, 1, 11.5f, 16.5f));
    // A single child shows that neither a frame nor a pen icon was added beside the input.
    EXPECT_EQ(chat->getChildrenCount(), 1u);
}

TEST_F(MyEditBoxTest, TheListenerHearsEditingAndTheReturnKeyComesLast)
{
    MyEditBox* box = place(MyEditBox::createNormalEditBox(Size(200, 40)));
    box->setListener(&recorder);
    // Editing starts here through a real touch, so the box must be in the scene first. The check
    // below makes sure that the keyboard input goes to this box before anything is typed.
    tap(Vec2(160, 300));
    EditBox* input = EditBox::getEditingBox();
    ASSERT_EQ(input, box->getEditBox());
    // Two characters inserted at once give one "changed ab", not one event for each character. The
    // deletion gives "changed a", and the return key gives "ended" before "return a".
    input->insertText("ab");
    input->deleteBackward();
    input->sendReturn();
    EXPECT_EQ(log, (std::vector<std::string> { "began", "changed ab", "changed a", "ended", "return a" }));
    // A listener may drop the box on the return key.
    struct Dropper final : MyEditBoxListener {
        void onMyEditBoxReturn(MyEditBox* b) override { b->removeFromParent(); }
    } dropper;
    // The listener takes the box out of the scene while the return key is still being handled.
    // This extra reference keeps the box alive, so that its parent can still be read afterwards.
    engine::RefPtr<MyEditBox> keep(box);
    box->setListener(&dropper);
    box->getEditBox()->openKeyboard();
    box->getEditBox()->sendReturn();
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(MyEditBoxTest, ABoxWithoutAListenerAcceptsInputSilently)
{
    MyEditBox* box = place(MyEditBox::createChatEditBox(Size(200, 30)));
    // The limit counts characters, not bytes. Five are typed and three stay, although each takes
    // three bytes in UTF-8; a limit of 3 bytes would leave only the first.
    box->setMaxLength(3);
    box->getEditBox()->openKeyboard();
    box->getEditBox()->insertText("こんにちは");
    box->getEditBox()->sendReturn();
    EXPECT_EQ(box->getText(), "こんに");
}

TEST_F(MyEditBoxTest, InputModesMapToTheEngineBoxAndUnknownOnesTakeNoTexts)
{
    struct Case {
        // Kept as a plain integer so that the table can hold values such as -1, which are cast to
        // the box's enum only when the mode is set.
        std::int32_t mode;
        EditBox::InputMode engineMode;
        bool takesTexts;
    };
    // Modes 0, 3 and -1 all end as SINGLE_LINE in the engine box, so the engine mode alone cannot
    // tell them apart. Only takesTexts shows that 3 and -1 refuse texts.
    const std::vector<Case> cases {
        { 0, EditBox::InputMode::SINGLE_LINE, true },
        { 1, EditBox::InputMode::ANY, true },
        { 2, EditBox::InputMode::NUMERIC, true },
        { 3, EditBox::InputMode::SINGLE_LINE, false },
        { -1, EditBox::InputMode::SINGLE_LINE, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case gets a new box, so neither a text nor a font size from an earlier mode can
        // pass for a result of this one.
        MyEditBox* box = place(MyEditBox::createNormalEditBox(Size(200, 40)));
        box->setInputMode(static_cast<MyEditBox::InputMode>(c.mode));
        EXPECT_EQ(box->getEditBox()->getInputMode(), c.engineMode);
        box->setText("12");
        box->setPlaceHolder("番号");
        EXPECT_EQ(box->getText(), c.takesTexts ? "12" : "");
        EXPECT_EQ(box->getEditBox()->getPlaceHolder(), c.takesTexts ? "番号" : "");
        // A refused text must leave the font alone too: in modes 3 and -1 both sizes stay at the
        // 10 given at creation, while the other modes take the 12.
        box->setText("34", 12, engine::Color3B::RED);
        box->setPlaceHolder("名前", 12, engine::Color3B::RED);
        EXPECT_EQ(box->getText(), c.takesTexts ? "34" : "");
        EXPECT_EQ(box->getEditBox()->getFontSize(), c.takesTexts ? 12 : 10);
        EXPECT_EQ(box->getEditBox()->getPlaceholderFontSize(), c.takesTexts ? 12 : 10);
    }
}

TEST_F(MyEditBoxTest, TextsGivenWithAColourAreDrawnAtOpacity100)
{
    MyEditBox* box = place(MyEditBox::createNormalEditBox(Size(200, 40)));
    // A Color3B carries no opacity, so the fourth value of the label's colour, 100, is supplied by
    // the box. The same holds for the text set below.
    box->setPlaceHolder("IDを入力", 11, engine::Color3B(120, 120, 120));
    EXPECT_EQ(box->getEditBox()->getPlaceholderLabel()->getTextColor(), engine::Color4B(120, 120, 120, 100));
    EXPECT_EQ(box->getEditBox()->getPlaceholderFontName(), drawtest::kGameFont);
    box->setText("12345", 13, engine::Color3B::BLACK);
    EXPECT_EQ(box->getEditBox()->getTextLabel()->getTextColor(), engine::Color4B(0, 0, 0, 100));
    EXPECT_EQ(box->getEditBox()->getTextLabel()->getTTFConfig().fontSize, 13);
    // The size can still be changed after a text has brought its own: 13 gives way to 16.
    box->setFontSize(16);
    EXPECT_EQ(box->getEditBox()->getFontSize(), 16);
    // 65535 is the largest unsigned 16-bit value. It must come back unchanged; kept in a signed
    // 16-bit field it would turn into -1.
    box->setMaxLength(65535);
    EXPECT_EQ(box->getEditBox()->getMaxLength(), 65535);
}

} // namespace
