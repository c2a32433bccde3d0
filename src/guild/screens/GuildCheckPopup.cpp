/*
 * Asks a question whose answers send a request, and reports the end in a second popup. A tap goes
 * through callbackAnswer() to the stored answer, which calls send() on the popup it is handed; on
 * success, sendAbout()'s answer pushes a GuildEndPopup over the question. The request's link to
 * its parent serves as the busy state that all the buttons check first.
 */
#include "guild/screens/GuildCheckPopup.h"

#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildReturn.h"

#include "guild/requests/GuildNotEntryConnects.h"

#include "core/ConnectBase.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

MyScene* GuildCheckPopup::scene(const Question& question)
{
    auto* popup = new GuildCheckPopup();
    return namedSceneOver(popup, popup->init(question), question.name.c_str());
}

bool GuildCheckPopup::init(const Question& question)
{
    // One or two answers are accepted, as the frame has three buttons and the last is for closing.
    if (!PopupBaseScene::init(nullptr) || question.answers.empty() || question.answers.size() > 2)
        return false;
    for (const auto& answer : question.answers)
        m_answers.push_back(answer.second);
    const auto answerButton = [this](std::size_t index) {
        return [this, index](engine::Ref*) { callbackAnswer(index); };
    };
    const auto close = [this](engine::Ref* button) { callbackClose(button); };
    const bool two = question.answers.size() == 2;
    const engine::Size size(NoticePopup::kWidth, question.height);
    // With one answer the second button closes and the third stays empty; with two, the second
    // answer takes that place and closing moves to the third.
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, "確認", question.answers[0].first,
        answerButton(0), two ? question.answers[1].first : question.closeText,
        two ? PopupBase::Callback(answerButton(1)) : PopupBase::Callback(close), two ? question.closeText : "",
        two ? PopupBase::Callback(close) : nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* label = makeText(question.text, NoticePopup::kTextSize);
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + question.textRise);
        base->addChild(label);
    }
    return true;
}

bool GuildCheckPopup::isSending() const
{
    // A request leaves its parent when it ends, the guild notice included.
    return m_request && m_request->getParent() != nullptr;
}

void GuildCheckPopup::send(ConnectBase* request, std::function<void()> onFinished)
{
    if (!request || isSending())
        return;
    // The counted reference keeps the finished request alive, so isSending() can still ask for its
    // parent.
    m_request = request;
    GuildReturn::send(this, request, std::move(onFinished));
}

GuildCheckPopup::Answer GuildCheckPopup::sendAbout(std::function<GuildNotEntryIdConnect*()> make,
    std::uint32_t guildId, const std::string& endName, const std::string& endText, std::function<void()> onClose)
{
    // Everything is captured by value because the answer runs long after this call. With no
    // request made, nothing is sent and the question can be answered again.
    return [=](GuildCheckPopup& popup) {
        GuildNotEntryIdConnect* request = make ? make() : nullptr;
        if (!request)
            return;
        request->setGuildId(guildId);
        popup.send(request, [=] {
            if (MyScene* end = GuildEndPopup::scene(endName, endText, onClose))
                engine::Director::getInstance()->pushScene(end);
        });
    };
}

void GuildCheckPopup::callbackAnswer(std::size_t answer)
{
    if (isSending() || answer >= m_answers.size() || !m_answers[answer])
        return;
    m_answers[answer](*this);
}

void GuildCheckPopup::callbackClose(engine::Ref* button)
{
    if (!isSending())
        popOnce(button);
}

MyScene* GuildEndPopup::scene(const std::string& name, const std::string& text, std::function<void()> onClose)
{
    auto* popup = new GuildEndPopup();
    popup->m_text = text;
    popup->m_onClose = std::move(onClose);
    return namedSceneOver(popup, popup->initNotice(text, 4), name.c_str());
}

void GuildEndPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_closed)
        return;
    // Set before the callable runs, so a second tap cannot run it again. Nothing here pops the
    // popup; the callable has to take it off the stack.
    m_closed = true;
    if (m_onClose)
        m_onClose();
}

void GuildEndPopup::dropAndReplaceByNotEntryHome()
{
    engine::Director* director = engine::Director::getInstance();
    if (MyScene* home = GuildNotEntryScene::scene())
        director->replaceRootScene(home);
}
