/*
 * Shows one picture through a nine-slice renderer that is replaced on each load. Loading, resizing
 * and the mode switches lead to updateSize, which picks the widget's size and then fits and
 * centres the renderer in it.
 */
#include "engine/ui/ImageView.h"

#include "engine/DumpLine.h"
#include "engine/ui/detail/Renderers.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& file, TextureResType type)
{
    ImageView* view = create();
    if (view)
        view->loadTexture(file, type);
    return view;
}

bool ImageView::init()
{
    if (!Widget::init())
        return false;
    // An empty renderer is made at once, so setCapInsets has one to work on before any picture is
    // loaded.
    m_renderer = detail::replaceRenderer(this, nullptr, detail::makeScale9("", TextureResType::LOCAL, Rect::ZERO), -1);
    updateSize();
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type)
{
    m_file = file;
    m_type = type;
    m_renderer = detail::replaceRenderer(this, m_renderer, detail::makeScale9(file, type, m_capInsets), -1);
    updateSize();
}

Size ImageView::getVirtualRendererSize() const
{
    return m_renderer ? m_renderer->getOriginalSize() : Size::ZERO;
}

void ImageView::updateSize()
{
    if (!m_renderer) {
        Widget::setContentSize(m_customSize);
        return;
    }
    Widget::setContentSize(m_ignoreSize ? getVirtualRendererSize() : m_customSize);
    Size size = getContentSize();
    Vec2 scale = detail::fitRenderer(m_renderer, m_scale9, size);
    m_renderer->setScale(scale.x, scale.y);
    m_renderer->setPosition(size.width / 2, size.height / 2);
}

void ImageView::setContentSize(const Size& size)
{
    // Remembered even while the picture's own size rules; it takes effect once that is switched
    // off.
    m_customSize = size;
    updateSize();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    // Without a size given so far, the present one is frozen, so the picture does not collapse to
    // zero. This must precede the base call, while m_ignoreSize still holds the old setting.
    if (!ignore && m_ignoreSize && m_customSize == Size::ZERO)
        m_customSize = getContentSize();
    Widget::ignoreContentAdaptWithSize(ignore);
    updateSize();
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (detail::switchScale9(this, enabled, m_scale9, m_ignoreBeforeScale9))
        updateSize();
}

void ImageView::setCapInsets(const Rect& capInsets)
{
    // Kept as well as applied, because loadTexture hands it to the next renderer.
    m_capInsets = capInsets;
    m_renderer->setCapInsets(capInsets);
}

void ImageView::describe(DumpLine& line) const
{
    Widget::describe(line);
    if (!m_file.empty())
        line.add("file", m_file);
    if (m_scale9)
        line.add("scale9", true);
}

} // namespace engine::ui
