#pragma once

#include "engine/Color.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A button: three pictures (normal, pressed, disabled), each a nine-slice
// child centred on it at local z -2, and a title label at -1, so children
// the game adds show above. Exactly one picture shows: pressed while
// highlighted and disabled while not bright or not enabled, when loaded,
// else the normal one. Its size is the normal picture's unless fixed.
class Button : public Widget {
public:
    static constexpr float kZoomDuration = 0.05f;
    static constexpr float kDefaultZoomScale = 0.1f;

    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
        TextureResType type = TextureResType::LOCAL);

    // Each load makes a new renderer in the old one's place; an empty or
    // missing file leaves it empty.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
        TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The names last loaded (empty: none).
    const std::string& getNormalFile() const { return m_normalFile; }
    const std::string& getPressedFile() const { return m_pressedFile; }
    const std::string& getDisabledFile() const { return m_disabledFile; }

    Scale9Sprite* getRendererNormal() const { return m_normal; }
    Scale9Sprite* getRendererClicked() const { return m_pressed; }
    Scale9Sprite* getRendererDisabled() const { return m_disabled; }
    Node* getVirtualRenderer() override { return m_normal; }
    Size getVirtualRendererSize() const override;

    // Switches the fixed size on (ignoreContentAdaptWithSize(false)).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    // For all three pictures, or one.
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets);
    void setCapInsetsPressedRenderer(const Rect& capInsets);
    void setCapInsetsDisabledRenderer(const Rect& capInsets);
    const Rect& getCapInsetsNormalRenderer() const { return m_normalCapInsets; }
    const Rect& getCapInsetsPressedRenderer() const { return m_pressedCapInsets; }
    const Rect& getCapInsetsDisabledRenderer() const { return m_disabledCapInsets; }

    // On: pressing zooms the shown picture and the title to 1 + zoom scale
    // over kZoomDuration, and the release zooms them back.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return m_pressedActionEnabled; }
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }

    // Font: a file, or the setting's font when missing; size 14 and white by
    // default; outline and effects through getTitleRenderer.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    Label* getTitleRenderer() const { return m_title; }

    void setContentSize(const Size& size) override;
    // With a fixed size the content size set is kept: nine-slice renderers
    // take it as their preferred size, plain ones are scaled to it.
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    Button() = default;
    bool init() override;
    const char* getDumpKind() const override { return "Button"; }
    void describe(DumpLine& line) const override;

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    enum class Which { Normal, Pressed, Disabled };
    void load(Which which, const std::string& file, TextureResType type);
    void updateSize();
    void layoutRenderers();
    void show(Which which, bool zoomed);
    void zoomTo(Node* node, const Vec2& base, bool zoomed);

    Scale9Sprite* m_normal { nullptr };
    Scale9Sprite* m_pressed { nullptr };
    Scale9Sprite* m_disabled { nullptr };
    Label* m_title { nullptr };
    std::string m_normalFile;
    std::string m_pressedFile;
    std::string m_disabledFile;
    TextureResType m_normalType { TextureResType::LOCAL };
    TextureResType m_pressedType { TextureResType::LOCAL };
    TextureResType m_disabledType { TextureResType::LOCAL };
    bool m_pressedLoaded { false };
    bool m_disabledLoaded { false };
    Rect m_normalCapInsets;
    Rect m_pressedCapInsets;
    Rect m_disabledCapInsets;
    Vec2 m_normalScale { 1, 1 };
    Vec2 m_pressedScale { 1, 1 };
    Vec2 m_disabledScale { 1, 1 };
    bool m_scale9 { false };
    bool m_ignoreBeforeScale9 { true };
    bool m_pressedActionEnabled { false };
    float m_zoomScale { kDefaultZoomScale };
    Size m_customSize;
    std::string m_titleFontName;
};

} // namespace engine::ui
