#pragma once

// The check that every field of the requests' lists has the writer its
// owner installed at start-up (the test main runs GameStartup::install): a
// field without one would be dropped without a word.

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

namespace support {

// A request's name and its answer's fields.
using AnswerFieldList = std::pair<const char*, std::span<const AnswerFieldRegistry::Field>>;

inline void expectWritersInstalled(std::initializer_list<AnswerFieldList> lists)
{
    for (const auto& [request, fields] : lists)
        for (const AnswerFieldRegistry::Field& field : fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName()))
                << std::string(field.writerName()) << " of the " << request;
}

} // namespace support
