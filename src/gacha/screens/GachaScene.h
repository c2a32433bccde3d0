#pragma once

// The gacha top: a tab per gacha kind over a page, the list of the chosen
// kind's gachas or the recycle exchange page. Every entry runs the start
// request first, so that the cached gacha files are current, and builds the
// tabs and the first page from them once it has succeeded.
//
// Tabs: 1 (standard) and 5 (exchange) always, 1 grey when no standard gacha
// is offered; 2 to 4 only when a gacha of the kind is offered, 3 grey under
// a lock while outfits are locked. They are packed from the left. The scroll
// offset handed in applies to the first page shown only.
//
// Threads: main thread only.

#include "gacha/data/GachaData.h"

#include "engine/Layer.h"

#include <cstdint>
#include <map>

class Footer;
class GachaManager;
class HeaderEx;
class MyScene;

class GachaScene : public engine::Layer {
public:
    static constexpr const char* kHeaderName = "HeaderNameTag";
    static constexpr const char* kPageName = "inView";
    static constexpr const char* kSelectName = "select";
    static constexpr const char* kGrayName = "grayScale";
    static constexpr float kTabY = 513;
    static constexpr float kTabLineY = 480;

    static MyScene* scene(GachaKind kind, bool downloadFlg, float scrollOffset);
    static GachaScene* create();

    // The x of the tab placed after n others.
    static float tabX(float visibleWidth, int placedBefore, float tabWidth);

    virtual bool init(GachaKind kind, bool downloadFlg, float scrollOffset);
    virtual void onLoadInit();
    void changeSelect(GachaKind kind);

    GachaKind getKind() const { return m_kind; }
    const std::map<GachaKind, engine::Node*>& getTabs() const { return m_tabs; }
    engine::Node* getPage() const;
    HeaderEx* getHeader() const { return m_header; }
    Footer* getFooter() const { return m_footer; }

protected:
    GachaScene() = default;
    using engine::Layer::init;
    bool init() override { return engine::Layer::init(); }
    const char* getDumpKind() const override { return "GachaScene"; }
    // The request that brings the cached gacha files up to date.
    virtual engine::Node* createDownloadConnectBase();
    // Puts the footer in the place of the one init built (a lesson's bar).
    void replaceFooter(Footer* footer);

private:
    void addHeader();
    void disableTab(GachaKind kind);
    void addCounters(GachaKind kind, engine::Node* page);
    void openTicketPopup();

    HeaderEx* m_header { nullptr };
    GachaManager* m_manager { nullptr };
    engine::Layer* m_pageArea { nullptr };
    float m_scrollOffset { 0 };
    GachaKind m_kind { GachaKind::Standard };
    std::map<GachaKind, engine::Node*> m_tabs;
    std::map<GachaKind, bool> m_disableTabs;
    Footer* m_footer { nullptr };
};
