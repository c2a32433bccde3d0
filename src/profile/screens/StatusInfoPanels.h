/*
 * Declares two scene nodes, each made from a status object by create and init, that hand out some
 * of their inner nodes and keep the button actions as std::function members. The inner nodes are
 * held as plain pointers that start as null, so a getter has something to give only after they are
 * set. The actions come in through setters, apart from creation, and are empty until then.
 */
#pragma once

// The profile text panels of the status screens: the own avatar's
// (`MyStatusInfo`: id with its copy button, specialty, guild, birthday,
// usual login time, comment and the menu button) and another player's
// (`OtherStatusInfo`: the same texts with the last play and the friend
// request button).
//
// Threads: main thread only.

#include "engine/Node.h"

#include <functional>
#include <string>

// Only pointers to these types are used here, so code that calls into a label or a status must
// include its header itself.
class TouchNode;
class UserAvatarStatusBase;
class UserAvatarStatusOther;
class UserAvatarStatusOwn;

namespace engine {
class Label;
}

class MyStatusInfo final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Status/MyStatusStatusInfo.csb";
    static constexpr const char* kNoGuild = "ギルド未所属";
    using Callback = std::function<void()>;

    static MyStatusInfo* create(UserAvatarStatusOwn* status, bool menuEnabled);
    bool init(UserAvatarStatusOwn* status, bool menuEnabled);

    void setComment(const std::string& text);
    void setUsualLoginTimeName(const std::string& text);
    engine::Node* getLoginTimeImg() const;
    engine::Label* getLoginTimeLabel() const { return m_loginTime; }
    engine::Label* getCommentLabel() const { return m_comment; }
    engine::Node* getBase() const { return m_base; }

    virtual engine::Node* getMenu() const { return m_menu; }
    // Returns a reference to the member, so a later setCallbackMenu changes what the holder sees;
    // copy it to keep the old action.
    virtual const Callback& getCallbackMenu() const { return m_callbackMenu; }
    virtual void setCallbackMenu(const Callback& callback) { m_callbackMenu = callback; }
    virtual const Callback& getCallbackIdCopy() const { return m_callbackIdCopy; }
    virtual void setCallbackIdCopy(const Callback& callback) { m_callbackIdCopy = callback; }

private:
    using engine::Node::init;
    // Private, so that other code has to come through create.
    MyStatusInfo() = default;
    const char* getDumpKind() const override { return "MyStatusInfo"; }

    engine::Node* m_layout = nullptr;
    engine::Node* m_base = nullptr;
    engine::Label* m_loginTime = nullptr;
    engine::Label* m_comment = nullptr;
    engine::Node* m_menu = nullptr;
    TouchNode* m_idCopyTouch = nullptr;
    // Empty until set, and calling an empty std::function throws std::bad_function_call, so test
    // it before the call.
    Callback m_callbackMenu;
    Callback m_callbackIdCopy;
};

class OtherStatusInfo final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Status/OtherStatusStatusInfo.csb";
    using Callback = std::function<void()>;

    static OtherStatusInfo* create(UserAvatarStatusOther* status);
    bool init(UserAvatarStatusOther* status);

    engine::Node* getBase() const { return m_base; }
    engine::Node* getMenu() const { return m_menu; }

    virtual const Callback& getCallbackFriendApply() const { return m_callbackFriendApply; }
    virtual void setCallbackFriendApply(const Callback& callback) { m_callbackFriendApply = callback; }

private:
    using engine::Node::init;
    OtherStatusInfo() = default;
    const char* getDumpKind() const override { return "OtherStatusInfo"; }

    engine::Node* m_base = nullptr;
    engine::Node* m_menu = nullptr;
    Callback m_callbackFriendApply;
};
