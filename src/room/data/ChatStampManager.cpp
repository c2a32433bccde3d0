/*
 * Keeps the owned stamps and favourites in memory as an image of their database tables, and offers
 * an editor that works on its own copy of the favourites. Server entries go into a table through
 * writeRows(), and the recreate methods then rebuild the maps from that table, so memory changes
 * only after a successful write. Presets stay in their table until an editor reads them, and the
 * update dates have a table of their own. The editor never writes the database; getUpdateData()
 * describes how its copy differs from the starting state.
 */
#include "room/data/ChatStampManager.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"

#include <algorithm>
#include <cstddef>

namespace {

ChatStampManager*& instance()
{
    static ChatStampManager* s_instance = nullptr;
    return s_instance;
}

// Null both without a database and with a disabled one, so callers need a single test.
Database* openDatabase()
{
    Database* database = Database::getInstance();
    return database && database->isEnabled() ? database : nullptr;
}

// A closed database and a missing table both read as no rows, which lets the managers start empty
// before the first download.
Database::Rows readTable(const char* table)
{
    Database* database = openDatabase();
    if (!database || !database->isExistsTable(table))
        return {};
    return database->selectQuery(std::string("select * from ") + table);
}

std::int64_t readNumber(const VariantMap& entry, const char* key)
{
    // The step through the unsigned type keeps large ids positive: -1 from getIVal() becomes
    // 4294967295 in the wider result.
    return static_cast<std::uint32_t>(ServerResponse::getIVal(entry, key, 0));
}

// One insert-or-replace of every entry with a stamp id, after a delete of the
// whole table when asked, in one transaction. False when nothing could be
// written; true with nothing to write.
bool writeRows(const char* table, const std::vector<const char*>& columns, const VariantMap& entries, bool deleteFirst)
{
    Database* database = openDatabase();
    if (!database)
        return false;
    std::vector<Database::BoundStatement> statements;
    // The delete is queued even if no row follows, so an empty map empties the table.
    if (deleteFirst)
        statements.push_back({ std::string("delete from ") + table, {} });
    // The two preset columns give "(?,?)" as the group for one row and "chat_stamp_id,sort_id" as
    // the names.
    std::string placeholders = "(";
    std::string names;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        placeholders += i == 0 ? "?" : ",?";
        names += (i == 0 ? "" : ",") + std::string(columns[i]);
    }
    placeholders += ")";
    Database::BoundStatement insert { std::string("insert or replace into ") + table + " (" + names + ") values ", {} };
    std::size_t rowCount = 0;
    for (const auto& [key, value] : entries) {
        const VariantMap entry = ServerResponse::getMap(value);
        if (readNumber(entry, "chat_stamp_id") == 0)
            continue;
        // Each row adds one group, so two preset rows end in "(?,?),(?,?)". The comma depends on
        // the rows accepted so far, not on the position in the map, because skipped entries leave
        // no group.
        insert.sql += (rowCount++ == 0 ? "" : ",") + placeholders;
        // The parameters must follow the order of the column names, since the placeholders are
        // matched by position.
        for (const char* column : columns)
            insert.parameters.emplace_back(readNumber(entry, column));
    }
    if (rowCount > 0)
        statements.push_back(std::move(insert));
    if (statements.empty())
        return true;
    // Delete and insert go down in one call, so a failed insert does not leave the table emptied.
    return database->execQueries(statements);
}

// Each name serves twice, as the table's column and as the key read from the server entry.
const std::vector<const char*> kStampColumns { "chat_stamp_id", "img_id", "sort_id", "kind" };
const std::vector<const char*> kPresetColumns { "chat_stamp_id", "sort_id" };
const std::vector<const char*> kFavoriteColumns { "page", "slot", "chat_stamp_id", "img_id", "sort_id", "kind" };

ChatStampManager::SlotMap pageOf(const ChatStampManager::FavoriteMap& favorites, std::uint8_t page)
{
    const auto found = favorites.find(page);
    return found == favorites.end() ? ChatStampManager::SlotMap {} : found->second;
}

// The pointer is borrowed from the map and lives no longer than the map's reference, unless the
// caller takes its own.
ChatStampFavorite* slotOf(const ChatStampManager::FavoriteMap& favorites, std::uint8_t page, std::uint8_t slot)
{
    const auto found = favorites.find(page);
    if (found == favorites.end())
        return nullptr;
    const auto inPage = found->second.find(slot);
    return inPage == found->second.end() ? nullptr : inPage->second.get();
}

// The editor changes page and slot of its own favourites only: the manager's
// and the editor's starting copy stay as they were.
ChatStampManager::FavoriteMap deepCopy(const ChatStampManager::FavoriteMap& favorites)
{
    ChatStampManager::FavoriteMap copy;
    for (const auto& [page, slots] : favorites)
        for (const auto& [slot, favorite] : slots)
            copy[page][slot] = ChatStampFavorite::create(favorite->getRecord());
    return copy;
}

} // namespace

