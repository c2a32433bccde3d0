/*
 * Builds a small layer with one node of several drawable kinds and compares its whole text dump.
 * The images are written at twice their size in points, and each child changes a few properties so
 * that its line shows them.
 */
#include "DrawablesTest.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"

using namespace engine;
using drawtest::DrawablesTest;

namespace {

class DrawablesDumpTest : public DrawablesTest { };

TEST_F(DrawablesDumpTest, TheTreeDumpShowsEachNodesKindAndState)
{
    // At content scale 2 the 64x32 pixels become the 32x16 points seen in the dump, and the 30x30
    // frame becomes 15x15.
    image("Bg/Top.png", 64, 32);
    image("Frame.png", 30, 30);
    Layer* layer = Layer::create();
    layer->setName("screen");

    Sprite* bg = Sprite::create("Bg/Top.png");
    bg->setName("bg");
    bg->setPosition(160, 284);
    layer->addChild(bg, -1, 7);

    Label* title = Label::createWithTTF("タイトル", drawtest::kGameFont, 12);
    title->setPosition(10, 20);
    title->setTag(1000000);
    layer->addChild(title);

    // Both rects are in points: the first covers the whole image, the second leaves a border of 5
    // on each side of a 5x5 centre.
    Scale9Sprite* frame = Scale9Sprite::create("Frame.png", Rect(0, 0, 15, 15), Rect(5, 5, 5, 5));
    frame->setPreferredSize(Size(100, 40));
    frame->setVisible(false);
    frame->setOpacity(100);
    layer->addChild(frame);

    ProgressTimer* gauge = ProgressTimer::create(Sprite::create("Bg/Top.png"));
    gauge->setType(ProgressTimer::Type::Bar);
    gauge->setPercentage(50);
    layer->addChild(gauge, 2);

    // Values left at their default, such as a z of 0 or full opacity, are not printed.
    EXPECT_EQ(layer->dump(),
        "Layer name=\"screen\" pos=(0,0) size=320x568 anchor=(0.5,0.5) ignoreAnchor=true\n"
        "  Sprite name=\"bg\" tag=7 z=-1 pos=(160,284) size=32x16 anchor=(0.5,0.5) texture=\"Bg/Top.png\" "
        "rect=(0,0,32,16)\n"
        "  Label tag=1000000 pos=(10,20) size=48x12 anchor=(0.5,0.5) cascadeOpacity=true cascadeColor=true "
        "text=\"タイトル\" font=\"FOT-RodinPro-B.otf\" fontSize=12 lines=1\n"
        "  Scale9Sprite pos=(0,0) size=100x40 anchor=(0.5,0.5) opacity=100 visible=false texture=\"Frame.png\" "
        "rect=(0,0,15,15) capInsets=(5,5,5,5)\n"
        "  ProgressTimer z=2 pos=(0,0) size=32x16 anchor=(0.5,0.5) type=\"bar\" percentage=50 midpoint=(0.5,0.5) "
        "barChangeRate=(1,1) texture=\"Bg/Top.png\" rect=(0,0,32,16)\n");
}

} // namespace
