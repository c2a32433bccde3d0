#pragma once

// The place of a battle object in the shared-function tree, and its shared
// functions: callables under small ids that every client runs on the object
// of the same path ("main+charM+c_3"). A call goes through the tree's
// leader, which sends it to the other clients; a part without a leader, or
// whose leader declines, runs the function locally.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ShareFuncParts {
public:
    using TagList = std::vector<std::string>;
    using ShareFunc = std::function<void(VariantMap&)>;

    ShareFuncParts() = default;
    ShareFuncParts(const ShareFuncParts&) = delete;
    ShareFuncParts& operator=(const ShareFuncParts&) = delete;
    virtual ~ShareFuncParts();

    // Makes the part a root (tag "s", empty path).
    virtual void initShare();
    // Attaches the part below the parent under the tag, replacing the
    // parent's earlier child of that tag.
    virtual void initShare(ShareFuncParts* parent, const std::string& tag);
    // Walks the tags down from this part and runs the function there; false
    // when a tag names no child or the id no function.
    virtual bool funcRun(const TagList& wayTags, std::int32_t id, VariantMap& value);
    // Runs one of this part's functions; false when the id has none.
    virtual bool funcRun(std::int32_t id, VariantMap& value);
    // Registers the part's shared functions.
    virtual void setShareFuncInit() { }

    virtual ShareFuncParts* getLeader() const { return m_leader; }
    virtual ShareFuncParts* getParentParts() const { return m_parent; }
    virtual std::string getShareObjectTag() const { return m_tag; }
    virtual TagList getWayObjTag() const { return m_wayTags; }

    void setShareFunc(std::int32_t id, ShareFunc func) { m_funcs[id] = std::move(func); }
    void delShareFunc(std::int32_t id) { m_funcs.erase(id); }
    // How an object calls its own shared function: through the leader when
    // it takes the call, else locally, with a copy of the value.
    void shareFuncRun(std::int32_t id, const VariantMap& value);
    void shareFuncRun(std::int32_t id) { shareFuncRun(id, VariantMap {}); }

    static TagList stringToShareFuncTagVector(const std::string& path);
    static std::string shareFuncTagVectorToString(const TagList& tags);

private:
    void detach();
    void leaveParent();

    ShareFuncParts* m_leader { nullptr };
    ShareFuncParts* m_parent { nullptr };
    std::string m_tag;
    TagList m_wayTags;
    std::map<std::int32_t, ShareFunc> m_funcs;
    std::map<std::string, ShareFuncParts*> m_children;
};
