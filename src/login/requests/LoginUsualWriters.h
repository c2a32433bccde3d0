#pragma once

// Where the answers of the post-login download go: each step's fields, in
// the step's order, handed to the writers the features that own the records
// installed (core/AnswerFieldRegistry). A section that is missing, or of
// another type, leaves its store as it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"
#include "login/requests/LoginUsual.h"

#include <cstdint>
#include <span>

class LoginUsualWriters final {
public:
    static std::span<const AnswerFieldRegistry::Field> fieldsOf(LoginUsual::LoginUsualSection section);
    static void write(LoginUsual::LoginUsualSection section, const VariantMap& answer, std::uint32_t avatarId);

private:
    LoginUsualWriters() = delete;
};
