/*
 * Wraps a HeaderTitle bar in a node that can build it anew. The create forms differ only in flags
 * and callback; init stores these and calls reload, which makes the bar, so a bar that can't be
 * built makes init fail.
 */
#include "ui/HeaderEx.h"

HeaderEx* HeaderEx::create(std::uint8_t flags, const std::string& title, const Callback& callback)
{
    auto* header = new HeaderEx();
    return engine::autoreleaseIfInitialised(header, header->init(flags, title, callback));
}

HeaderEx* HeaderEx::create(const std::string& title)
{
    return create(HeaderTitle::Title, title, nullptr);
}

HeaderEx* HeaderEx::createTitleOnly(const std::string& title)
{
    return create(title);
}

HeaderEx* HeaderEx::create(const std::string& title, const Callback& callback)
{
    return create(HeaderTitle::Title | HeaderTitle::Back, title, callback);
}

HeaderEx* HeaderEx::createClose(const std::string& title, const Callback& callback)
{
    return create(HeaderTitle::Title | HeaderTitle::Close, title, callback);
}

HeaderEx* HeaderEx::createCloseMask(const std::string& title)
{
    return create(HeaderTitle::Title | HeaderTitle::Close | HeaderTitle::Masked, title, nullptr);
}

bool HeaderEx::init(std::uint8_t flags, const std::string& title, const Callback& callback)
{
    if (!Node::init())
        return false;
    m_flags = flags;
    m_title = title;
    m_callback = callback;
    setAnchorPoint({ 0.5f, 0.5f });
    setLocalZOrder(kLocalZ);
    reload();
    return m_headerTitle != nullptr;
}

// The old bar is removed with the other children before the new one is made from the stored
// values. The new bar starts enabled, whatever setEnable did to the last one.
void HeaderEx::reload()
{
    removeAllChildren();
    m_headerTitle = HeaderTitle::create(m_flags, m_title, m_callback, true);
    if (!m_headerTitle)
        return;
    addChild(m_headerTitle, 1, kTitleTag);
    // This node takes the bar's size, so the bar's centre falls on its own.
    setContentSize(m_headerTitle->getContentSize());
    m_headerTitle->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void HeaderEx::setHeaderEnable(bool enabled)
{
    setEnable(enabled);
}

void HeaderEx::setEnable(bool enabled)
{
    // Null when the last reload could not build a bar.
    if (m_headerTitle)
        m_headerTitle->setEnable(enabled);
}
