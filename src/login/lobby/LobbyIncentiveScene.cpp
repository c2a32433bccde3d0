/*
 * Tells the player how often the avatar helped in others' quests and what it earned. sections
 * turns the reward record into titled groups of text, which rewardLines flattens to strings and
 * makeRewardList stacks as nodes. init reads the record from IncentiveData and places the count
 * and the scrolled list in a popup frame. Closing deletes that record and pops the scene, so the
 * popup has to run as a pushed scene of its own, as scene prepares it.
 */
#include "login/lobby/LobbyIncentiveScene.h"

#include "core/Str.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

struct Value {
    const char* head;
    std::int32_t value;
    const char* unit;
};

struct Section {
    const char* title;
    std::vector<Value> values;
};

// Only sections holding a non-zero value, in their fixed order.
std::vector<std::pair<std::string, std::vector<std::string>>> sections(const IncentiveData::Data& data)
{
    // The order of this table is the order on the screen.
    const Section all[] = {
        { "期間限定",
            { { "【獲得GP】\n", data.guildPt, "pt" }, { "【獲得PP】\n", data.partnerPt, "pt" },
                { "【獲得EP】\n", data.eventPt, "pt" } } },
        { "コイン",
            { { "【獲得FC】\n", data.friendPt, "枚" }, { "【獲得GC】\n", data.guildCoin, "枚" },
                { "【獲得PC】\n", data.partnerCoin, "枚" } } },
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const Section& section : all) {
        std::vector<std::string> lines;
        for (const Value& v : section.values) {
            // With friendPt 50 and all else 0, the result is one section, コイン, with a single
            // entry: the FC heading, a line break and 50枚. The other section has no lines and is
            // left out with its title.
            if (v.value != 0)
                lines.push_back(v.head + std::to_string(v.value) + v.unit);
        }
        if (!lines.empty())
            out.emplace_back(section.title, std::move(lines));
    }
    return out;
}

} // namespace

LobbyIncentiveScene* LobbyIncentiveScene::create()
{
    auto* layer = new LobbyIncentiveScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

MyScene* LobbyIncentiveScene::scene()
{
    // A statement of its own, so the snapshot is taken before create runs; as arguments of one
    // call, the two would have no fixed order.
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(), snapshot, kSceneTag);
}

// Draws on the same sections as makeRewardList, so the text and the nodes follow one order and one
// rule for zero values.
std::vector<std::string> LobbyIncentiveScene::rewardLines(const IncentiveData::Data& data)
{
    std::vector<std::string> lines;
    for (const auto& [title, values] : sections(data)) {
        lines.push_back(title);
        lines.insert(lines.end(), values.begin(), values.end());
    }
    return lines;
}

engine::Node* LobbyIncentiveScene::makeRewardList(const IncentiveData::Data& data, float width)
{
    // Built bottom-up from the top edge: each part is placed once the total
    // height is known.
    std::vector<std::pair<engine::Node*, float>> parts; // node, its height
    // Runs in step with parts: every push to one needs a push to the other, since the loops below
    // index both with i.
    std::vector<float> gaps;
    for (const auto& [title, values] : sections(data)) {
        engine::Scale9Sprite* header = Layout::makeYellowBtn(engine::Size(width * 0.8f, 24));
        // Without its button image a section loses its title, but its values are still listed.
        if (header) {
            engine::Label* caption = engine::Label::createWithTTF(title, kFont, 12);
            caption->setTextColor(NamedColor::BROWN_4B);
            caption->setPosition(header->getContentSize().width / 2, header->getContentSize().height / 2);
            header->addChild(caption);
            parts.emplace_back(header, 24);
            gaps.push_back(16);
        }
        for (const std::string& value : values) {
            engine::Label* label = engine::Label::createWithTTF(
                value, kFont, 12, engine::Size::ZERO, engine::TextHAlignment::Center);
            parts.emplace_back(label, label->getContentSize().height);
            gaps.push_back(0);
        }
    }
    // A header and two values 30 high make 24 + 16 + 30 + 30 = 100. Going down from 100, the
    // header's centre lies at 88 and the values' at 45 and 15, which ends exactly at 0. With no
    // rewards the list is an empty node of height 0.
    float height = 0;
    for (std::size_t i = 0; i < parts.size(); ++i)
        height += parts[i].second + gaps[i];

    auto* list = engine::Node::create();
    list->setContentSize(engine::Size(width, height));
    float top = height;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto [node, partHeight] = parts[i];
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(width / 2, top - partHeight / 2);
        list->addChild(node);
        top -= partHeight + gaps[i];
    }
    return list;
}

bool LobbyIncentiveScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::create(engine::Size(kWidth, kHeight), "助っ人", "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    // The base is required here, because all the content below is added to it.
    if (!frame || !frame->getBase())
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    const engine::Size size = base->getContentSize();
    // Whatever is shown gets copied into labels during init, so the popup does not need the record
    // afterwards.
    const IncentiveData::Data& data = IncentiveData::getInstance()->getData();

    char text[160];
    // In UTF-8 the fixed text takes 104 bytes and the number at most 11, so the buffer holds both
    // and the terminator. A longer text would be cut off, perhaps inside a character.
    std::snprintf(text, sizeof text, "クエストに%d回\n助っ人として呼ばれました\n「※クエストクリア時に配布済み」", data.count);
    engine::Label* main = makeText(text, 12);
    Str::bracketsConversion(main, "「", "」");
    main->setPosition(size.width / 2, size.height * 0.28f);
    base->addChild(main);

    const engine::Size insetSize(size.width * 0.8f, size.height * 0.47f);
    engine::Scale9Sprite* inset = Layout::makeInLineFrame(insetSize);
    if (!inset)
        return true; // the notice still says what counts
    inset->setPosition(size.width / 2, size.height * 0.6f);
    base->addChild(inset);

    engine::Node* list = makeRewardList(data, insetSize.width);
    // The view is 12 lower than the inset and starts at y 6, which leaves a margin of 6 above and
    // below.
    auto* view = engine::ui::ScrollView::create(engine::Size(insetSize.width, insetSize.height - 12), list);
    if (!view)
        return true;
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setContentSize(list->getContentSize());
    view->setPosition(0, 6);
    // Shown from its top.
    view->setContentOffset(view->minContainerOffset());
    inset->addChild(view);
    if (engine::Node* bar = ScrollBar::createBarNode(view)) {
        bar->setPosition(insetSize.width + 10, insetSize.height / 2);
        inset->addChild(bar);
    }
    return true;
}

void LobbyIncentiveScene::callbackClose(engine::Ref*)
{
    // The record goes before the pop, so the screen underneath does not find it again. popScene
    // drops whichever scene is running, so this one must be on top.
    IncentiveData::delInstance();
    engine::Director::getInstance()->popScene();
}
