/*
 * Lays out the stored chat phrases as pages of buttons and reports a tapped phrase to the
 * listener. init loads the phrases and passes the page count to ChatPickerLayer; nodeAtPage then
 * builds one page from its slice of them. Each button carries its phrase's key as its tag, and
 * callbackFixWord uses that tag to find the phrase again, so m_words must keep its entries while
 * the buttons exist.
 */
#include "room/screens/ChatFixedWordLayer.h"

#include "room/data/ChatWordData.h"
#include "ui/Layout.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

#include <iterator>
#include <vector>

namespace {

constexpr engine::Color4B kDeepBrown { 183, 90, 0, 255 };
constexpr float kColumns[] = { 0.27f, 0.73f };
// Together with the two columns this gives six places on a page, so kPerPage must not be greater
// than 6.
constexpr float kRows[] = { 0.66f, 0.42f, 0.18f };

engine::Node* phraseButton(const std::string& text)
{
    engine::Scale9Sprite* button = Layout::makeYellowBtn({ 125, 25 });
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 11);
    label->setTextColor(kDeepBrown);
    label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 - 5);
    button->addChild(label, 0, ChatFixedWordLayer::kItemLabelTag);
    return button;
}

} // namespace

ChatFixedWordLayer* ChatFixedWordLayer::create(ChatFixedWordLayerListener* listener, const engine::Size& size)
{
    auto* layer = new ChatFixedWordLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(listener, size));
}

bool ChatFixedWordLayer::init(ChatFixedWordLayerListener* listener, const engine::Size& size)
{
    m_listener = listener;
    m_words = ChatWordData::readData();
    // Rounds up so that a partly filled page counts too: with 6 to a page, 13 phrases give 18 / 6
    // = 3 pages, and no phrases give 0. The phrases must therefore be loaded before the base
    // class's init is called.
    const auto pages = static_cast<std::uint16_t>((m_words.size() + kPerPage - 1) / kPerPage);
    return ChatPickerLayer::init(size, pages, kHeaderTag, kPageLabelTag);
}

engine::Node* ChatFixedWordLayer::nodeAtPage(FeedPageLayer* pager, std::uint16_t page)
{
    engine::Node* node = pager->makeNewPageNode();
    const engine::Size size = node->getContentSize();
    std::vector<engine::MenuItem*> items;
    auto word = m_words.begin();
    // Limited to the number of phrases, because advancing past the end is undefined; a page beyond
    // the last phrase comes out without buttons.
    std::advance(word, std::min<std::size_t>(static_cast<std::size_t>(page) * kPerPage, m_words.size()));
    for (int i = 0; i < kPerPage && word != m_words.end(); ++i, ++word) {
        // The normal and selected looks need a button each, as one node cannot have two parents.
        engine::MenuItem* item = engine::MenuItemSprite::create(phraseButton(word->second), phraseButton(word->second),
            [this](engine::Ref* sender) { callbackFixWord(sender); });
        if (auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item))
            sprite->getSelectedImage()->setScale(1.1f);
        item->setTag(word->first);
        // Fills each row from left to right: the fourth button, i = 3, goes to column 3 % 2 = 1
        // and row 3 / 2 = 1, which is 0.73 of the width and 0.42 of the height.
        item->setPosition(size.width * kColumns[i % 2], size.height * kRows[i / 2]);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    node->addChild(menu, 0, kMenuTag);
    return node;
}

void ChatFixedWordLayer::callbackFixWord(engine::Ref* sender)
{
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    // A touch that was a flick between pages must not send the phrase it began on.
    if (!item || getPager()->isFlick())
        return;
    // Keeps the layer alive if the listener removes it while handling the phrase.
    const engine::RefPtr<ChatFixedWordLayer> keep(this);
    item->setEnabled(false);
    // While a page is still moving, the tap has no effect: no sound, no phrase, and the button is
    // enabled again below.
    if (!getPager()->isPageMoving()) {
        TouchSePlayer::playSe(kSelectSe);
        const auto found = m_words.find(static_cast<std::uint8_t>(item->getTag()));
        // A tag without a matching phrase sends nothing, although the sound has already played.
        if (m_listener && found != m_words.end())
            m_listener->onSendFixedWord(found->first, found->second);
    }
    item->setEnabled(true);
}
