#pragma once

// Checks that every field of the requests' lists has a writer installed,
// by the name it is written by.

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

namespace support {

struct RequestFields {
    const char* request;
    std::span<const AnswerFieldRegistry::Field> fields;
};

inline void expectEveryWriterInstalled(std::initializer_list<RequestFields> requests)
{
    for (const RequestFields& one : requests)
        for (const AnswerFieldRegistry::Field& field : one.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.writerName() << " of " << one.request;
}

} // namespace support
