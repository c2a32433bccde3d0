#pragma once

#include "engine/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A picture widget: one nine-slice renderer centred on the widget.
//
// - `loadTexture` shows a file (looked up through the search paths; names may
//   hold spaces) or a sprite frame; a missing picture leaves it empty.
// - Size: the picture's size by default; with a fixed size
//   (`ignoreContentAdaptWithSize(false)`, which nine-slice mode switches on)
//   a nine-slice renderer takes it as its preferred size and a plain one is
//   scaled to it.
// - Images do not take touches unless touch is switched on.
class ImageView : public Widget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The name last loaded.
    const std::string& getRenderFile() const { return m_file; }
    TextureResType getRenderFileType() const { return m_type; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }

    Scale9Sprite* getVirtualRenderer() override { return m_renderer; }
    Scale9Sprite* getRenderer() const { return m_renderer; }
    Size getVirtualRendererSize() const override;

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    ImageView() = default;
    bool init() override;
    const char* getDumpKind() const override { return "ImageView"; }
    void describe(DumpLine& line) const override;

private:
    void updateSize();

    Scale9Sprite* m_renderer { nullptr };
    std::string m_file;
    TextureResType m_type { TextureResType::LOCAL };
    Rect m_capInsets;
    bool m_scale9 { false };
    bool m_ignoreBeforeScale9 { true };
    Size m_customSize;
};

} // namespace engine::ui
