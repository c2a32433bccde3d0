/*
 * Drives the guided visit as two small state machines, one for each screen, tied to the same
 * progress id. A section number says where a tour stands: playSection acts on it, and the end of a
 * talk moves the number and plays again. The home's tour halts at the scout button, as only the
 * player's tap leads on, and a tour made with the resume flag starts past that point. Either skip
 * jumps to the section that reports. The parts to point at come from hooks given by the screen.
 */
#include "partner/screens/PartnerEntryTour.h"

#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "avatar/NpcMessageWindow.h"
#include "data/Define.h"
#include "ui/BubbleNodeLayer.h"

#include <utility>

using Activity = PartnerEntryScene::Activity;

std::uint64_t PartnerEntryTour::tourId()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_PARTNER_ENTRY7);
}

bool PartnerEntryTour::isDone() { return isTaken(tourId()); }

PartnerEntryTour* PartnerEntryTour::addTo(engine::Node* screen, bool resume, Hooks hooks)
{
    if (!screen || isDone())
        return nullptr;
    auto* tour = new PartnerEntryTour();
    return engine::autoreleaseIfInitialised(tour, tour->init(screen, resume, std::move(hooks)));
}

bool PartnerEntryTour::init(engine::Node* screen, bool resume, Hooks hooks)
{
    if (!initOn(screen, "PartnerEntryTour", tourId(), [] { PartnerFrame::backToLobby(); }))
        return false;
    m_hooks = std::move(hooks);
    // The tour that comes back is a new object and remembers no section, so the flag alone carries
    // the progress over.
    m_section = resume ? SectionDetail2 : SectionDetail;
    return true;
}

void PartnerEntryTour::playSection()
{
    switch (m_section) {
    case SectionDetail: sectionTalk(1, SectionScout); break;
    case SectionScout: sectionScout(); break;
    case SectionDetail2: sectionTalk(6, SectionEnd); break;
    case SectionEnd: sectionEnd(); break;
    default: break;
    }
}

void PartnerEntryTour::sectionTalk(std::uint32_t textId, std::int32_t next)
{
    const std::int32_t section = m_section;
    // The section must move before playSection runs, or the same talk would open again.
    NpcMessageWindow* talk = openTalk(textId, [this] { skip(); }, [this, next] {
        m_section = next;
        playSection();
    });
    if (!talk)
        return;
    // Each pointed button in turn, the one before put back.
    const auto point = [this, talk](std::uint32_t message, int tag) {
        // Only the tag is captured; the button is looked up when its message comes, not when the
        // talk opens.
        talk->setMsgFunc(message, [this, tag] {
            if (m_overlay)
                m_overlay->endFloatNodeAll();
            liftWithArrow(activity(tag), 180, 40);
        });
    };
    if (section == SectionDetail) {
        point(2, Activity::Scout);
    } else {
        // The message numbers are tied to text 6: a line added or moved there needs these four
        // changed too.
        point(1, Activity::Quest);
        point(3, Activity::Battle);
        point(6, Activity::Trade);
        point(10, Activity::Warehouse);
    }
}

void PartnerEntryTour::skip()
{
    m_section = SectionEnd;
    playSection();
}

// The scout button's own tap leads on: the scout screen's tour comes back
// with the resume flag.
void PartnerEntryTour::sectionScout() { liftWithFinger(activity(Activity::Scout), 225, 10); }

void PartnerEntryTour::sectionEnd()
{
    m_section = SectionEnd;
    putBack();
    // The overlay stays until the report is taken, and the hook runs last, when the screen is
    // clear of it.
    report([this] {
        removeOverlay();
        if (m_hooks.reported)
            m_hooks.reported();
    });
}

PartnerScoutTour* PartnerScoutTour::addTo(engine::Node* screen, Hooks hooks)
{
    if (!screen || PartnerEntryTour::isDone())
        return nullptr;
    auto* tour = new PartnerScoutTour();
    return engine::autoreleaseIfInitialised(tour, tour->init(screen, std::move(hooks)));
}

bool PartnerScoutTour::init(engine::Node* screen, Hooks hooks)
{
    // With the home's id, one stored bit keeps both tours from being added again.
    if (!initOn(screen, "PartnerScoutTour", PartnerEntryTour::tourId(), [] { PartnerFrame::backToLobby(); }))
        return false;
    m_hooks = std::move(hooks);
    return true;
}

void PartnerScoutTour::playSection()
{
    switch (m_section) {
    case SectionDetail:
    case SectionDetail2:
    case SectionDetail3:
    case SectionDetail4: sectionTalk(); break;
    // The normal way out reports nothing here; the resumed half on the home does so at its end.
    case SectionReturn: sectionReturn(); break;
    case SectionSkip:
        report([this] {
            if (m_hooks.reported)
                m_hooks.reported();
        });
        break;
    default: break;
    }
}

void PartnerScoutTour::skip()
{
    m_section = SectionSkip;
    playSection();
}

void PartnerScoutTour::sectionTalk()
{
    // A section's text page, the message that points, where the arrow
    // stands, and whether the part is lit in the dimming or lifted above it.
    struct Page {
        std::uint32_t text;
        std::uint32_t message;
        const std::function<engine::Node*()>* node;
        float angle;
        float distance;
        bool lit;
    };
    // Indexed by the section, so the rows must keep the order of the enum's values 0 to 3. Section
    // 2 opens text 4 and, at message 1, lights the adviser's band with the arrow at angle 180 and
    // distance 50.
    const Page pages[] { { 2, 4, &m_hooks.guardians, 180, 110, true }, { 3, 1, &m_hooks.placement, 0, 40, false },
        { 4, 1, &m_hooks.adviser, 180, 50, true }, { 5, 1, &m_hooks.panel, 0, 50, false } };
    // Copied because the message callback outlives this local table; the node pointer inside leads
    // to a member of m_hooks, which lives as long as the tour.
    const Page page = pages[m_section];
    NpcMessageWindow* talk = openTalk(page.text, [this] { skip(); }, [this] {
        // After the last page this goes from 3 to 4, the return section.
        ++m_section;
        playSection();
    });
    if (!talk)
        return;
    talk->setMsgFunc(page.message, [this, page] {
        const std::function<engine::Node*()>& node = *page.node;
        engine::Node* part = node ? node() : nullptr;
        if (page.lit)
            lightWithArrow(part, page.angle, page.distance);
        else
            liftWithArrow(part, page.angle, page.distance);
    });
}

void PartnerScoutTour::sectionReturn()
{
    // Allowed before the button is lifted, so the first tap on it already counts.
    m_returnAllowed = true;
    liftWithFinger(m_hooks.backButton ? m_hooks.backButton() : nullptr, 225, 15);
}
