#pragma once

// The chat stamp records: a preset (id and sort order), an owned stamp
// (adds its picture's pack id and kind) and a favourite (adds its page and
// slot). Each keeps the row or server entry it was read from as its record;
// a missing key reads 0.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Sprite;
}

class ChatStampPreset : public engine::Ref {
public:
    static ChatStampPreset* create(const VariantMap& row);

    virtual bool init();
    virtual bool init(const VariantMap& row);
    virtual const VariantMap& getRecord() const { return m_record; }
    virtual std::uint32_t getChatStampId() const { return m_chatStampId; }
    virtual std::uint32_t getSortId() const { return m_sortId; }

protected:
    ChatStampPreset() = default;

    VariantMap m_record;
    std::uint32_t m_chatStampId { 0 };
    std::uint32_t m_sortId { 0 };
};

class ChatStamp : public ChatStampPreset {
public:
    static ChatStamp* create(const VariantMap& row);
    // The picture of the image id: a sprite of its frame when the pack is
    // present, else a transparent 67 x 67 place holder that fetches the pack
    // and takes the picture when it arrives. Never null.
    static engine::Sprite* getStampImg(std::uint32_t imgId);

    using ChatStampPreset::init;
    bool init(const VariantMap& row) override;
    virtual std::uint32_t getImgId() const { return m_imgId; }
    virtual std::uint8_t getKind() const { return m_kind; }

protected:
    ChatStamp() = default;

    std::uint32_t m_imgId { 0 };
    std::uint8_t m_kind { 0 };
};

class ChatStampFavorite final : public ChatStamp {
public:
    static ChatStampFavorite* create(const VariantMap& row);
    // From a copy of the stamp's record: page and slot 0 until set.
    static ChatStampFavorite* create(ChatStamp* stamp);

    using ChatStamp::init;
    bool init(const VariantMap& row) override;
    bool init(ChatStamp* stamp);
    std::uint8_t getPage() const { return m_page; }
    std::uint8_t getSlot() const { return m_slot; }
    // Also written into the record, as decimal text.
    void setPage(std::uint8_t page);
    void setSlot(std::uint8_t slot);

private:
    ChatStampFavorite() = default;

    std::uint8_t m_page { 0 };
    std::uint8_t m_slot { 0 };
};
