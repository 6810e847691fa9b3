#include "app/i18n/uFrmLocNotifier.h"
#include "platform/ui/tests/TestApplication.h"
#include "tests/support/TestPaths.h"

ZV_TEST_APPLICATION;

namespace {

// The language of the whole test program: Greek, with the libraries of the build.
class LanguageEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        zv::app::uFrmLocNotifierInitialization([] { return std::optional<QString>(); }, zv::app::LoadImageLibrary,
                                               zv::test::ProgramPath());
    }
};

[[maybe_unused]] ::testing::Environment* const language = ::testing::AddGlobalTestEnvironment(new LanguageEnvironment);

} // namespace
