#pragma once

// The avatar voices the server defines per sex (the profile's voice list
// answer, "voice_list"): one record per voice, and the singleton list that
// the voice choices build their rows from and find a voice's sound files in.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AvatarVoice final : public engine::Node {
public:
    // Missing numbers read 0, a missing name "".
    static AvatarVoice* create(const VariantMap& map);

    std::uint32_t getVoiceId() const { return m_voiceId; }
    std::uint32_t getVoiceFileId() const { return m_voiceFileId; }
    const std::string& getVoiceName() const { return m_name; }
    std::uint8_t getSexId() const { return m_sexId; }

private:
    AvatarVoice() = default;
    using engine::Node::init;
    bool init(const VariantMap& map);
    const char* getDumpKind() const override { return "AvatarVoice"; }

    std::uint32_t m_voiceId { 0 };
    std::uint32_t m_voiceFileId { 0 };
    std::string m_name;
    std::uint8_t m_sexId { 0 };
};

class AvatarVoiceList final {
public:
    using Voices = std::map<std::uint32_t, engine::RefPtr<AvatarVoice>>;
    using BySex = std::map<std::uint8_t, Voices>;

    static AvatarVoiceList* getInstance();
    static void delInstance();

    // Files every voice map of the list's values under its sex and id; a
    // voice named again replaces its record, the others stay.
    void setList(const VariantMap& list);
    bool isExistsList() const;
    BySex getList() const { return m_voices; }
    // Exactly the sexes 1 and 2, each with those of the ids it holds.
    BySex getList(const std::vector<std::uint32_t>& voiceIds) const;
    // The file id of the first voice with that id (sexes, then ids, in
    // ascending order); 0 when none has it.
    std::uint32_t getVoiceFileId(std::uint32_t voiceId) const;

private:
    AvatarVoiceList() = default;

    BySex m_voices;
};
