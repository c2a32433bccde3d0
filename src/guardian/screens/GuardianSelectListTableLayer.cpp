/*
 * Keeps the player's choice of guardians in scrolling grids and redraws the thumbnails to show it.
 * A tap reaches touchItem, which changes the choice, tells the change listener and forwards the
 * tap to the index callback. The first grid maps uids to numbers that must run from 1 without
 * gaps; the others hold a single guardian or none. Reloading with revalidate first drops guardians
 * that are locked or gone. The evolution and feeding grids vary the single choice with their own
 * touch rule and thumbnails.
 */
#include "guardian/screens/GuardianSelectListTableLayer.h"

#include "guardian/data/GuardianCareOperation.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"

#include "core/ServerResponse.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace {

constexpr int kMarkTag = 0x5E1;
const engine::Size kMarkSize(60, 60);

} // namespace

// --- Several, numbered ---

GuardianSelectListTableLayer* GuardianSelectListTableLayer::create(
    UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile, std::int8_t maxSelect)
{
    auto* layer = new GuardianSelectListTableLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(manager, size, sortFile, maxSelect));
}

// The limit is set before the base init, so any cell built during it already sees the right one.
// With a limit of 0 there is never room and no guardian can be chosen.
bool GuardianSelectListTableLayer::init(
    UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile, std::int8_t maxSelect)
{
    m_maxSelect = maxSelect;
    m_selection.clear();
    return GuardianListTableLayer::init(manager, size, sortFile);
}

void GuardianSelectListTableLayer::addMark(engine::Node* thumb, std::int8_t number)
{
    engine::Node* mark = Layout::makeSelectSprite(number, kMarkSize);
    if (!mark)
        return;
    mark->setPosition(thumb->getContentSize().width / 2, thumb->getContentSize().height / 2 + 22);
    thumb->addChild(mark, 1, kMarkTag);
}

engine::ui::TableViewCell* GuardianSelectListTableLayer::tableCellAtIndex(engine::ui::TableView*, ssize_t row)
{
    engine::Node* content = nullptr;
    engine::ui::TableViewCell* cell = prepareCell(content);
    int column = 0;
    // Worked out once for the row. When the limit is reached the remaining thumbnails become
    // untouchable, while selected ones stay touchable so that they can be given up again. With a
    // limit of 10 and 10 chosen, only those 10 count as touchable.
    const bool room = static_cast<std::int32_t>(m_selection.size()) < m_maxSelect;
    for (std::size_t at = static_cast<std::size_t>(row) * kColumns; at < rowEnd(row); ++at) {
        UserGuardian* guardian = itemAt(at);
        if (!guardian)
            continue;
        const std::int8_t number = getSelectNumber(guardian->getUId());
        const bool touchable = number != 0 || (!guardian->getLockFlg() && room);
        engine::Node* thumb = guardian->createStatusThum(!touchable, false, 0);
        if (thumb && number != 0)
            addMark(thumb, number);
        placeThumb(cell, content, thumb, guardian, row, column, touchable, false);
        // Advances only for a guardian that was found, so a null item leaves no hole in the row.
        ++column;
    }
    return cell;
}

void GuardianSelectListTableLayer::touchItem(engine::Ref* ref)
{
    auto* index = dynamic_cast<GuardianListTableIndex*>(ref);
    if (isScroll() || !index || !index->guardian)
        return;
    const std::uint32_t uid = index->guardian->getUId();
    const auto found = m_selection.find(uid);
    if (found == m_selection.end()) {
        if (static_cast<std::int32_t>(m_selection.size()) < m_maxSelect) {
            const auto number = static_cast<std::int8_t>(m_selection.size() + 1);
            // The number is drawn straight onto the tapped thumbnail, which spares a reload while
            // there is still room. Taking the last place does need one, because the unselected
            // thumbnails then change too.
            if (index->thumbNode)
                addMark(index->thumbNode, number);
            m_selection[uid] = number;
            changed();
            if (static_cast<std::int32_t>(m_selection.size()) >= m_maxSelect)
                reload(false, true);
        }
    } else {
        // Closes the gap left behind: with 1, 2, 3 and 4 chosen and 2 given up, 3 becomes 2 and 4
        // becomes 3. The number is copied first because erase invalidates the iterator. The reload
        // then redraws the shifted numbers and, if the list was full, makes other thumbnails
        // touchable again.
        const std::int8_t removed = found->second;
        m_selection.erase(found);
        for (auto& [other, number] : m_selection) {
            if (number > removed)
                --number;
        }
        reload(false, true);
        changed();
    }
    forward(getSelectIndexCallBack(), index);
}

