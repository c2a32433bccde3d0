#pragma once

// The number panels of the status screens: the own avatar's currencies,
// costs and totals with everything it wears (`MyStatusNum`), and another
// player's battle values (`OtherStatusNum`). Each loads its layout, puts the
// values into the items' "num" places and is sized to its base.
//
// Threads: main thread only.

#include "engine/Node.h"

class UserAvatar;
class UserAvatarStatusOther;

class MyStatusNum final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Status/MyStatusStatusNum.csb";

    static MyStatusNum* create(UserAvatar* avatar);
    bool init(UserAvatar* avatar);

private:
    using engine::Node::init;
    MyStatusNum() = default;
    const char* getDumpKind() const override { return "MyStatusNum"; }
};

class OtherStatusNum final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Status/OtherStatusStatusNum.csb";

    static OtherStatusNum* create(UserAvatarStatusOther* status);
    bool init(UserAvatarStatusOther* status);

private:
    using engine::Node::init;
    OtherStatusNum() = default;
    const char* getDumpKind() const override { return "OtherStatusNum"; }
};
