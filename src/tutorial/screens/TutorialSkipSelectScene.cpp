/*
 * Asks whether to skip the tutorial, listing in a popup what skipping changes. init stacks a
 * question and three headed text boxes, then gives the stack to the popup. Both answers end in
 * nextScene(); "はい" first goes through skip(), which changes the controller's path.
 */
#include "tutorial/screens/TutorialSkipSelectScene.h"

#include "tutorial/TutorialController.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"


namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kBoxWidth = 270;

struct Section {
    const char* heading;
    const char* text;
};

// Shown from top to bottom in this order; init makes one heading and one box for each entry.
constexpr Section kSections[] = {
    { "【スキップ後のアバター状態】",
        "ランク１の状態になります\n強化された初期武器を所持した状態になります\nメインクエストは全て未クリアの状態になります" },
    { "【スキップしても行われる工程】",
        "アバター作成\nガチャ(11連ガチャを引く部分のみ)\n生年月日登録(公開・非公開設定の選択のみ)\n引継ぎID・パスワード" },
    { "【注意事項】",
        "※ペルモ機能はランク2から解放されます\n※誕生日・引継ぎID・パスワードは1体目のアバターと同じ内容が設定されています\n"
        "※誕生日の公開設定はステータスで変更できます" },
};

// Puts one text on a dark brown base. The label is 20 narrower than the box, 250 of 270, which
// leaves room for the margins of 10 at the sides. Its height of 0 lets the text wrap and grow
// downwards.
engine::Node* box(const char* text)
{
    FlexibleLayerData data;
    data.width = kBoxWidth;
    FlexibleLayer* layer = FlexibleLayer::create(Layout::makeDarkBrownBase({ 1, 1 }), data);
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, 10, engine::Size(kBoxWidth - 20, 0), engine::TextHAlignment::Left);
    layer->nodePush(label, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 10, 8, 8, 10 });
    return layer;
}

} // namespace

MyScene* TutorialSkipSelectScene::scene()
{
    return hold(create(), kSceneName);
}

bool TutorialSkipSelectScene::init()
{
    if (!initPage(kSceneName))
        return false;
    const engine::Size size = getContentSize();

    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData {});
    if (!stack)
        return false;
    engine::Label* question = engine::Label::createWithTTF(
        "初回チュートリアルを\nスキップしますか？", kFont, 15, engine::Size::ZERO, engine::TextHAlignment::Center);
    question->setLineHeight(43);
    stack->nodePush(question, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 0, 8, 0 });
    for (const Section& section : kSections) {
        engine::Label* heading = engine::Label::createWithTTF(section.heading, kFont, 12);
        stack->nodePush(heading, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 6, 4, 0 });
        stack->nodePush(box(section.text), FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 0, 4, 0 });
    }

    PopupBase* popup = PopupBase::createWithNode(
        stack, "確認", "はい", [this](engine::Ref*) { skip(); }, "いいえ", [this](engine::Ref*) { nextScene(); }, "",
        nullptr);
    // Without the popup there would be no way to answer, so init fails.
    if (!popup)
        return false;
    popup->setPosition(size.width / 2, size.height / 2);
    addChild(popup);
    return true;
}

void TutorialSkipSelectScene::skip()
{
    // A tap during the fade changes nothing.
    if (isLeaving())
        return;
    // The path has to be switched before nextScene(), or the step that follows would still be
    // chosen from the full chain.
    TutorialController::getInstance()->setSectionSkip();
    nextScene();
}
