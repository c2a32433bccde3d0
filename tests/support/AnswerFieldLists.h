#pragma once

// The check that a feature's requests read no field without a writer: every
// field of every list, by the name it is written by, after the start-up
// installed the writers.

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

namespace support {

struct RequestFieldList {
    const char* request;
    std::span<const AnswerFieldRegistry::Field> fields;
};

inline void expectEveryFieldHasItsWriter(std::initializer_list<RequestFieldList> lists)
{
    for (const RequestFieldList& list : lists) {
        SCOPED_TRACE(list.request);
        EXPECT_FALSE(list.fields.empty());
        for (const AnswerFieldRegistry::Field& field : list.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName()))
                << field.name << " by " << field.writerName();
    }
}

} // namespace support
