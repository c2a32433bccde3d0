#include "guild/screens/GuildEntryTour.h"

#include "guild/screens/GuildEntryFunction.h"
#include "guild/screens/GuildReturn.h"

#include "avatar/NpcTourWindow.h"
#include "data/Define.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/requests/TutorialEachTextDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/TouchNode.h"

#include <climits>
#include <utility>

bool GuildTourBase::initOn(engine::Node* screen, const char* name)
{
    if (!engine::Node::init() || !screen)
        return false;
    setName(name);
    m_screen = screen;
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    m_overlay = overlay.layer;
    m_arrow = overlay.arrow;
    m_finger = overlay.finger;
    screen->addChild(m_overlay, GuildEntryTour::kOverlayZ);
    screen->addChild(this);
    return true;
}

void GuildTourBase::start()
{
    if (m_started)
        return;
    m_started = true;
    // The texts the device lacks are fetched first, so a talk never opens
    // on an empty text set.
    const std::uint64_t tour = GuildEntryTour::tourId();
    if (TutorialTextManager::getInstance()->isExistsEachText(tour)) {
        playSection();
        return;
    }
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts)
        return;
    texts->setTutorialFlg(tour);
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] { playSection(); });
    m_screen->addChild(texts, INT_MAX);
    texts->connect();
}

void GuildTourBase::hidePointers()
{
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_arrow), static_cast<engine::Node*>(m_finger) })
        if (pointer)
            pointer->setVisible(false);
}

void GuildTourBase::report(std::function<void()> onReported)
{
    // The skip and the talk's end may both lead here; one report.
    if (m_reporting)
        return;
    m_reporting = true;
    m_talk = nullptr;
    NpcTourWindow::endAndReport(
        m_screen, m_overlay, GuildEntryTour::tourId(), std::move(onReported), [] { GuildReturn::toLobby(); });
}

std::uint64_t GuildEntryTour::tourId()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUILD_ENTRY5);
}

bool GuildEntryTour::isDone() { return UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(tourId())); }

GuildEntryTour* GuildEntryTour::addTo(engine::Node* screen, bool fromSupport, Hooks hooks)
{
    if (!screen || isDone())
        return nullptr;
    auto* tour = new GuildEntryTour();
    return engine::autoreleaseIfInitialised(tour, tour->init(screen, fromSupport, std::move(hooks)));
}

bool GuildEntryTour::init(engine::Node* screen, bool fromSupport, Hooks hooks)
{
    if (!initOn(screen, "GuildEntryTour"))
        return false;
    m_hooks = std::move(hooks);
    m_section = fromSupport ? SectionDetail2 : SectionDetail;
    return true;
}

void GuildEntryTour::playSection()
{
    switch (m_section) {
    case SectionDetail: sectionTalk(1, SectionFunctionDetail); break;
    case SectionFunctionDetail: sectionTalk(2, SectionFunction); break;
    case SectionFunction: sectionFunction(); break;
    case SectionSupport: sectionSupport(); break;
    case SectionDetail2: sectionTalk(4, SectionEnd); break;
    case SectionEnd: sectionEnd(); break;
    default: break;
    }
}

void GuildEntryTour::putBack()
{
    hidePointers();
    if (m_overlay) {
        m_overlay->removeTouchLayer();
        m_overlay->endFloatNodeAll();
    }
}

void GuildEntryTour::liftWithArrow(engine::Node* node, float angle, float distance)
{
    if (!node || !m_overlay)
        return;
    m_overlay->floatNode(node, 0);
    if (m_arrow) {
        m_arrow->setPointMove(node, angle, distance, false, 0);
        m_arrow->setVisible(true);
    }
}

void GuildEntryTour::liftWithFinger(engine::Node* node)
{
    if (!node || !m_overlay)
        return;
    m_overlay->floatNode(node, 0);
    if (m_finger) {
        m_finger->setPointMove(node, 225, 10, false, 0);
        m_finger->setVisible(true);
    }
}