ChatStampManager* ChatStampManager::getInstance()
{
    if (!instance()) {
        instance() = new ChatStampManager();
        instance()->init();
    }
    return instance();
}

void ChatStampManager::delInstance()
{
    // Deleting null is harmless, so this may be called before the first use.
    delete instance();
    instance() = nullptr;
}

bool ChatStampManager::init()
{
    recreateUserChatStamp();
    recreateFavoriteStamp();
    return true;
}

void ChatStampManager::recreateUserChatStamp()
{
    // Both maps are rebuilt together because they refer to the same objects. This drops their
    // references to the former stamps, so bare pointers taken earlier should not be used after an
    // update.
    m_bySort.clear();
    m_byId.clear();
    for (const VariantMap& row : readTable("user_chat_stamp")) {
        ChatStamp* stamp = ChatStamp::create(row);
        // The stamp id in the key keeps stamps of equal sort id apart: sort 5 with ids 12 and 30
        // makes two entries.
        m_bySort[{ stamp->getSortId(), stamp->getChatStampId() }] = stamp;
        m_byId[stamp->getChatStampId()] = stamp;
    }
}

void ChatStampManager::recreateFavoriteStamp()
{
    m_favorites.clear();
    for (const VariantMap& row : readTable("user_favorite_chat_stamp")) {
        ChatStampFavorite* favorite = ChatStampFavorite::create(row);
        // A place holds one favourite; of two rows with the same page and slot, the later one read
        // stays.
        m_favorites[favorite->getPage()][favorite->getSlot()] = favorite;
    }
}

ChatStamp* ChatStampManager::getUserChatStampFromId(std::uint32_t id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second.get();
}

ChatStamp* ChatStampManager::getUserChatStampFromSort(std::size_t n) const
{
    // Counts from 0, so the size itself is already out of range.
    if (n >= m_bySort.size())
        return nullptr;
    return std::next(m_bySort.begin(), static_cast<std::ptrdiff_t>(n))->second.get();
}

ChatStampManager::SlotMap ChatStampManager::getFavoritePageStamps(std::uint8_t page) const
{
    return pageOf(m_favorites, page);
}

ChatStampFavorite* ChatStampManager::getFavoriteSlotStamp(std::uint8_t page, std::uint8_t slot) const
{
    return slotOf(m_favorites, page, slot);
}

std::vector<ChatStampFavorite*> ChatStampManager::getFavoriteStampVector() const
{
    std::vector<ChatStampFavorite*> all;
    for (const auto& [page, slots] : m_favorites)
        for (const auto& [slot, favorite] : slots)
            all.push_back(favorite.get());
    return all;
}

bool ChatStampManager::updateData(const VariantMap& stamps, bool incremental)
{
    if (!writeRows("user_chat_stamp", kStampColumns, stamps, !incremental))
        return false;
    // Rebuilt from the table and not from the argument, because an incremental update must also
    // show the rows that were there before. After a failed write the former stamps remain.
    recreateUserChatStamp();
    return true;
}

bool ChatStampManager::updatePresetData(const VariantMap& presets, bool incremental)
{
    // There is no copy in memory to renew. An editor reads this table when it is created, so one
    // that is already open keeps the presets it has.
    return writeRows("user_chat_stamp_preset", kPresetColumns, presets, !incremental);
}

bool ChatStampManager::updateFavoriteData(const VariantMap& favorites)
{
    // The favourites are always replaced whole; an empty map removes them all.
    if (!writeRows("user_favorite_chat_stamp", kFavoriteColumns, favorites, true))
        return false;
    recreateFavoriteStamp();
    return true;
}

VariantMap ChatStampManager::getManageData()
{
    // The keys are also the column names, which lets the loop below fill each value from the
    // column of its own key.
    VariantMap manage { { "preset_data_update", kInitialUpdateDate }, { "user_chat_stamp_update", kInitialUpdateDate } };
    // A missing table reads as its first row would: the login asks for the
    // dates on the main thread, and the answer's dates create it off it.
    Database* database = openDatabase();
    if (!database || !database->isExistsTable(kManageTable))
        return manage;
    const Database::Rows rows
        = database->selectQuery("select preset_data_update, user_chat_stamp_update from user_chat_stamp_manage limit 1");
    if (!rows.empty())
        for (auto& [key, value] : manage)
            value = ServerResponse::getString(rows.front(), key, kInitialUpdateDate);
    return manage;
}

bool ChatStampManager::setUserStampUpdateDate(const std::string& date)
{
    return setManageDate("user_chat_stamp_update", date);
}

