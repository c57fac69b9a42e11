#pragma once

#include "platform/error.h"

#include <functional>
#include <gtest/gtest.h>

// Runs call and checks that it raises the error with this number, source and description.
inline void expectMapError(const std::function<void()> &call, int number, const QString &source,
                           const QString &description)
{
    try {
        call();
        ADD_FAILURE() << "no error raised, expected " << number;
    } catch (const MapError &e) {
        EXPECT_EQ(e.number, number);
        EXPECT_EQ(e.source, source);
        EXPECT_EQ(e.description, description);
    }
}