void GuardianSelectListTableLayer::reload(bool revalidate, bool keepOffset)
{
    if (revalidate && m_manager) {
        // Numbers of the dropped guardians, gathered before any renumbering so that each survivor
        // is shifted just once, by how many dropped numbers lay below its own. With 1 to 5 chosen
        // and 2 and 4 dropped, 3 becomes 2 and 5 becomes 3.
        std::vector<std::int8_t> dropped;
        for (auto it = m_selection.begin(); it != m_selection.end();) {
            const UserGuardian* guardian = m_manager->getData(it->first, false);
            if (!guardian || guardian->getLockFlg()) {
                dropped.push_back(it->second);
                it = m_selection.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [uid, number] : m_selection) {
            const auto below = std::count_if(dropped.begin(), dropped.end(), [&](std::int8_t d) { return d < number; });
            number = static_cast<std::int8_t>(number - below);
        }
        if (!dropped.empty())
            changed();
    }
    GuardianListTableLayer::reload(keepOffset);
}

std::vector<UserGuardian*> GuardianSelectListTableLayer::getSelect()
{
    std::vector<UserGuardian*> selected;
    if (!m_manager)
        return selected;
    m_manager->cacheClear();
    // The map is ordered by uid, so the pairs are put number first to sort by the order of
    // choosing. Choosing uid 90 and then uid 12 gives (1, 90) and (2, 12), and 90 is returned
    // first.
    std::vector<std::pair<std::int8_t, std::uint32_t>> order;
    for (const auto& [uid, number] : m_selection)
        order.emplace_back(number, uid);
    std::sort(order.begin(), order.end());
    for (const auto& [number, uid] : order) {
        if (UserGuardian* guardian = m_manager->getData(uid, true))
            selected.push_back(guardian);
    }
    return selected;
}

void GuardianSelectListTableLayer::resetSelect()
{
    m_selection.clear();
    reload(false, true);
    changed();
}

// 0 can stand for not selected because numbering starts at 1.
std::int8_t GuardianSelectListTableLayer::getSelectNumber(std::uint32_t uid) const
{
    const auto found = m_selection.find(uid);
    return found == m_selection.end() ? 0 : found->second;
}

void GuardianSelectListTableLayer::changed() const
{
    if (m_onChange)
        m_onChange();
}

// --- One, with a target mark ---

GuardianSelectOneListTableLayer* GuardianSelectOneListTableLayer::create(
    UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile)
{
    auto* layer = new GuardianSelectOneListTableLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(manager, size, sortFile));
}

engine::ui::TableViewCell* GuardianSelectOneListTableLayer::tableCellAtIndex(engine::ui::TableView*, ssize_t row)
{
    return fillRow(row, false, false);
}

// Compares uids, not pointers, since the held guardian can be a different object from the one now
// in the list under the same uid.
void GuardianSelectOneListTableLayer::markThumb(engine::Node* thumb, UserGuardian* guardian)
{
    if (!m_selected || m_selected->getUId() != guardian->getUId())
        return;
    engine::Scale9Sprite* mark = Layout::makeTarget(kMarkSize);
    mark->setName("target");
    mark->setPosition(
        thumb->getContentSize().width / 2, thumb->getContentSize().height - mark->getContentSize().height / 2 - 1);
    thumb->addChild(mark, 1, kMarkTag);
}

void GuardianSelectOneListTableLayer::touchItem(engine::Ref* ref)
{
    auto* index = dynamic_cast<GuardianListTableIndex*>(ref);
    if (isScroll() || !index || !index->guardian)
        return;
    // Tapping the chosen guardian again clears the choice; tapping another one replaces it.
    const bool same = m_selected && m_selected->getUId() == index->guardian->getUId();
    m_selected = same ? nullptr : index->guardian.get();
    reload(false, true);
    if (m_onChange)
        m_onChange();
    forward(getSelectIndexCallBack(), index);
}

