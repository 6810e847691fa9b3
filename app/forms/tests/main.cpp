#include "app/i18n/uFrmLocNotifier.h"
#include "platform/ui/tests/TestApplication.h"

ZV_TEST_APPLICATION;

namespace {

// The language of the whole test program: Greek, with the libraries of the build.
class LanguageEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        zv::app::uFrmLocNotifierInitialization([] { return std::optional<QString>(); }, zv::app::LoadImageLibrary,
                                               QStringLiteral(ZV_PROGRAM_DIR));
    }
};

[[maybe_unused]] ::testing::Environment* const language = ::testing::AddGlobalTestEnvironment(new LanguageEnvironment);

} // namespace