bool ChatStampManager::setPresetStampUpdateDate(const std::string& date)
{
    return setManageDate("preset_data_update", date);
}

bool ChatStampManager::setManageDate(const char* column, const std::string& date)
{
    if (!createNoExistsManageData())
        return false;
    // The column name cannot be bound as a parameter, so it is joined into the text; it comes from
    // the literals in the two setters, while the date is bound. No condition is needed, as the
    // table is created with a single row. The database was found open by the call above.
    return openDatabase()->execQuery(std::string("update user_chat_stamp_manage set ") + column + " = ?", { Variant(date) });
}

// Answers whether the table is there to be updated, creating it at the first date that is stored.
bool ChatStampManager::createNoExistsManageData()
{
    Database* database = openDatabase();
    if (!database)
        return false;
    if (database->isExistsTable(kManageTable))
        return true;
    // One transaction: the table never exists without its row. The columns
    // are declared text: "string" would give them NUMERIC affinity, under
    // which SQLite keeps the fourteen zeros as the integer 0.
    return database->execQuery("create table if not exists user_chat_stamp_manage("
                               "preset_data_update text, user_chat_stamp_update text);"
                               "insert into user_chat_stamp_manage (preset_data_update, user_chat_stamp_update)"
                               " values ('00000000000000', '00000000000000');");
}

// ---- FavoriteEditManager ----

ChatStampManager::FavoriteEditManager* ChatStampManager::FavoriteEditManager::create()
{
    auto* editor = new FavoriteEditManager();
    return engine::autoreleaseIfInitialised(editor, editor->init());
}

bool ChatStampManager::FavoriteEditManager::init()
{
    // The starting state, used by getUpdateData() for comparison and by resetBefore() for going
    // back.
    m_before = ChatStampManager::getInstance()->getFavoriteStamp();
    m_now = deepCopy(m_before);
    m_presets.clear();
    for (const VariantMap& row : readTable("user_chat_stamp_preset")) {
        ChatStampPreset* preset = ChatStampPreset::create(row);
        m_presets[{ preset->getSortId(), preset->getChatStampId() }] = preset;
    }
    m_update = false;
    // The id list is derived from m_now, so it can only be built after the copy.
    updateInsertStamps();
    return true;
}

bool ChatStampManager::FavoriteEditManager::isSetStamp(std::uint8_t page, std::uint8_t slot) const
{
    return slotOf(m_now, page, slot) != nullptr;
}

ChatStampManager::SlotMap ChatStampManager::FavoriteEditManager::getNowPageStamps(std::uint8_t page) const
{
    return pageOf(m_now, page);
}

void ChatStampManager::FavoriteEditManager::addStamp(std::uint8_t page, std::uint8_t slot, ChatStamp* stamp)
{
    if (!stamp)
        return;
    m_update = true;
    // Looks the stamp up again by id, so the favourite is built from the owned stamp's record
    // whatever kind of object was passed. For an id the user does not own, this is null, no
    // favourite is made and the slot keeps its content.
    ChatStamp* owned = ChatStampManager::getInstance()->getUserChatStampFromId(stamp->getChatStampId());
    ChatStampFavorite* favorite = ChatStampFavorite::create(owned);
    if (!favorite)
        return;
    favorite->setPage(page);
    favorite->setSlot(slot);
    m_now[page][slot] = favorite;
    addInsertStamps(favorite->getChatStampId());
}

// Empties one slot. With dropId false the stamp's id stays in the list that isInsertStamp()
// searches.
void ChatStampManager::FavoriteEditManager::removeStamp(std::uint8_t page, std::uint8_t slot, bool dropId)
{
    m_update = true;
    const auto found = m_now.find(page);
    if (found == m_now.end())
        return;
    const auto inPage = found->second.find(slot);
    if (inPage == found->second.end())
        return;
    // Read before the erase, which may free the favourite.
    const std::uint32_t id = inPage->second->getChatStampId();
    found->second.erase(inPage);
    // A page without favourites is taken out as well, so m_now holds no empty page after a
    // removal.
    if (found->second.empty())
        m_now.erase(found);
    if (dropId)
        removeInsertStamps(id);
}

// Exchanges two occupied slots: with stamp 7 at page 2 slot 1 and stamp 9 at page 2 slot 4, stamp
// 9 ends in slot 1 and stamp 7 in slot 4. The set of ids stays the same, so the id list needs no
// change.
void ChatStampManager::FavoriteEditManager::replaceStamp(
    std::uint8_t fromPage, std::uint8_t fromSlot, std::uint8_t toPage, std::uint8_t toSlot)
{
    m_update = true;
    // These references keep both favourites alive: the first assignment into m_now drops the map's
    // hold on the other one before it is stored again.
    engine::RefPtr<ChatStampFavorite> from = slotOf(m_now, fromPage, fromSlot);
    engine::RefPtr<ChatStampFavorite> to = slotOf(m_now, toPage, toSlot);
    if (!from || !to)
        return;
    from->setPage(toPage);
    from->setSlot(toSlot);
    to->setPage(fromPage);
    to->setSlot(fromSlot);
    m_now[toPage][toSlot] = from;
    m_now[fromPage][fromSlot] = to;
}

