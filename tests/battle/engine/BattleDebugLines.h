#pragma once

// The formula lines a debug account sees: turns the account's debug flag on,
// gives the debug view a window of its own, and collects the lines a call
// writes. The test's fixture deletes Debug and DebugView afterwards.

#include "core/Debug.h"
#include "core/DebugView.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/View.h"

#include <functional>
#include <string>
#include <vector>

class BattleDebugLines final {
public:
    BattleDebugLines()
    {
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
        Debug::getInstance()->setDebugUserFlg(true);
        m_layer = engine::Layer::create();
        m_layer->setContentSize(engine::Size(320, 4000));
        DebugView::getInstance()->setWindow(m_layer.get(), engine::Size(320, 4000), DebugView::TopLeft);
    }

    // The lines the call adds, in order.
    std::vector<std::string> of(const std::function<void()>& call) const
    {
        const std::size_t before = DebugView::getInstance()->getLines().size();
        call();
        std::vector<std::string> lines;
        const std::vector<engine::Label*>& shown = DebugView::getInstance()->getLines();
        for (std::size_t i = before; i < shown.size(); ++i)
            lines.push_back(shown[i]->getString());
        return lines;
    }

private:
    engine::RefPtr<engine::Layer> m_layer;
};
