#pragma once

// Sends a letter ("letter/letter_send.php"): the stationery item, the
// subject and the stored script (both JSON-escaped), the addressee's player
// and avatar ids, and the word-check text (line breaks as "{br}",
// JSON-escaped). On success the answer's kUserItem and
// "user_letter_send_history" replace the owned items and the sent history,
// then the sent letter's analytics event goes.
//
// Refusals: one for its words comes back to the letter editor with the copy
// of the letter and the entry code of what was refused (9 subject and
// message, 8 message, else 7), as the only screen; another input error
// shows its notice with the limits of the refused text (the message's when
// "ng_type" names only the message, else the subject's); anything else the
// communication-error popup with its retry.
//
// The send carries no request id, so after a lost answer the reconnect
// popup's yes first reads the sent history again (the user download's):
// an entry of this letter (subject, addressee, stationery) of a date that no
// such entry had before the send means the letter arrived, and the send ends
// as sent, with the owned items read again (the letter download's); else it
// is sent again.
//
// Threads: main thread only.

#include "letter/data/LetterAnswerFields.h"
#include "letter/data/LetterData.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace engine {
class Scene;
}

class LetterSendConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "letter/letter_send.php";
    // The owned items are the player's across features: only an answer that
    // carries them replaces them. The letters sent are the whole list.
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AnswerFieldRegistry::kUserItem,
        AnswerFieldRegistry::Field(LetterAnswerFields::kSendHistory).orEmpty() };
    // The history check's: an answer without the list keeps it.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kHistoryFields { LetterAnswerFields::kSendHistory };
    // The editor's entry codes of a refused letter.
    static constexpr std::uint8_t kEntryTitleRefused = 7;
    static constexpr std::uint8_t kEntryContentRefused = 8;
    static constexpr std::uint8_t kEntryBothRefused = 9;
    using EditorOpener = std::function<engine::Scene*(const SendLetterData& letter, std::uint8_t entryCode)>;

    static LetterSendConnect* create();
    bool init() override;

    // The letter editor, installed by the letter screens; without one a
    // refusal returns to the lobby.
    static void setEditorOpener(EditorOpener opener);
    // The editor's entry code for a refusal's "ng_type" (its low 8 bits).
    static std::uint8_t entryCodeForNgType(std::int32_t ngType);

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    std::uint32_t getItemId() const { return m_itemId; }
    void setItemId(std::uint32_t itemId) { m_itemId = itemId; }
    const std::string& getTitle() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    const std::string& getContent() const { return m_content; }
    void setContent(const std::string& content) { m_content = content; }
    std::uint32_t getRecieveOwnId() const { return m_recieveOwnId; }
    void setRecieveOwnId(std::uint32_t ownId) { m_recieveOwnId = ownId; }
    std::uint32_t getRecieveAvatarId() const { return m_recieveAvatarId; }
    void setRecieveAvatarId(std::uint32_t avatarId) { m_recieveAvatarId = avatarId; }
    const std::string& getCheckContent() const { return m_checkContent; }
    void setCheckContent(const std::string& checkContent) { m_checkContent = checkContent; }
    const SendLetterData& getSendLetterData() const { return m_sendLetterData; }
    void setSendLetterData(const SendLetterData& letter) { m_sendLetterData = letter; }

    static constexpr const char* kHistoryPath = "login/download_user.php";

protected:
    const char* getDumpKind() const override { return "LetterSendConnect"; }

    bool checksBeforeResend() const override { return true; }
    void checkSent(std::function<void(bool sent)> done) override;
    void onSentFound() override;

private:
    LetterSendConnect() = default;

    std::uint32_t m_itemId { 0 };
    std::string m_title;
    std::string m_content;
    std::uint32_t m_recieveOwnId { 0 };
    std::uint32_t m_recieveAvatarId { 0 };
    std::string m_checkContent;
    // Kept for the way back to the editor after a refusal.
    SendLetterData m_sendLetterData;
    // The dates of this letter's entries in the sent history before the send.
    std::set<std::string> m_sentBefore;

    std::set<std::string> sentDates() const;
};
