#include "quest/screens/PassInput.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kBoxSize = 36;
constexpr float kKeyWidth = 70;
constexpr float kKeyHeight = 36;
constexpr float kGap = 6;
constexpr int kBoxTagBase = 100;

} // namespace

PassInput* PassInput::create(Callback callback)
{
    auto* input = new PassInput();
    return engine::autoreleaseIfInitialised(input, input->init(std::move(callback)));
}

bool PassInput::init(Callback callback)
{
    if (!engine::Node::init())
        return false;
    m_callback = std::move(callback);
    const float width = 3 * kKeyWidth + 2 * kGap;
    const float height = kBoxSize + kGap * 2 + 4 * kKeyHeight + 3 * kGap;
    setContentSize({ width, height });
    setAnchorPoint({ 0.5f, 0.5f });
    for (std::size_t i = 0; i < kDigits; ++i) {
        engine::Scale9Sprite* box = Layout::makeWhiteBtn({ kBoxSize, kBoxSize });
        const float x = width / 2 + (static_cast<float>(i) - 2) * (kBoxSize + kGap);
        box->setPosition(x, height - kBoxSize / 2);
        box->setTag(kBoxTagBase + static_cast<int>(i));
        addChild(box);
        engine::Label* digit = engine::Label::createWithTTF("", kFont, 20);
        digit->setTextColor(NamedColor::DEEPGRAY_4B);
        digit->setPosition(kBoxSize / 2, kBoxSize / 2);
        digit->setTag(1);
        box->addChild(digit);
    }
    // Rows top down: 1 2 3, 4 5 6, 7 8 9, delete 0 enter.
    const int keys[4][3] { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 }, { kDeleteTag, 0, kEnterTag } };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int tag = keys[row][column];
            engine::Scale9Sprite* key = tag == kEnterTag ? Layout::makeYellowBtn({ kKeyWidth, kKeyHeight })
                                                         : Layout::makeWhiteBtn({ kKeyWidth, kKeyHeight });
            key->setPosition(kKeyWidth / 2 + static_cast<float>(column) * (kKeyWidth + kGap),
                height - kBoxSize - kGap * 2 - kKeyHeight / 2 - static_cast<float>(row) * (kKeyHeight + kGap));
            key->setTag(tag);
            key->setName("key_" + std::to_string(tag));
            addChild(key);
            const std::string text = tag == kEnterTag ? "決定" : tag == kDeleteTag ? "削除" : std::to_string(tag);
            engine::Label* label = engine::Label::createWithTTF(text, kFont, 16);
            label->setTextColor(NamedColor::DEEPGRAY_4B);
            label->setPosition(kKeyWidth / 2, kKeyHeight / 2);
            key->addChild(label);
            TouchNode::addTouchNode(key, [this, tag](engine::Ref*) { pressKey(tag); }, nullptr, nullptr, nullptr,
                nullptr, nullptr, tag == kEnterTag ? TouchSe::Yes : TouchSe::Select);
        }
    }
    redraw();
    return true;
}

void PassInput::pressKey(int tag)
{
    if (tag == kEnterTag) {
        if (isEnterEnabled() && m_callback)
            m_callback(m_number);
        return;
    }
    if (tag == kDeleteTag) {
        if (!m_number.empty())
            m_number.pop_back();
    } else if (tag >= 0 && tag <= 9 && m_number.size() < kDigits) {
        m_number += static_cast<char>('0' + tag);
    }
    redraw();
}

void PassInput::redraw()
{
    for (std::size_t i = 0; i < kDigits; ++i)
        if (engine::Node* box = getChildByTag(kBoxTagBase + static_cast<int>(i)))
            if (auto* digit = dynamic_cast<engine::Label*>(box->getChildByTag(1)))
                digit->setString(i < m_number.size() ? m_number.substr(i, 1) : "");
    if (engine::Node* enter = getChildByTag(kEnterTag))
        enter->setColor(isEnterEnabled() ? NamedColor::WHITE : NamedColor::GRAY);
}
