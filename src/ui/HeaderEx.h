#pragma once

// The header that screens add: it keeps the flags, the title and the
// return callback and builds its bar (HeaderTitle) from them, again on
// every reload, always with the bar's back-key handler.
//
// Threads: main thread only.

#include "ui/HeaderTitle.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class HeaderEx final : public engine::Node {
public:
    using Callback = HeaderTitle::Callback;
    static constexpr int kTitleTag = 5;
    static constexpr int kLocalZ = 2147483646;

    static HeaderEx* create(std::uint8_t flags, const std::string& title, const Callback& callback);
    // The title only: no button, yet the back key fades to the lobby.
    static HeaderEx* create(const std::string& title);
    static HeaderEx* createTitleOnly(const std::string& title);
    // Title and back button: the form most screens use.
    static HeaderEx* create(const std::string& title, const Callback& callback);
    static HeaderEx* createClose(const std::string& title, const Callback& callback);
    // A close button under a black mask that does nothing.
    static HeaderEx* createCloseMask(const std::string& title);

    // A new bar: items and counters added before are gone.
    void reload();
    HeaderTitle* getHeaderTitle() const { return m_headerTitle; }
    void setHeaderEnable(bool enabled);
    void setEnable(bool enabled);

private:
    HeaderEx() = default;
    using Node::init;
    bool init(std::uint8_t flags, const std::string& title, const Callback& callback);
    const char* getDumpKind() const override { return "HeaderEx"; }

    std::uint8_t m_flags { 0 };
    std::string m_title;
    Callback m_callback;
    HeaderTitle* m_headerTitle { nullptr };
};
