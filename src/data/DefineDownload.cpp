/*
 * Posts the wanted kinds to the server and puts the answer into the constant records. The
 * completion reaches callbackDefineDownload, where parseReturnData has checkReturnData judge the
 * whole answer before it writes anything. The request then ends in one of three ways: the finished
 * hook, the error hook, or neither when a notice screen takes over. The static functions keep no
 * state of their own; they write to the record holders, the server clock and the forced-download
 * version, which other code reads too.
 */
#include "data/DefineDownload.h"

#include "core/Connect.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/CompelDLVesionData.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/DefineCode.h"
#include "data/DefinePath.h"
#include "data/UserData.h"

#include <cstdio>
#include <limits>

namespace {

void logRefused(const char* why)
{
    std::fprintf(stderr, "define download: answer refused: %s\n", why);
}

} // namespace

DefineDownload::~DefineDownload()
{
    *m_self = nullptr;
}

void DefineDownload::startDefineDownload(const std::vector<DefineKind>& kinds)
{
    UserData* user = UserData::getInstance();
    std::string userAgent = user->getUserAgent();
    if (userAgent.empty())
        userAgent = user->getUserAgentCreate();
    Connect* client = Connect::getInstance();
    client->init();
    if (client->getStatus() == Connect::ConnectStatus::Error) {
        // The error hook runs here, before this call returns, so a caller must have its own state
        // ready before it starts a download.
        fail();
        return;
    }
    // The completion holds only a weak reference, because the request can outlive this object: the
    // destructor nulls the pointer and releases it, and the lambda then finds nothing to call.
    std::weak_ptr<DefineDownload*> self = m_self;
    const bool sent = client->connectPost(user->getOwnId(), user->getAvatarId(), userAgent, kPath,
        makePostData(kinds), [self](Connect* answered) {
            const std::shared_ptr<DefineDownload*> alive = self.lock();
            if (alive && *alive)
                (*alive)->callbackDefineDownload(answered);
        });
    if (!sent)
        fail();
}

void DefineDownload::startDefineDownload(DefineKind kind)
{
    startDefineDownload(std::vector<DefineKind> { kind });
}

VariantMap DefineDownload::makePostData(const std::vector<DefineKind>& kinds)
{
    VariantMap params = ServerRequest::getRequestFlg(6);
    VariantVector texts;
    for (const DefineKind kind : kinds) {
        const std::string text = getDefineStr(kind);
        if (!text.empty())
            texts.emplace_back(text);
    }
    params["kind"] = Variant(std::move(texts));
    return params;
}

void DefineDownload::callbackDefineDownload(Connect* connect)
{
    const VariantMap answer = connect->getJsonValueMap();
    if (parseReturnData(answer)) {
        onFinishedDefine();
        return;
    }
    // A maintenance, version-up or ban answer gets its notice screen, as
    // every other request's does, and neither hook.
    const auto found = answer.find("code");
    if (found != answer.end()) {
        // Cut to 16 bits before the test: 40000 becomes -25536, which is not above 0 and so ends
        // in fail(), as does a code that cannot be read (-1).
        const auto code = static_cast<std::int16_t>(ServerResponse::getIVal(found->second, -1));
        if (code > 0 && ServerResponse::checkReturnCode(code) == 0)
            return;
    }
    fail();
}

bool DefineDownload::checkReturnData(const VariantMap& answer)
{
    if (answer.empty())
        return false;
    // The result-code record may arrive with this very answer; before it the
    // success code is not known and any code passes.
    const std::int32_t success = DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS;
    if (success != 0 && ServerResponse::getIVal(answer, "code", -1) != success) {
        logRefused("not a success code");
        return false;
    }
    const auto define = answer.find("define");
    if (define == answer.end() || !define->second.isMap()) {
        logRefused("no \"define\" map");
        return false;
    }
    // Entries of unknown kinds are passed over whatever they hold, so an extra kind does not get
    // the answer refused.
    for (const auto& [text, contents] : define->second.getMap()) {
        if (getDefineKind(text) != None && !contents.isMap()) {
            logRefused("a record that is no key map");
            return false;
        }
    }
    return true;
}

bool DefineDownload::parseReturnData(const VariantMap& answer)
{
    if (!checkReturnData(answer))
        return false;
    // The check above has proved that "define" exists and is a map, so neither find nor getMap
    // needs a test here.
    const VariantMap& records = answer.find("define")->second.getMap();
    for (const auto& [text, contents] : records) {
        const DefineKind kind = getDefineKind(text);
        if (kind == None)
            continue;
        const VariantMap& map = contents.getMap();
        switch (kind) {
        case General:
            DefineUtil::getInstance()->setDefineContents(map);
            break;
        case Path:
            DefinePathUtil::getInstance()->setDefineContents(map);
            break;
        case Battle:
            DefineBattleUtil::getInstance()->setDefineContents(map);
            break;
        case Code:
            // The check has already run against the earlier record, so a new success code counts
            // from the next answer on.
            DefineCodeUtil::getInstance()->setDefineContents(map);
            break;
        case None:
            break;
        }
    }
    // A missing or unreadable time would set the clock to 1970, a number
    // beyond 32 bits (read as the largest one) to 2038.
    const std::int32_t serverTime = ServerResponse::getIVal(answer, "server_time", 0);
    if (serverTime > 0 && serverTime < std::numeric_limits<std::int32_t>::max())
        ServerTime::getInstance()->setServerTime(serverTime);
    std::uint16_t version = 0;
    // The count test keeps a missing key from being offered as version 0.
    if (answer.count("compel_dl_ver_init") != 0
        && CompelDLVesionData::readVersion(ServerResponse::getIVal(answer, "compel_dl_ver_init", 0), version))
        CompelDLVesionData::setCompelDLVersion(version);
    return true;
}

DefineDownload::DefineKind DefineDownload::getDefineKind(const std::string& text)
{
    if (text == "general")
        return General;
    if (text == "path")
        return Path;
    if (text == "battle")
        return Battle;
    if (text == "code")
        return Code;
    return None;
}

std::string DefineDownload::getDefineStr(DefineKind kind)
{
    switch (kind) {
    case General:
        return "general";
    case Path:
        return "path";
    case Battle:
        return "battle";
    case Code:
        return "code";
    case None:
        break;
    }
    return "";
}

void DefineDownload::fail()
{
    // The hook takes a non-const reference, so the constant needs a local copy; what the hook
    // writes into it is dropped.
    std::int16_t code = kCodeFailed;
    onErrorDefine(code);
}