void GuildEntryTour::sectionTalk(std::uint32_t textId, std::int32_t next)
{
    if (!m_overlay)
        return;
    const std::int32_t section = m_section;
    if (section == SectionDetail2 && m_hooks.openFunctionMenu)
        m_hooks.openFunctionMenu();
    m_talk = NpcTourWindow::open(m_overlay, tourId(), textId, [this] { skip(); });
    const auto finish = [this, next] {
        m_talk = nullptr;
        putBack();
        m_section = next;
        playSection();
    };
    if (!m_talk) {
        finish();
        return;
    }
    if (section == SectionFunctionDetail) {
        m_talk->setMsgFunc(1, [this] { liftWithArrow(m_hooks.functionButton, 270, 40); });
    } else if (section == SectionDetail2) {
        const std::pair<std::uint16_t, std::uint8_t> points[] = {
            { 1, GuildEntryFunction::Quest },
            { 3, GuildEntryFunction::Battle },
            { 6, GuildEntryFunction::Trade },
            { 8, GuildEntryFunction::Equipment },
        };
        for (const auto& [message, kind] : points) {
            m_talk->setMsgFunc(message, [this, kind = kind] {
                if (m_overlay)
                    m_overlay->endFloatNodeAll();
                liftWithArrow(m_hooks.functionItem ? m_hooks.functionItem(kind) : nullptr, 0, 40);
            });
        }
    }
    m_talk->setOnMsgEnd(finish);
}

void GuildEntryTour::skip()
{
    m_section = SectionEnd;
    playSection();
}

void GuildEntryTour::sectionFunction() { liftWithFinger(m_hooks.functionButton); }

void GuildEntryTour::functionOpened()
{
    if (m_section != SectionFunction)
        return;
    putBack();
    m_section = SectionSupport;
    playSection();
}

void GuildEntryTour::sectionSupport()
{
    engine::Node* support = m_hooks.functionItem ? m_hooks.functionItem(GuildEntryFunction::Support) : nullptr;
    if (!support)
        return;
    // The menu under the dimming never sees the tap: the lifted button takes
    // it itself.
    TouchNode::addTouchNode(
        support,
        [this](engine::Ref*) {
            if (m_hooks.openSupport)
                m_hooks.openSupport();
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    liftWithFinger(support);
}

void GuildEntryTour::sectionEnd()
{
    m_section = SectionEnd;
    if (m_hooks.closeMenus)
        m_hooks.closeMenus();
    putBack();
    report([this] {
        if (m_overlay)
            m_overlay->removeFromParent();
        m_overlay = nullptr;
        m_arrow = nullptr;
        m_finger = nullptr;
        if (m_hooks.reported)
            m_hooks.reported();
    });
}

GuildSupportTour* GuildSupportTour::addTo(engine::Node* screen, Hooks hooks)
{
    if (!screen || GuildEntryTour::isDone())
        return nullptr;
    auto* tour = new GuildSupportTour();
    return engine::autoreleaseIfInitialised(tour, tour->init(screen, std::move(hooks)));
}

bool GuildSupportTour::init(engine::Node* screen, Hooks hooks)
{
    if (!initOn(screen, "GuildSupportTour"))
        return false;
    m_hooks = std::move(hooks);
    return true;
}

void GuildSupportTour::playSection()
{
    switch (m_section) {
    case SectionDetail: sectionDetail(); break;
    case SectionReturn: sectionReturn(); break;
    case SectionSkip: sectionSkip(); break;
    default: break;
    }
}

void GuildSupportTour::skip()
{
    m_section = SectionSkip;
    playSection();
}

void GuildSupportTour::sectionDetail()
{
    if (!m_overlay)
        return;
    m_talk = NpcTourWindow::open(m_overlay, GuildEntryTour::tourId(), 3, [this] { skip(); });
    const auto finish = [this] {
        m_talk = nullptr;
        hidePointers();
        if (m_overlay) {
            m_overlay->removeTouchLayer();
            m_overlay->endFloatNodeAll();
        }
        m_section = SectionReturn;
        playSection();
    };
    if (!m_talk) {
        finish();
        return;
    }
    m_talk->setOnMsgEnd(finish);
}

void GuildSupportTour::sectionReturn()
{
    engine::Node* back = m_hooks.backButton ? m_hooks.backButton() : nullptr;
    m_returnAllowed = true;
    if (!back || !m_overlay)
        return;
    m_overlay->floatNode(back, 0);
    if (m_finger) {
        m_finger->setPointMove(back, 225, 15, false, 0);
        m_finger->setVisible(true);
    }
}

void GuildSupportTour::sectionSkip()
{
    report([this] {
        if (m_hooks.reported)
            m_hooks.reported();
    });
}
