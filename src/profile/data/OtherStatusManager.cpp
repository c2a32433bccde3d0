/*
 * Caches other players' statuses in two layers, a file of raw answers and a map of built objects.
 * A download goes through setStatus into the file; getStatus builds the object from its entry once
 * and afterwards refreshes its owned equipment from there. A status counts as existing only while
 * both layers have it.
 */
#include "profile/data/OtherStatusManager.h"

#include "profile/data/OtherStatusAll.h"

#include "avatar/data/UserAvatar.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <string>

namespace {

OtherStatusManager* s_instance = nullptr;

std::string key(std::uint32_t avatarId)
{
    return std::to_string(avatarId);
}

} // namespace

OtherStatusManager* OtherStatusManager::getInstance()
{
    if (!s_instance)
        s_instance = new OtherStatusManager();
    return s_instance;
}

void OtherStatusManager::delInstance()
{
    if (!s_instance) {
        // The file outlasts the singleton, so it is dropped even when no manager was made in this
        // run.
        FileAsync::getInstance()->dropFile(kFile, true);
        return;
    }
    s_instance->delStatus();
    delete s_instance;
    s_instance = nullptr;
}

VariantMap OtherStatusManager::readFile() const
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

VariantMap OtherStatusManager::readFile(std::uint32_t avatarId) const
{
    return ServerResponse::getMap(readFile(), key(avatarId));
}

bool OtherStatusManager::writeFile(std::uint32_t avatarId, const VariantMap& map) const
{
    // The file holds every player's entry, so the others are read first and written back with the
    // new one.
    VariantMap stored = readFile();
    stored[key(avatarId)] = map;
    return FileAsync::getInstance()->writeValueMap(kFile, stored, true);
}

bool OtherStatusManager::delFile() const
{
    return FileAsync::getInstance()->dropFile(kFile, true);
}

bool OtherStatusManager::delFile(std::uint32_t avatarId) const
{
    VariantMap stored = readFile();
    stored.erase(key(avatarId));
    return FileAsync::getInstance()->writeValueMap(kFile, stored, true);
}

bool OtherStatusManager::isExistsFileData(std::uint32_t avatarId) const
{
    return readFile().count(key(avatarId)) != 0;
}

bool OtherStatusManager::isExistsStatus(std::uint32_t avatarId) const
{
    return isExistsFileData(avatarId) && m_objects.count(avatarId) != 0;
}

bool OtherStatusManager::setStatus(std::uint32_t avatarId, const VariantMap& map)
{
    // On success no object is made here; getStatus builds it or refreshes the one it holds.
    if (writeFile(avatarId, map))
        return true;
    if (OtherStatusAll* status = OtherStatusAll::create(map))
        m_objects[avatarId] = status;
    return false;
}

OtherStatusAll* OtherStatusManager::getStatus(std::uint32_t avatarId)
{
    const auto found = m_objects.find(avatarId);
    const VariantMap stored = readFile();
    if (found != m_objects.end()) {
        // A status that could not be cached keeps what it was made with.
        if (stored.contains(key(avatarId)))
            found->second->reset(ServerResponse::getMap(stored, key(avatarId)));
        // The map keeps the reference and the caller gets a plain pointer, so a holder that must
        // survive a delStatus needs a reference of its own.
        return found->second.get();
    }
    if (!stored.contains(key(avatarId)))
        return nullptr;
    OtherStatusAll* status = OtherStatusAll::create(ServerResponse::getMap(stored, key(avatarId)));
    if (!status)
        return nullptr;
    // The record needs no null check, since init fails without one.
    m_objects[status->getStatus()->getAvatarId()] = status;
    return status;
}

void OtherStatusManager::delStatus()
{
    m_objects.clear();
    delFile();
}

bool OtherStatusManager::delStatus(std::uint32_t avatarId)
{
    if (!isExistsStatus(avatarId))
        return false;
    m_objects.erase(avatarId);
    delFile(avatarId);
    return true;
}
