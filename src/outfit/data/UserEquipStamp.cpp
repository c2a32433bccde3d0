/*
 * Keeps the equipment uids placed on the cards and answers from them where a uid sits, whether a
 * line is full and what a card holds. A single instance, built at the first getInstance(), carries
 * the state; setAllData() rebuilds it and the const queries read it until the next write.
 */
#include "outfit/data/UserEquipStamp.h"

#include "outfit/data/EquipStampData.h"

#include "core/ServerResponse.h"

#include <optional>
#include <string>

namespace {

std::unique_ptr<UserEquipStamp>& instance()
{
    static std::unique_ptr<UserEquipStamp> s_instance;
    return s_instance;
}

constexpr std::size_t kCellsPerLine = 5;
// Lists longer than this are not searched.
constexpr std::size_t kSearchLimit = 255;

// Ids of 2^31 and above come as doubles and keep their 32 bits; a negative
// integer is no uid.
std::uint32_t readUid(const VariantMap& row, const std::string& key)
{
    const auto found = row.find(key);
    if (found == row.end() || (found->second.isInt() && found->second.getInt() < 0))
        return 0;
    if (found->second.isDouble() && found->second.getDouble() < 0)
        return 0;
    const std::int32_t value = ServerResponse::getIVal(found->second, 0);
    // A string that converts to a negative number reads 0, whereas a double's top bit is kept as
    // part of the uid.
    if (found->second.isString() && value < 0)
        return 0;
    // The cast gives back the unsigned value: -2147483648 becomes 2147483648.
    return static_cast<std::uint32_t>(value);
}

} // namespace

UserEquipStamp* UserEquipStamp::getInstance()
{
    if (!instance())
        instance().reset(new UserEquipStamp());
    return instance().get();
}

void UserEquipStamp::delInstance()
{
    instance().reset();
}

void UserEquipStamp::setAllData(const VariantMap& map)
{
    m_cards.clear();
    EquipStampData::forEachCardLine(map, [this](std::uint8_t card, std::uint8_t line, const VariantMap& row) {
        // operator[] creates the line even when all its uids read 0, so an unlocked but empty line
        // still counts as held.
        std::vector<std::uint32_t>& cells = m_cards[card][line];
        for (std::size_t cell = 1; cell <= kCellsPerLine; ++cell)
            cells.push_back(readUid(row, "slot_u_id_" + std::to_string(cell)));
    });
}

std::uint8_t UserEquipStamp::getStampInstallationSearch(std::uint32_t uid) const
{
    for (const auto& [card, lines] : m_cards) {
        for (const auto& [line, cells] : lines) {
            for (std::size_t i = 0; i < cells.size() && i < kSearchLimit; ++i) {
                if (cells[i] == uid)
                    return static_cast<std::uint8_t>((line - 1) * kCellsPerLine + i + 1);
            }
        }
    }
    return 0;
}

bool UserEquipStamp::getStampCompleteFlg(std::uint8_t cardId, std::uint8_t line) const
{
    const auto card = m_cards.find(cardId);
    if (card == m_cards.end() || card->second.size() < line)
        return false;
    const auto cells = card->second.find(line);
    if (cells == card->second.end() || cells->second.size() < kCellsPerLine)
        return false;
    for (std::size_t i = 0; i < kCellsPerLine; ++i) {
        if (cells->second[i] == 0)
            return false;
    }
    return true;
}

UserEquipStamp::Lines UserEquipStamp::getStampSlotData(std::uint8_t cardId) const
{
    const auto card = m_cards.find(cardId);
    return card == m_cards.end() ? Lines {} : card->second;
}
