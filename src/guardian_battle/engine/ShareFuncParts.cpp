#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/Str.h"

ShareFuncParts::~ShareFuncParts() { detach(); }

// A destroyed part must not stay reachable from its parent or children:
// a later path walk would run a function of a freed object.
void ShareFuncParts::detach()
{
    leaveParent();
    for (auto& [tag, child] : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

// A part given a new place (the battle screen's controller taking over a
// model) leaves its old parent's children, or that parent would keep a
// pointer to it after it is gone.
void ShareFuncParts::leaveParent()
{
    if (m_parent) {
        const auto entry = m_parent->m_children.find(m_tag);
        if (entry != m_parent->m_children.end() && entry->second == this)
            m_parent->m_children.erase(entry);
    }
    m_parent = nullptr;
}

void ShareFuncParts::initShare()
{
    leaveParent();
    m_leader = this;
    m_parent = nullptr;
    m_wayTags.clear();
    m_tag = "s";
    setShareFuncInit();
}

void ShareFuncParts::initShare(ShareFuncParts* parent, const std::string& tag)
{
    if (!parent) {
        initShare();
        return;
    }
    leaveParent();
    m_leader = parent->getLeader();
    m_parent = parent;
    m_wayTags = parent->getWayObjTag();
    m_wayTags.push_back(tag);
    m_tag = tag;
    parent->m_children[tag] = this;
    setShareFuncInit();
}

bool ShareFuncParts::funcRun(const TagList& wayTags, std::int32_t id, VariantMap& value)
{
    ShareFuncParts* part = this;
    for (const std::string& tag : wayTags) {
        const auto child = part->m_children.find(tag);
        if (child == part->m_children.end())
            return false;
        part = child->second;
    }
    return part->funcRun(id, value);
}

bool ShareFuncParts::funcRun(std::int32_t id, VariantMap& value)
{
    const auto func = m_funcs.find(id);
    if (func == m_funcs.end() || !func->second)
        return false;
    func->second(value);
    return true;
}

void ShareFuncParts::shareFuncRun(std::int32_t id, const VariantMap& value)
{
    VariantMap copy = value;
    if (m_leader && m_leader->funcRun(m_wayTags, id, copy))
        return;
    copy = value;
    funcRun(id, copy);
}

ShareFuncParts::TagList ShareFuncParts::stringToShareFuncTagVector(const std::string& path) { return Str::split(path, "+"); }

std::string ShareFuncParts::shareFuncTagVectorToString(const TagList& tags) { return Str::join(tags, "+"); }
