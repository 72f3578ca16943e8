// Calls of a library's exports with a null where an address belongs, as another program might make them.
#pragma once

#include "common/win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

struct NullCall {
    const char* call;
    std::function<INT_PTR()> run; // the export's answer, as a number
    INT_PTR failure;              // what the export answers when it fails
};

// Each call must answer its failure, and the process must live on.
inline void ExpectFailures(std::initializer_list<NullCall> calls)
{
    for (const auto& [call, run, failure] : calls)
        EXPECT_EQ(run(), failure) << call;
}
