#pragma once
// One application object for a whole test program, created before the first test.

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace zv::ui::test_support {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "zv_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<Application>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<Application> app_;
};

// Include in exactly one source file of a test program.
#define ZV_TEST_APPLICATION                                                                                            \
    [[maybe_unused]] static ::testing::Environment* const zvTestApplication =                                          \
        ::testing::AddGlobalTestEnvironment(new ::zv::ui::test_support::ApplicationEnvironment)

} // namespace zv::ui::test_support
