/*
 * Runs the tour as two small state machines, one on the home and one on the support screen, in
 * which m_section names the step and playSection starts it. A talk's end callback sets the next
 * section and plays it, while the steps that wait for a tap move on through functionOpened or by
 * leaving the screen. Both share one tour id, so a single stored bit ends both. The screens are
 * reached only through hooks, which are checked before use because they may be empty.
 */
#include "guild/screens/GuildEntryTour.h"

#include "guild/screens/GuildEntryFunction.h"
#include "guild/screens/GuildReturn.h"

#include "avatar/NpcMessageWindow.h"
#include "data/Define.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/TouchNode.h"

#include <utility>

std::uint64_t GuildEntryTour::tourId()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUILD_ENTRY5);
}

bool GuildEntryTour::isDone() { return isTaken(tourId()); }

GuildEntryTour* GuildEntryTour::addTo(engine::Node* screen, bool fromSupport, Hooks hooks)
{
    if (!screen || isDone())
        return nullptr;
    auto* tour = new GuildEntryTour();
    return engine::autoreleaseIfInitialised(tour, tour->init(screen, fromSupport, std::move(hooks)));
}

bool GuildEntryTour::init(engine::Node* screen, bool fromSupport, Hooks hooks)
{
    if (!initOn(screen, "GuildEntryTour", tourId(), [] { GuildReturn::toLobby(); }))
        return false;
    m_hooks = std::move(hooks);
    // Coming back from the support screen starts at section 4, since sections 0 to 3 were played
    // before leaving.
    m_section = fromSupport ? SectionDetail2 : SectionDetail;
    return true;
}

void GuildEntryTour::playSection()
{
    // A first visit goes through sections 0, 1, 2 and 3 here; the return plays 4 and 5. The talks
    // use texts 1, 2 and 4, and text 3 belongs to the support screen.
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

void GuildEntryTour::sectionTalk(std::uint32_t textId, std::int32_t next)
{
    if (!m_overlay)
        return;
    const std::int32_t section = m_section;
    // The menu must be open before the talk reaches its messages, whose callbacks look its buttons
    // up.
    if (section == SectionDetail2 && m_hooks.openFunctionMenu)
        m_hooks.openFunctionMenu();
    NpcMessageWindow* talk = openTalk(textId, [this] { skip(); }, [this, next] {
        m_section = next;
        playSection();
    });
    if (!talk)
        return;
    if (section == SectionFunctionDetail) {
        talk->setMsgFunc(1, [this] { liftWithArrow(m_hooks.functionButton, 270, 40); });
    } else if (section == SectionDetail2) {
        // Message number and the button it is about: message 3 lifts the battle button, for
        // example. Support is absent, as its step is already over.
        const std::pair<std::uint16_t, std::uint8_t> points[] = {
            { 1, GuildEntryFunction::Quest },
            { 3, GuildEntryFunction::Battle },
            { 6, GuildEntryFunction::Trade },
            { 8, GuildEntryFunction::Equipment },
        };
        for (const auto& [message, kind] : points) {
            // kind is captured by an initialiser because a structured binding cannot be captured
            // directly before C++20.
            talk->setMsgFunc(message, [this, kind = kind] {
                // Ends the previous button's lift first, so that only the one being talked about
                // stands out.
                if (m_overlay)
                    m_overlay->endFloatNodeAll();
                liftWithArrow(m_hooks.functionItem ? m_hooks.functionItem(kind) : nullptr, 0, 40);
            });
        }
    }
}

void GuildEntryTour::skip()
{
    m_section = SectionEnd;
    playSection();
}

void GuildEntryTour::sectionFunction() { liftWithFinger(m_hooks.functionButton, 225, 10); }

void GuildEntryTour::functionOpened()
{
    // The button can also be tapped in other sections; those taps must not move the tour.
    if (m_section != SectionFunction)
        return;
    putBack();
    m_section = SectionSupport;
    playSection();
}

void GuildEntryTour::sectionSupport()
{
    // Without the button the step stops here and the section stays at SectionSupport.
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
    liftWithFinger(support, 225, 10);
}

void GuildEntryTour::sectionEnd()
{
    m_section = SectionEnd;
    if (m_hooks.closeMenus)
        m_hooks.closeMenus();
    putBack();
    // The overlay stays up until the report calls back, so the screen remains covered while it is
    // under way.
    report([this] {
        removeOverlay();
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
    if (!initOn(screen, "GuildSupportTour", GuildEntryTour::tourId(), [] { GuildReturn::toLobby(); }))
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
    openTalk(3, [this] { skip(); }, [this] {
        m_section = SectionReturn;
        playSection();
    });
}

void GuildSupportTour::sectionReturn()
{
    engine::Node* back = m_hooks.backButton ? m_hooks.backButton() : nullptr;
    // Set before the lift and regardless of whether a back button was found, so a missing one does
    // not block the return. A skip never sets it; the way out is then the reported hook.
    m_returnAllowed = true;
    liftWithFinger(back, 225, 15);
}

void GuildSupportTour::sectionSkip()
{
    report([this] {
        if (m_hooks.reported)
            m_hooks.reported();
    });
}
