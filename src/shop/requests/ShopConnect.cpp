/*
 * Builds the shop requests and stores what they answer. Each create() constructs a request and
 * runs its init(), which sets the URL once the base class's init() has succeeded. The requests
 * that spend stones go through ShopChargeConnect, whose init() makes the key that its
 * makePostData() adds; subclasses with parameters add theirs on top. On success each request hands
 * its own field list to AnswerFieldRegistry.
 */
#include "shop/requests/ShopConnect.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"

namespace {

// The constructors are not public, so this helper cannot call new itself; each create() passes in
// the raw object.
template <typename Request>
Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

} // namespace

ShopListConnect* ShopListConnect::create() { return made(new ShopListConnect()); }

bool ShopListConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopListConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

bool ShopChargeConnect::init()
{
    if (!ConnectBase::init())
        return false;
    // Made here and not in makePostData(), so that building the post data again yields the same
    // key.
    m_requestKey = ServerRequest::newRequestKey();
    return true;
}

VariantMap ShopChargeConnect::makePostData()
{
    VariantMap post = ConnectBase::makePostData();
    post[kRequestKey] = m_requestKey;
    return post;
}

void ShopChargeConnect::writeFields(std::span<const AnswerFieldRegistry::Field> fields, const VariantMap& answer)
{
    // The avatar id is read when the answer is stored, not when the request is made.
    AnswerFieldRegistry::write(fields, answer, { UserData::getInstance()->getAvatarId() });
}

ShopBuyItemConnect* ShopBuyItemConnect::create() { return made(new ShopBuyItemConnect()); }

bool ShopBuyItemConnect::init()
{
    // This must be the charge base's init(): calling ConnectBase::init() directly would leave the
    // request key empty.
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap ShopBuyItemConnect::makePostData()
{
    VariantMap post = ShopChargeConnect::makePostData();
    post["item_id"] = std::to_string(m_itemId);
    return post;
}

void ShopBuyItemConnect::onConnectSuccess(VariantMap& answer)
{
    writeFields(kAnswerFields, answer);
    // A missing name reads as the empty default, which skips the report but not the fields stored
    // above.
    const std::string name = ServerResponse::getString(answer, "item_name", "");
    if (!name.empty())
        TapjoyLib::shopItemBuyCustomEvent(static_cast<std::int32_t>(m_itemId), name);
}

ShopExtensionEquipmentConnect* ShopExtensionEquipmentConnect::create()
{
    return made(new ShopExtensionEquipmentConnect());
}

bool ShopExtensionEquipmentConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopExtensionEquipmentConnect::onConnectSuccess(VariantMap& answer) { writeFields(kAnswerFields, answer); }

ShopExtensionGuardianConnect* ShopExtensionGuardianConnect::create() { return made(new ShopExtensionGuardianConnect()); }

bool ShopExtensionGuardianConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopExtensionGuardianConnect::onConnectSuccess(VariantMap& answer) { writeFields(kAnswerFields, answer); }

ShopExtensionEquipmentRepositoryConnect* ShopExtensionEquipmentRepositoryConnect::create()
{
    return made(new ShopExtensionEquipmentRepositoryConnect());
}

bool ShopExtensionEquipmentRepositoryConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopExtensionEquipmentRepositoryConnect::onConnectSuccess(VariantMap& answer)
{
    writeFields(kAnswerFields, answer);
}

ShopExtensionEquipmentRepositorySizeConnect* ShopExtensionEquipmentRepositorySizeConnect::create()
{
    return made(new ShopExtensionEquipmentRepositorySizeConnect());
}

bool ShopExtensionEquipmentRepositorySizeConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap ShopExtensionEquipmentRepositorySizeConnect::makePostData()
{
    VariantMap post = ShopChargeConnect::makePostData();
    // The 8-bit id is promoted to int here, so slot 3 is sent as the text "3" and not as a
    // character code.
    post["slot_id"] = std::to_string(m_slotId);
    return post;
}

void ShopExtensionEquipmentRepositorySizeConnect::onConnectSuccess(VariantMap& answer)
{
    writeFields(kAnswerFields, answer);
}
