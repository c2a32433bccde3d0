#pragma once

// The bottom row of a chat panel: the left button (official chat, or the
// rescue request of the raid battle), the free-text input (a hidden skin
// while free text is limited for the player's age; a cover and the
// first-post layer over it until the chat caution was read), the fixed
// phrase and stamp buttons, and the tutorial cover (tag 51) while the chat
// tutorial is due. Buttons report through the button callback, the input
// through the input callback.
//
// Threads: main thread only.

#include "room/data/ChatUtil.h"
#include "ui/MyEditBox.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class ModalLayer;
class TouchNode;

class ChatFooter final : public engine::Node, public MyEditBoxListener {
public:
    enum class FooterBtn : std::uint8_t { HelpRequest = 0, Official = 1, FixWord = 2, Stamp = 3 };
    enum class EditBoxProc : std::uint8_t { EditingDidBegin = 0, EditingDidEnd = 1, TextChanged = 2, Return = 3 };

    static constexpr int kEditTag = 7;
    static constexpr int kFirstPostTag = 8;
    static constexpr int kTutorialCoverTag = 51;
    static constexpr engine::Size kButtonSize { 51, 28 };
    static constexpr engine::Size kEditSize { 140, 23.5f };

    using BtnCallback = std::function<void(FooterBtn button, engine::Node* node)>;
    using EditCallback = std::function<void(EditBoxProc proc, MyEditBox* box, const std::string& text)>;
    using TutorialCallback = std::function<void()>;

    static ChatFooter* create(ChatUtil::ChatPlace place);

    static bool isOfficialVisible(ChatUtil::ChatPlace place);
    static bool isHelpRequestVisible(ChatUtil::ChatPlace place);

    engine::Node* getBaseLayer() const { return m_baseLayer; }
    engine::Node* getHelpRequestNode() const { return m_baseLayer->getChildByTag(0); }
    engine::Node* getOfficialNode() const { return m_baseLayer->getChildByTag(1); }
    engine::Node* getFixWordNode() const { return m_baseLayer->getChildByTag(2); }
    engine::Node* getStampNode() const { return m_baseLayer->getChildByTag(3); }
    // A MyEditBox, or the hidden skin while free text is limited.
    engine::Node* getEditBox() const { return m_baseLayer->getChildByTag(kEditTag); }
    TouchNode* getTouchNodeData(FooterBtn button) const;
    TouchNode* getFooterBtmTouchNode(FooterBtn button) const { return getTouchNodeData(button); }

    void setBtnCallback(BtnCallback callback) { m_btnCallback = std::move(callback); }
    void setEditCallback(EditCallback callback) { m_editCallback = std::move(callback); }
    void setTutorialCallback(TutorialCallback callback) { m_tutorialCallback = std::move(callback); }

    // The invitation kind greys the pickers and hides the input; any other
    // kind restores them.
    void menuUpdate(std::uint8_t kind);
    void updateMessageMaxLength(std::uint8_t kind);
    void updateMessageMaxLength(ChatUtil::ChatPlace place);
    void lockMask(bool lock);
    void browseOnlyMask();
    // Without force nothing changes while free text is limited.
    void setChatEditVisible(bool visible, bool force);
    void removeFirstPostPopup();
    engine::Node* addModalLayerFooter();
    void removeModalLayerFooter();
    void openKeyboard();
    void closeKeyboard();
    float getModalLayerShiftPosX() const { return m_modalShiftX; }
    // The limit the input got last (0 before any).
    std::uint8_t getMessageMaxLength() const { return m_maxLength; }

    void callbackSelect(engine::Node* button);

    void onMyEditBoxEditingDidBegin(MyEditBox* box) override;
    void onMyEditBoxEditingDidEnd(MyEditBox* box) override;
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onMyEditBoxReturn(MyEditBox* box) override;

private:
    ChatFooter() = default;
    using Node::init;
    bool init(ChatUtil::ChatPlace place);
    const char* getDumpKind() const override { return "ChatFooter"; }
    engine::Node* addButton(FooterBtn button, const std::string& text, float& x, float lineHeight);
    void sendEdit(EditBoxProc proc, MyEditBox* box, const std::string& text);
    void greyButton(engine::Node* button, bool grey);

    ChatUtil::ChatPlace m_place { ChatUtil::ChatPlace::Lobby };
    engine::Node* m_baseLayer { nullptr };
    ModalLayer* m_firstPostCover { nullptr };
    std::map<FooterBtn, TouchNode*> m_touchNodes;
    BtnCallback m_btnCallback;
    EditCallback m_editCallback;
    TutorialCallback m_tutorialCallback;
    float m_modalShiftX { 0 };
    std::uint8_t m_maxLength { 0 };
};
