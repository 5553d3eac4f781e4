#pragma once

#include <gtest/gtest.h>

// Gives every test its own empty $XDG_CONFIG_HOME, removed after the test.
class TempConfigHome : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

    static void Install();
};
