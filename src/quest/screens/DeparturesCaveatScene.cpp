/*
 * Asks the player a yes/no question and reports the choice as one byte and one callback.
 * addNowScene builds the popup, initialises it and hangs it on the caller's layer. Both button
 * handlers end in answer(), which writes the byte, removes the popup and then runs the chosen
 * callback, in that order. m_answered makes the first press the only one that counts.
 */
#include "quest/screens/DeparturesCaveatScene.h"

#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <climits>

DeparturesCaveatScene* DeparturesCaveatScene::addNowScene(
    engine::Node* layer, std::uint8_t* answer, std::function<void()> notStart, std::function<void()> start)
{
    // A null byte is refused here because answer() writes through the pointer without a check.
    if (layer == nullptr || answer == nullptr)
        return nullptr;
    auto* popup = new DeparturesCaveatScene();
    if (!engine::autoreleaseIfInitialised(popup, popup->init(answer, std::move(notStart), std::move(start))))
        return nullptr;
    layer->addChild(popup, INT_MAX);
    return popup;
}

bool DeparturesCaveatScene::init(std::uint8_t* answer, std::function<void()> notStart, std::function<void()> start)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_answer = answer;
    m_notStart = std::move(notStart);
    m_start = std::move(start);
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(" 確認 ", "はい", "いいえ",
        [this](engine::Ref* button) { callbackYes(button); }, [this](engine::Ref* button) { callbackNo(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        const engine::Size size = base->getContentSize();
        // On a base 200 high the four lines sit at y 140, 120, 85 and 65: two pairs with a wider
        // gap between them.
        const float first = size.height / 2 + 40;
        const std::pair<const char*, float> lines[] = { { "タッグ全員の準備が", first },
            { "完了していません", first - 20 }, { "クエストを開始して", first - 55 }, { "よろしいですか？", first - 75 } };
        for (const auto& [text, y] : lines) {
            engine::Label* label = makeText(text, kTextSize);
            label->setPosition(size.width / 2, y);
            base->addChild(label);
        }
    }
    return true;
}

void DeparturesCaveatScene::callbackYes(engine::Ref*) { answer(1, m_start); }

void DeparturesCaveatScene::callbackNo(engine::Ref*) { answer(0, m_notStart); }

void DeparturesCaveatScene::answer(std::uint8_t value, const std::function<void()>& callback)
{
    // A second press before the removal takes effect answers nothing.
    if (m_answered)
        return;
    m_answered = true;
    *m_answer = value;
    // Removal can drop the last reference to this popup, and callback refers to one of its
    // members, so both the popup and a copy of the function are held until the call is over.
    const engine::RefPtr<DeparturesCaveatScene> keep(this);
    const std::function<void()> run = callback;
    removeFromParentAndCleanup(true);
    if (run)
        run();
}
