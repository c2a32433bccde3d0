#pragma once

// Where the answers of the post-login download go: for each step, its keys
// handed to the writers of the features that own the data, in the step's
// order. A section that is missing, or of another type, leaves its store as
// it was. Keys whose feature has no store yet are read and left (README:
// which ones).
//
// Threads: main thread only.

#include "core/Variant.h"
#include "login/requests/LoginUsual.h"

#include <cstdint>

class LoginUsualWriters final {
public:
    static void write(LoginUsual::LoginUsualSection section, const VariantMap& answer, std::uint32_t avatarId);

private:
    LoginUsualWriters() = delete;
};
