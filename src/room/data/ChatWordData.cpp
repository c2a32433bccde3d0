/*
 * Stores the downloaded phrases as they come and turns them into an ordered id-to-text map only on
 * reading.
 */
#include "room/data/ChatWordData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

void ChatWordData::writeData(const VariantMap& words)
{
    FileAsync::getInstance()->writeValueMap(kFile, words, true);
}

std::map<std::uint8_t, std::string> ChatWordData::readData()
{
    std::map<std::uint8_t, std::string> words;
    for (const auto& [key, value] : FileAsync::getInstance()->readValueMap(kFile, true)) {
        // An entry that is no map would list an empty phrase 0.
        if (!value.isMap())
            continue;
        const VariantMap entry = value.getMap();
        // Ids are narrowed to eight bits, so 257 would land on phrase 1; a map without an id is
        // listed as phrase 0.
        words[static_cast<std::uint8_t>(ServerResponse::getIVal(entry, "chat_word_id", 0))]
            = ServerResponse::getString(entry, "word", "");
    }
    return words;
}
