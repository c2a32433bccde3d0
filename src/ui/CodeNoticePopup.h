#pragma once

// A feature's notice for the return codes the player can fix or must be
// told (a forbidden or missing word, a text of the wrong length, a record
// that does not exist), in place of the shared error popup with its retry;
// and the notice of a waiting period (WaitNoticePopup). The feature gives
// the codes, the messages and what closing takes; the notice closes once.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class ConnectBase;
class MyScene;

class CodeNoticePopup : public NoticePopup {
public:
    // Closes once: a second tap while the first one's scenes go does nothing.
    void callbackYes(engine::Ref* button) final;
    std::int16_t getCode() const { return m_code; }
    std::uint8_t getKind() const { return m_kind; }

    // A code of the record that reads 0 is not defined yet and matches no answer.
    static bool is(std::int16_t code, std::int16_t defined) { return defined != 0 && code == defined; }
    static bool isAny(std::int16_t code, std::initializer_list<std::int16_t> defined);
    // "不正な文字が使用されています" for a forbidden or unavailable word,
    // "該当のユーザーが\n見つかりませんでした" for a player that does not
    // exist; "" for any other code.
    static std::string getSharedMessage(std::int16_t code);
    // "<what>は<low>〜<high>文字で<gap>入力してください"
    static std::string lengthText(const char* what, int low, int high, const char* gap = "");

    // A failed request's error hook: for a code of Popup the request leaves
    // its parent (with its end-remove flag) and Popup::scene(code, kind) is
    // pushed; true then, and neither of the request's callbacks runs. False
    // for any other code, which takes the request base's own path.
    template <typename Popup> static bool takeRequestError(ConnectBase& request, std::int16_t code, std::uint8_t kind)
    {
        if (!Popup::isError(code))
            return false;
        takeRequest(request, [code, kind] { return Popup::scene(code, kind); });
        return true;
    }

protected:
    CodeNoticePopup() = default;
    bool initCode(std::int16_t code, std::uint8_t kind, const std::string& message, float textRise,
        float height = kHeight);
    // What the one close does.
    virtual void close() = 0;

private:
    std::int16_t m_code { 0 };
    std::uint8_t m_kind { 0 };
    bool m_closed { false };
};

class WaitNoticePopup : public NoticePopup {
public:
    // Pops the notice alone, once.
    void callbackYes(engine::Ref* button) final;

protected:
    WaitNoticePopup() = default;
    // Pushable, named name; the caller writes the message around the time left.
    static MyScene* sceneOf(WaitNoticePopup* popup, const std::string& message, float textRise, const char* name);

private:
    bool m_closed { false };
};
