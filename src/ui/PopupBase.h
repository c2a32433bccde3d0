#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The visible frame of almost every dialog: a layout file (or a nine-slice
// frame of a given size) whose node "base_popup" holds the title plate and up
// to four kinds of buttons (yes, no, other, close), and a back-key handler of
// priority 98 that presses the button added last, sound included.
//
// The frame's content size is the base's size times its scale, its anchor
// the middle; the layout root sits at its centre. A layout that cannot be
// loaded, or one without "base_popup", leaves a frame of no size on which
// titles and buttons are not added.
//
// Threads: main thread only.
class PopupBase : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    // --- From a layout file ---
    static PopupBase* create(const std::string& file);
    // Two choices: title (none when empty), yes and no captions, callbacks.
    static PopupBase* createTitlePopupBranchMini(const std::string& title, const std::string& yesText,
        const std::string& noText, const Callback& yesCallback, const Callback& noCallback);
    static PopupBase* createTitlePopupBranch(const std::string& title, const std::string& yesText,
        const std::string& noText, const Callback& yesCallback, const Callback& noCallback);
    static PopupBase* createTitlePopupBranchBig(const std::string& title, const std::string& yesText,
        const std::string& noText, const Callback& yesCallback, const Callback& noCallback);
    static PopupBase* createPopupBranchMini(
        const std::string& yesText, const std::string& noText, const Callback& yesCallback, const Callback& noCallback);
    // One button: title, caption, callback.
    static PopupBase* createTitlePopupOpenMini(
        const std::string& title, const std::string& text, const Callback& callback);
    static PopupBase* createTitlePopupOpen(const std::string& title, const std::string& text, const Callback& callback);
    static PopupBase* createTitlePopupOpenBig(
        const std::string& title, const std::string& text, const Callback& callback);
    static PopupBase* createTitlePopupOpenOption(
        const std::string& title, const std::string& text, const Callback& callback);

    // Wire the layout's own buttons; the back key goes to no (or to the one
    // button of the open form).
    void createBranchPopup(const std::string& title, const std::string& yesText, const std::string& noText,
        const Callback& yesCallback, const Callback& noCallback);
    void createManyBranchPopup(const std::string& title, const std::string& yesText, const std::string& noText,
        const std::string& otherText, const Callback& yesCallback, const Callback& noCallback,
        const Callback& otherCallback);
    void createOpenPopup(const std::string& title, const std::string& text, const Callback& callback);

    // --- With a size (a popup frame named "base_popup") ---
    // Yes and no side by side, or only a close button carrying the yes text.
    static PopupBase* create(const engine::Size& size, const std::string& yesText, const Callback& yesCallback,
        const std::string& noText, const Callback& noCallback);
    static PopupBase* createNoTitlePopupSizeSpecification(const engine::Size& size, const std::string& yesText,
        const Callback& yesCallback, const std::string& noText, const Callback& noCallback);
    // Titled: with a close text, yes and no above the close button; else yes
    // and no; else a close button carrying the yes text.
    static PopupBase* create(const engine::Size& size, const std::string& title, const std::string& yesText,
        const Callback& yesCallback, const std::string& noText, const Callback& noCallback,
        const std::string& closeText, const Callback& closeCallback);
    // The same, at least 216 high.
    static PopupBase* createPopupSizeSpecification(const engine::Size& size, const std::string& title,
        const std::string& yesText, const Callback& yesCallback, const std::string& noText, const Callback& noCallback,
        const std::string& closeText, const Callback& closeCallback);
    static PopupBase* createTitlePopupOpenVeryMini(
        const std::string& title, const std::string& text, const Callback& callback);
    // A frame around the content: at least 300 wide, 75 higher, 60 more with
    // a yes or no text; the content centred 50 below the top.
    static PopupBase* createWithNode(engine::Node* content, const std::string& title, const std::string& yesText,
        const Callback& yesCallback, const std::string& noText, const Callback& noCallback,
        const std::string& closeText, const Callback& closeCallback);

    // --- Buttons ---
    // Each loads its kind's layout, anchored in the middle, and answers its root.
    static engine::Node* createYesButton(const std::string& text, const Callback& callback, bool arrow);
    static engine::Node* createYesArrowButton(const std::string& text, const Callback& callback);
    static engine::Node* createNoButton(const std::string& text, const Callback& callback, bool arrow);
    static engine::Node* createNoArrowButton(const std::string& text, const Callback& callback);
    static engine::Node* createOtherButton(const std::string& text, const Callback& callback);
    static engine::Node* createCloseButton(const std::string& text, const Callback& callback);
    // Each places the button on the base and makes it the back key's.
    void addYesButton(const engine::Vec2& position, const std::string& text, const Callback& callback, bool arrow);
    void addYesArrowButton(const engine::Vec2& position, const std::string& text, const Callback& callback);
    void addNoButton(const engine::Vec2& position, const std::string& text, const Callback& callback, bool arrow);
    void addNoArrowButton(const engine::Vec2& position, const std::string& text, const Callback& callback);
    void addOtherButton(const engine::Vec2& position, const std::string& text, const Callback& callback);
    void addCloseButton(const engine::Vec2& position, const std::string& text, const Callback& callback);
    engine::Node* getYesButton() const;
    engine::Node* getNoButton() const;
    engine::Node* getCloseButton() const;
    engine::Node* getOtherButton() const;
    // Greyed and not answering taps when disabled.
    void setYesButtonEnable(bool enabled);
    static engine::Vec2 getButtonPosRight(const engine::Size& size) { return { 0.71f * size.width, 56 }; }
    static engine::Vec2 getButtonPosLeft(const engine::Size& size) { return { 0.29f * size.width, 56 }; }
    static engine::Vec2 getButtonPosCenter(const engine::Size& size) { return { 0.5f * size.width, 56 }; }
    static engine::Vec2 getButtonPosRight(const engine::Node* node);
    static engine::Vec2 getButtonPosLeft(const engine::Node* node);
    static engine::Vec2 getButtonPosCenter(const engine::Node* node);

    // --- Title and parts ---
    // Spaces cut off both ends; nothing for an empty title.
    void addHeadTitle(const std::string& text, float fontSize);
    void setHeadTitlePosY(float y);
    engine::Label* getHeadTitle() const { return m_titleLabel.get(); }
    engine::Node* getBase() const;
    engine::Node* getCsbNode() const { return m_layoutRoot; }
    engine::Node* getCsbChildNode(const std::string& name) const;
    engine::Node* getCsbChildNode(int tag) const;
    // One handler of priority 98, however often called.
    void addKeyboard();

    // --- Callbacks ---
    virtual const Callback& getAndroidBack() const { return m_backCallback; }
    virtual void setAndroidBack(const Callback& callback) { m_backCallback = callback; }
    virtual const std::function<void()>& getOnEnter() const { return m_onEnter; }
    virtual void setOnEnter(const std::function<void()>& callback) { m_onEnter = callback; }
    engine::Node* getBackButton() const { return m_backButton.get(); }

    void onEnter() override;

    // The four kinds of buttons, and the two looks the layout popups give
    // their own buttons (the open form's one button, the many form's third).
    enum class ButtonKind { Yes, No, Other, Close, Open, ManyOther };