void ChatStampManager::FavoriteEditManager::resetBefore()
{
    m_update = false;
    // Copied afresh, so that later edits again leave m_before untouched.
    m_now = deepCopy(m_before);
    updateInsertStamps();
}

// Clears every page, not just the first, and then fills page 1 from the presets in the order of
// their keys. The favourites of the other pages therefore appear as deletions in getUpdateData().
void ChatStampManager::FavoriteEditManager::resetPreset()
{
    m_now.clear();
    const std::uint8_t slotMax = DefineUtil::getDefine().DEF_CHAT_STAMP_SLOT_MAX;
    // Wider than the byte it is compared with, so it can pass a maximum of 255 and end the loop
    // instead of wrapping to 0.
    unsigned slot = 1;
    for (const auto& [key, preset] : m_presets) {
        if (slot > slotMax)
            break;
        addStamp(1, static_cast<std::uint8_t>(slot),
            ChatStampManager::getInstance()->getUserChatStampFromId(preset->getChatStampId()));
        // Advances for a preset the user does not own too, leaving its slot empty: with the second
        // of three missing, slots 1 and 3 are filled.
        ++slot;
    }
    // The additions only append ids, so the rebuild is needed to drop those of the cleared pages.
    updateInsertStamps();
}

bool ChatStampManager::FavoriteEditManager::isInsertStamp(std::uint32_t id) const
{
    return std::find(m_insertIds.begin(), m_insertIds.end(), id) != m_insertIds.end();
}

void ChatStampManager::FavoriteEditManager::addInsertStamps(std::uint32_t id)
{
    if (!isInsertStamp(id))
        m_insertIds.push_back(id);
}

void ChatStampManager::FavoriteEditManager::removeInsertStamps(std::uint32_t id)
{
    std::erase(m_insertIds, id);
}

// Collects the ids of all placed stamps, each once, however many slots hold it.
void ChatStampManager::FavoriteEditManager::updateInsertStamps()
{
    m_insertIds.clear();
    for (const auto& [page, slots] : m_now)
        for (const auto& [slot, favorite] : slots)
            m_insertIds.push_back(favorite->getChatStampId());
    std::sort(m_insertIds.begin(), m_insertIds.end());
    // std::unique removes only neighbouring repeats, hence the sort before it: 9, 4, 9 becomes 4,
    // 9, 9 and then 4, 9.
    m_insertIds.erase(std::unique(m_insertIds.begin(), m_insertIds.end()), m_insertIds.end());
}

// Compares slot by slot with the starting state and names pages, slots and stamps as decimal text.
// If a page had stamps 7, 8 and 5 in slots 1 to 3 and now has 9, nothing and 5, its updates are
// "1" to "9" and its deletions "2" to "8".
VariantMap ChatStampManager::FavoriteEditManager::getUpdateData() const
{
    const Define define = DefineUtil::getDefine();
    VariantMap updates;
    VariantMap deletes;
    // Page 1 holds the presets and is never sent.
    for (unsigned page = 2; page <= define.DEF_CHAT_STAMP_PAGE_MAX; ++page) {
        VariantMap pageUpdates;
        VariantMap pageDeletes;
        for (unsigned slot = 1; slot <= define.DEF_CHAT_STAMP_SLOT_MAX; ++slot) {
            const auto p = static_cast<std::uint8_t>(page);
            const auto s = static_cast<std::uint8_t>(slot);
            ChatStampFavorite* now = slotOf(m_now, p, s);
            ChatStampFavorite* before = slotOf(m_before, p, s);
            // A slot whose stamp was exchanged for another counts as an update alone; the former
            // stamp is not listed as deleted.
            if (now && (!before || before->getChatStampId() != now->getChatStampId()))
                pageUpdates[std::to_string(slot)] = std::to_string(now->getChatStampId());
            else if (before && !now)
                pageDeletes[std::to_string(slot)] = std::to_string(before->getChatStampId());
        }
        // Pages without changes are left out.
        if (!pageUpdates.empty())
            updates[std::to_string(page)] = std::move(pageUpdates);
        if (!pageDeletes.empty())
            deletes[std::to_string(page)] = std::move(pageDeletes);
    }
    // Both members are present even when nothing changed; they are then empty maps.
    return { { "update_favorite_data", std::move(updates) }, { "delete_favorite_data", std::move(deletes) } };
}
