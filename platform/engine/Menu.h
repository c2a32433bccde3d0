#pragma once

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Label;
class Touch;

// A node that can be tapped inside a Menu. Its anchor is the middle.
// activate() runs the callback with the item as sender, when enabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);

    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(const Callback& callback) { m_callback = callback; }
    // The item's rectangle in its parent's space (from its position, anchor
    // and content size, without scale).
    Rect rect() const;

protected:
    MenuItem() = default;
    bool initWithCallback(const Callback& callback);
    const char* getDumpKind() const override { return "MenuItem"; }
    void describe(DumpLine& line) const override;

private:
    Callback m_callback;
    bool m_enabled { true };
    bool m_selected { false };
};

// A menu item of up to three images (normal, selected, disabled), which are
// its children. It shows the selected image while selected (the normal one
// when it has none), the disabled image while disabled (the normal one when
// it has none), else the normal one. Its content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static constexpr int kNormalTag = 0x8001;
    static constexpr int kSelectedTag = 0x8002;
    static constexpr int kDisabledTag = 0x8003;

    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
        const Callback& callback = nullptr);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);
    void updateImagesVisibility();
    const char* getDumpKind() const override { return "MenuItemSprite"; }

private:
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* m_normal { nullptr };
    Node* m_selectedImage { nullptr };
    Node* m_disabled { nullptr };
};

// MenuItemSprite over sprites of files; a missing normal file gives nullptr.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
        const Callback& callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
        const std::string& disabledFile = "", const Callback& callback = nullptr);

protected:
    MenuItemImage() = default;
    const char* getDumpKind() const override { return "MenuItemImage"; }
};

// A menu item around a label (or any node), its child. Selected, it grows to
// 1.2 times its scale at once (the engine animates this over 0.1 s); while
// disabled its label is tinted with the disabled colour (126,126,126).
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);

    void setLabel(Node* label);
    Node* getLabel() const { return m_label; }
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    const char* getDumpKind() const override { return "MenuItemLabel"; }

private:
    Node* m_label { nullptr };
    Color3B m_colorBackup { Color3B::WHITE };
    Color3B m_disabledColor { 126, 126, 126 };
    float m_originalScale { 1 };
};

// A layer of menu items that handles touches itself: a swallowing one-by-one
// listener with the menu's scene-graph priority. A touch that begins on an
// enabled, visible item (the front-most one: later children first) selects
// it and is claimed; moving selects the item under the finger; lifting
// unselects and activates it; a cancel only unselects. A menu that is
// disabled or not visible (or under a hidden ancestor), or already tracking
// a touch, refuses new touches.
//
// Like the engine's, a menu fills the window, ignores its anchor for
// positioning and sits at the window's centre, so item positions are taken
// from the middle of the screen. The touch handlers are virtual so that a
// subclass can cancel the item once a scroll begins.
class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    State getState() const { return m_state; }
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Removing the selected item unselects it first.
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Menu() = default;
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);
    // The front-most enabled, visible item under the touch.
    MenuItem* getItemForTouch(Touch* touch) const;
    const char* getDumpKind() const override { return "Menu"; }
    void describe(DumpLine& line) const override;

    MenuItem* m_selectedItem { nullptr };
    State m_state { State::Waiting };
    bool m_enabled { true };
    EventListenerTouchOneByOne* m_touchListener { nullptr };
};

} // namespace engine