protected:
    PopupBase() = default;
    using engine::Node::init;
    bool init(const std::string& file);
    bool init(engine::Node* content, const std::string& title, const std::string& yesText, const Callback& yesCallback,
        const std::string& noText, const Callback& noCallback, const std::string& closeText,
        const Callback& closeCallback);
    // The back key: the back button's sound, then the back callback with it.
    void onAndroidBack();

    const char* getDumpKind() const override { return "PopupBase"; }

private:
    static PopupBase* createBranchFromFile(const std::string& file, const std::string& title,
        const std::string& yesText, const std::string& noText, const Callback& yesCallback, const Callback& noCallback);
    static PopupBase* createOpenFromFile(
        const std::string& file, const std::string& title, const std::string& text, const Callback& callback);
    static PopupBase* createSized(engine::Node* frame);
    bool initWithRoot(engine::Node* root, bool withKeyboard);
    bool initSized(engine::Node* frame);
    void addButton(
        ButtonKind kind, const engine::Vec2& position, const std::string& text, const Callback& callback, bool arrow);
    void addTitledButtons(const std::string& yesText, const Callback& yesCallback, const std::string& noText,
        const Callback& noCallback, const std::string& closeText, const Callback& closeCallback);
    void wireLayoutButton(ButtonKind kind, const std::string& text, const Callback& callback);
    void placeEdgeOrnaments(float y);
    engine::Node* findButton(ButtonKind kind) const;

    engine::Node* m_layoutRoot { nullptr }; // a child
    // Held, so that a feature that clears the base leaves nothing dangling.
    engine::RefPtr<engine::Node> m_backButton;
    Callback m_backCallback;
    std::function<void()> m_onEnter;
    engine::RefPtr<engine::Label> m_titleLabel;
    engine::RefPtr<engine::Sprite> m_leftOrnament;
    engine::RefPtr<engine::Sprite> m_rightOrnament;
};
