/*
 * Sends a letter and handles each way the send can end. makePostData first notes the dates of
 * matching letters already in the stored history; a success writes the answer to the stores, and a
 * refusal leads to the editor or to a popup. checkSent finds out whether a letter arrived by
 * fetching the history again and comparing it with those dates. It therefore needs makePostData to
 * have run, and the title, item and addressee to be unchanged since.
 */
#include "letter/requests/LetterSendConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "data/UserData.h"
#include "letter/data/UserLetterSendHistory.h"
#include "letter/requests/LetterDownloadConnect.h"

#include "core/ConnectBaseEx.h"
#include "core/RapidJsonEx.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/TapjoyLib.h"
#include "ui/MyScene.h"
#include "ui/MyStatusInputErrorPopup.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <algorithm>

namespace {

// Created on first use, so an opener can be installed at any time; it is empty until then.
LetterSendConnect::EditorOpener& editorOpener()
{
    static LetterSendConnect::EditorOpener installed;
    return installed;
}

} // namespace

LetterSendConnect* LetterSendConnect::create()
{
    auto* request = new LetterSendConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterSendConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void LetterSendConnect::setEditorOpener(EditorOpener opener)
{
    editorOpener() = std::move(opener);
}

std::uint8_t LetterSendConnect::entryCodeForNgType(std::int32_t ngType)
{
    // The type is a set of bits, of which the low 8 are kept.
    const auto bits = static_cast<std::uint8_t>(ngType);
    const Define define = DefineUtil::getDefine();
    const bool title = (bits & define.DEF_LETTER_NG_TYPE_TITTLE) != 0;
    const bool content = (bits & define.DEF_LETTER_NG_TYPE_CONTENT) != 0;
    if (title && content)
        return kEntryBothRefused;
    // A type with neither bit set, such as the 0 of an answer without "ng_type", counts as a
    // refused title.
    return content ? kEntryContentRefused : kEntryTitleRefused;
}

VariantMap LetterSendConnect::makePostData()
{
    // Taken before the letter goes out; once the new letter is in the stored history, checkSent
    // could no longer tell it from the old ones.
    m_sentBefore = sentDates();
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["item_id"] = std::to_string(m_itemId);
    params["title"] = RapidJsonEx::escapeJsonString(m_title);
    params["content"] = RapidJsonEx::escapeJsonString(m_content);
    params["recieve_own_id"] = std::to_string(m_recieveOwnId);
    params["recieve_avatar_id"] = std::to_string(m_recieveAvatarId);
    // This copy marks its line breaks as "{br}", put in before the escaping for the same reason as
    // in the phrase text; the content above goes out with its own breaks.
    params["check_content"] = RapidJsonEx::escapeJsonString(Str::strReplace(m_checkContent, "\n", "{br}"));
    return params;
}

void LetterSendConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    TapjoyLib::letterSendCustomEvent();
}

void LetterSendConnect::onConnectErr(std::int16_t code)
{
    engine::Director* director = engine::Director::getInstance();
    const std::int32_t ngType = ServerResponse::getIVal(getAnswer(), "ng_type", 0);
    if (code == DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_NG_WORD) {
        const std::uint8_t entry = entryCodeForNgType(ngType);
        // The opener gets the letter data and the entry code, so the editor can tell which part
        // was refused. With no opener installed the lobby takes its place.
        engine::Scene* editor
            = editorOpener() ? editorOpener()(m_sendLetterData, entry) : SceneTable::create(SceneTable::Screen::Lobby);
        if (editor)
            director->replaceRootScene(editor);
        return;
    }
    // Codes that are no input error keep the common handling of the base class.
    if (!MyStatusInputErrorPopup::checkInputErrorCode(code)) {
        ConnectBase::onConnectErr(code);
        return;
    }
    removeWaitLayer();
    // The limits of the text the server refused: the message's when it names
    // the message alone, else the subject's.
    const Define define = DefineUtil::getDefine();
    const bool message = entryCodeForNgType(ngType) == kEntryContentRefused;
    const std::uint16_t min
        = message ? define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MIN : define.DEF_LETTER_TITLE_NAME_LENGTH_MIN;
    const std::uint16_t max
        = message ? define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX : define.DEF_LETTER_TITLE_NAME_LENGTH_MAX;
    const std::string title = ServerResponse::getString(getAnswer(), "error_title", std::string());
    if (MyScene* popup = MyStatusInputErrorPopup::scene(code, title, min, max))
        director->pushScene(popup);
}

// Reads the stored map anew on each call, so it sees what checkSent has just written. A letter
// matches by title, addressee and item together; matches with the same date count once.
std::set<std::string> LetterSendConnect::sentDates() const
{
    std::set<std::string> dates;
    for (const auto& [key, value] : UserLetterSendHistory::readData()) {
        const VariantMap* entry = value.getMapIf();
        if (entry && ServerResponse::getString(*entry, "title", std::string()) == m_title
            && static_cast<std::uint32_t>(ServerResponse::getIVal(*entry, "recieve_avatar_id", 0)) == m_recieveAvatarId
            && static_cast<std::uint32_t>(ServerResponse::getIVal(*entry, "item_id", 0)) == m_itemId)
            dates.insert(ServerResponse::getString(*entry, "make_date", std::string()));
    }
    return dates;
}

// Calls done with true when the letter is found and false when it is not, or when no request could
// be created. If the history fetch is given up, done is not called and the cancel action runs
// instead.
void LetterSendConnect::checkSent(std::function<void(bool sent)> done)
{
    ConnectBaseEx* history = ConnectBaseEx::create();
    if (!history) {
        done(false);
        return;
    }
    addChild(history);
    history->setEndRemoveFlg(true);
    history->setUrl(kHistoryPath);
    // Stores the fetched history, which the comparison below reads back from the store rather than
    // from the answer.
    history->setOnSuccessFinishedUpdate([](VariantMap& answer) {
        AnswerFieldRegistry::write(kHistoryFields, answer, { UserData::getInstance()->getAvatarId() });
    });
    // Given up, whether the letter arrived stays unknown: the send ends as
    // given up.
    history->setOnErr(cancelAction());
    // The check is this request's child: its callbacks run only while it lives.
    LetterSendConnect* self = this;
    history->setOnFinishedUpdate([self, done] {
        const std::set<std::string> now = self->sentDates();
        // Looks for a date that was not there before: with 10:00 before and 10:00 and 10:05 now,
        // 10:05 proves the arrival. Comparing dates rather than counts still works when an old
        // letter has dropped out of the history.
        const bool arrived = std::any_of(
            now.begin(), now.end(), [&](const std::string& date) { return self->m_sentBefore.count(date) == 0; });
        if (!arrived) {
            done(false);
            return;
        }
        // The send's answer carried the sheets it spent.
        LetterDownloadConnect* items = LetterDownloadConnect::create();
        // From here on the letter is known to have arrived, so done gets true even when the item
        // download cannot be created or fails.
        if (!items) {
            done(true);
            return;
        }
        self->addChild(items);
        items->setEndRemoveFlg(true);
        items->setOnFinishedUpdate([done] { done(true); });
        items->setOnErr([done] { done(true); });
        items->connect();
    });
    history->connect();
}

// Records the same event as onConnectSuccess, for a letter whose arrival was learned from the
// history and not from the send's own answer.
void LetterSendConnect::onSentFound()
{
    TapjoyLib::letterSendCustomEvent();
}
