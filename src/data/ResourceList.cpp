/*
 * Posts one list request at a time and writes each accepted answer into the registered fields
 * before it moves on. m_current is the position in m_kinds of the request that is out, and the
 * answer's callback advances it.
 */
#include "data/ResourceList.h"

#include "core/Connect.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "data/ResourceManager.h"

#include <string>

// A request in flight holds m_self weakly: its answer finds the pointer expired, or null while
// something still holds it.
ResourceList::~ResourceList()
{
    *m_self = nullptr;
}

void ResourceList::startResourceList(const std::vector<std::uint8_t>& kinds)
{
    m_kinds = kinds;
    m_current = 0;
    startResourceList();
}

void ResourceList::startResourceList(std::uint8_t kind)
{
    startResourceList(std::vector<std::uint8_t> { kind });
}

void ResourceList::startResourceListLogin()
{
    m_kinds.clear();
    m_current = 0;
    post(kListLoginPath, true);
}

void ResourceList::startResourceList()
{
    if (m_current >= m_kinds.size()) {
        onFinishedResourceList();
        return;
    }
    post(kListPath, false);
}

void ResourceList::post(const char* path, bool login)
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    // The worker may still be writing the collision key file at a commit; the keys read below must
    // be the settled ones.
    catalogue->threadJoin();
    VariantMap params = ServerRequest::getRequestFlgUsual();
    if (login) {
        params["collation_key"] = catalogue->getDownloadCollasionAllKey();
    } else {
        const std::uint8_t kind = m_kinds[m_current];
        params["item"] = std::to_string(kind);
        params["collation_key"] = catalogue->getDownloadCollasionKey(kind);
    }
    Connect* client = Connect::getInstance();
    client->init();
    std::weak_ptr<ResourceList*> self = m_self;
    const bool sent = client->connectPost(path, params, [self](Connect* answered) {
        const std::shared_ptr<ResourceList*> alive = self.lock();
        if (alive && *alive)
            (*alive)->callbackResourceList(answered);
    });
    if (!sent)
        onErrorResourceList(-1);
}

void ResourceList::callbackResourceList(Connect* client)
{
    const VariantMap answer = client->getJsonValueMap();
    const auto received = static_cast<std::int16_t>(ServerResponse::getIVal(answer, "code", -1));
    const std::int16_t code = ServerResponse::checkReturnCode(received);
    // 0 from a non-zero code: the common checks have reacted.
    if (code == 0 && received != 0)
        return;
    if (code != DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS) {
        onErrorResourceList(code);
        return;
    }
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    // The login request leaves m_kinds empty, so its answer ends the run here. After the last
    // kind's answer the position passes the end, and startResourceList finishes instead of
    // posting.
    if (m_current >= m_kinds.size()) {
        onFinishedResourceList();
        return;
    }
    ++m_current;
    startResourceList();
}
