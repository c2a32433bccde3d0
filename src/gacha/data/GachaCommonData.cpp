/*
 * Reads the four caution maps from the stored file or a given map into a node, and looks texts up
 * by gacha kind. Storing is separate: writeFile changes the file, not records already created.
 */
#include "gacha/data/GachaCommonData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <cstdlib>

namespace {

// A key that is no number counts as kind 0.
GachaCommonData::TextMap readTexts(const VariantMap& map, const char* key)
{
    GachaCommonData::TextMap texts;
    // Keys are compared as numbers, so "2" and "02" share one entry and the one read later wins.
    for (const auto& [kind, text] : ServerResponse::getMap(map, key))
        texts[static_cast<std::uint8_t>(std::atoi(kind.c_str()))] = ServerResponse::getString(text, "");
    return texts;
}

} // namespace

GachaCommonData* GachaCommonData::createWithFile()
{
    return create(FileAsync::getInstance()->readValueMap(kFileName, true));
}

GachaCommonData* GachaCommonData::create(const VariantMap& map)
{
    auto* record = new GachaCommonData();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

void GachaCommonData::writeFile(const VariantMap& map)
{
    if (!map.contains("chk_ok"))
        FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

bool GachaCommonData::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_cautionTitle = readTexts(map, "caution_title");
    m_cautionMsg = readTexts(map, "caution_msg");
    m_contentCautionMsg = readTexts(map, "content_caution_msg");
    m_contentCautionTitle = readTexts(map, "content_caution_title");
    return true;
}

std::string GachaCommonData::textOf(const TextMap& texts, std::uint8_t kind)
{
    // With texts for kinds 0 and 2, kind 2 gets its own and kind 3 gets that of 0. With no entry 0
    // either, the result is empty.
    if (const auto found = texts.find(kind); found != texts.end())
        return found->second;
    if (const auto fallback = texts.find(0); fallback != texts.end())
        return fallback->second;
    return {};
}