void GuardianSelectOneListTableLayer::reload(bool revalidate, bool keepOffset)
{
    if (revalidate && m_selected && m_manager) {
        const UserGuardian* now = m_manager->getData(m_selected->getUId(), false);
        if (!now || now->getLockFlg()) {
            // resetSelect already reloads and calls the listener, hence the return. It goes
            // through reload with revalidate false, so it does not come back to this check.
            resetSelect();
            return;
        }
    }
    GuardianListTableLayer::reload(keepOffset);
}

// resetSelect and setSelectUid both end here, so the listener is called even when the choice stays
// the same.
void GuardianSelectOneListTableLayer::select(UserGuardian* guardian)
{
    m_selected = guardian;
    reload(false, true);
    if (m_onChange)
        m_onChange();
}

void GuardianSelectOneListTableLayer::resetSelect() { select(nullptr); }

// An unknown uid, or a grid without a manager, clears an earlier choice instead of leaving it.
void GuardianSelectOneListTableLayer::setSelectUid(std::uint32_t uid)
{
    UserGuardian* found = nullptr;
    if (m_manager) {
        const auto all = m_manager->getAllData();
        if (const auto it = all.find(uid); it != all.end())
            found = it->second;
    }
    select(found);
}

// --- The evolution candidates ---

GuardianEvolveListLayer* GuardianEvolveListLayer::create(
    UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile)
{
    auto* layer = new GuardianEvolveListLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(manager, size, sortFile));
}

void GuardianEvolveListLayer::setListVector()
{
    // Read with the list's ids: no record is built for a guardian left out.
    UserGuardianManager::Rows keys = m_manager
        ? m_manager->getKeysWithSettingFile(getSortFile(), "", "", "evoliution_material")
        : UserGuardianManager::Rows {};
    // A row whose evolution material parses to nothing is taken out. The column name must be
    // spelled the same way here and in the query above.
    std::erase_if(keys, [](const VariantMap& key) {
        return BaseGuardian::parseEvolutionMaterial(ServerResponse::getString(key, "evoliution_material", "")).empty();
    });
    setListKeys(keys);
}

bool GuardianEvolveListLayer::checkItemTouch(UserGuardian* guardian) { return !guardian->getEvolveLockFlg(); }

engine::Node* GuardianEvolveListLayer::makeThumTrue(UserGuardian* guardian)
{
    return guardian->createStatusThum(false, false, 4);
}

engine::Node* GuardianEvolveListLayer::makeThumFalse(UserGuardian* guardian)
{
    return guardian->createStatusThum(true, false, 4);
}

// --- The feeding candidates ---

GuardianFoodListLayer* GuardianFoodListLayer::create(
    UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile)
{
    auto* layer = new GuardianFoodListLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(manager, size, sortFile));
}

bool GuardianFoodListLayer::checkItemTouch(UserGuardian* guardian) { return !guardian->getFoodLockFlg(); }

// Both thumbnail versions go through withBonus, so a greyed guardian can show the bonus as well.
engine::Node* GuardianFoodListLayer::makeThumTrue(UserGuardian* guardian)
{
    return withBonus(guardian->createStatusThum(false, true, UserGuardian::Normal), guardian);
}

engine::Node* GuardianFoodListLayer::makeThumFalse(UserGuardian* guardian)
{
    return withBonus(guardian->createStatusThum(true, true, UserGuardian::Normal), guardian);
}

engine::Node* GuardianFoodListLayer::withBonus(engine::Node* thumb, const UserGuardian* guardian) const
{
    // The negative value must be ruled out before the cast: -1 would turn into 255 as an unsigned
    // byte and be compared like a real personality.
    if (!thumb || m_foodPersonality < 0
        || !GuardianCareOperation::isFoodMatch(static_cast<std::uint8_t>(m_foodPersonality), guardian->getPersonalityId()))
        return thumb;
    engine::Sprite* bonus = engine::Sprite::create(kBonusMark);
    if (!bonus)
        return thumb;
    bonus->setName("bonus");
    bonus->setPosition(thumb->getContentSize().width / 2, thumb->getContentSize().height / 2 + 22);
    // Fades out and in for 0.7 seconds each, a cycle of 1.4 seconds that repeats without end.
    bonus->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.7f, 0), engine::FadeTo::create(0.7f, 255))));
    // One level above the target mark, which is added at 1, so the bonus stays in front when both
    // are shown.
    thumb->addChild(bonus, 2);
    return thumb;
}
