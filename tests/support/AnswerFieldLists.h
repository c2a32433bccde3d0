#pragma once

// A feature's request field lists, each by its request's name, and the check
// that every field of them has the writer it is written by installed.

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

namespace support {

struct RequestFields {
    const char* request;
    std::span<const AnswerFieldRegistry::Field> fields;
};

inline void expectWritersInstalled(std::initializer_list<RequestFields> lists)
{
    for (const RequestFields& list : lists) {
        SCOPED_TRACE(list.request);
        EXPECT_FALSE(list.fields.empty());
        for (const AnswerFieldRegistry::Field& field : list.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName()))
                << field.name << " by " << field.writerName();
    }
}

} // namespace support
