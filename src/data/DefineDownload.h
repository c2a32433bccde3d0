#pragma once

// The constant download ("define/download.php") as a mix-in of a screen: the
// caller names the constant records it wants, and the outcome arrives through
// onFinishedDefine or onErrorDefine. Every answer also brings the server time
// and the first forced-download version.
//
// An answer is applied whole or not at all. It is refused (onErrorDefine with
// -1, no record, clock or version touched) when it is empty, carries no
// "define" map, holds an entry of a known kind that is no key map (it would
// wipe that record), or, once the result-code record is known, carries a code
// other than success (an error or maintenance answer). "server_time" sets the
// clock only when it is a time after 1970; "compel_dl_ver_init" is stored
// only when it fits a 16-bit version.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Connect;

class DefineDownload {
public:
    enum DefineKind : std::uint8_t { None = 0, General = 1, Path = 2, Battle = 3, Code = 4 };

    static constexpr const char* kPath = "define/download.php";
    static constexpr std::int16_t kCodeFailed = -1;

    DefineDownload() = default;
    DefineDownload(const DefineDownload&) = delete;
    DefineDownload& operator=(const DefineDownload&) = delete;
    virtual ~DefineDownload();

    virtual void onErrorDefine(std::int16_t& code) = 0;
    virtual void onFinishedDefine() = 0;

    void startDefineDownload(const std::vector<DefineKind>& kinds);
    void startDefineDownload(DefineKind kind);
    // The common fields and "kind", the kinds' texts in order (kinds without
    // text left out).
    static VariantMap makePostData(const std::vector<DefineKind>& kinds);
    void callbackDefineDownload(Connect* connect);
    // Whether the answer would be applied.
    static bool checkReturnData(const VariantMap& answer);
    // Applies the answer; false, with nothing applied, when it is refused.
    static bool parseReturnData(const VariantMap& answer);

    static DefineKind getDefineKind(const std::string& text);
    // "" for codes without text.
    static std::string getDefineStr(DefineKind kind);

private:
    void fail();

    // Read by the request's completion: a screen gone before its answer
    // gets no hook.
    std::shared_ptr<DefineDownload*> m_self { std::make_shared<DefineDownload*>(this) };
};
