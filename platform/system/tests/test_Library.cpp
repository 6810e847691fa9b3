#include "platform/system/Library.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace zv::sys;

namespace {

const QString kPlugin = QStringLiteral(ZV_PROBE_PLUGIN);

bool inMemory(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

std::string loadError(const std::function<void()>& load)
{
    try {
        load();
    } catch (const LibraryError& e) {
        return e.what();
    }
    return "loaded";
}

} // namespace

TEST(Library, RefusesWhatIsNotAnAbsolutePathInTheFolder)
{
    const QString folder = QFileInfo(kPlugin).absolutePath();
    struct Case { std::function<void()> load; std::string message; };
    const Case cases[] = {
        {[] { Library(""); }, "Can't load package .\r\nNo file name given."},
        {[&] { loadLibrary(folder, ""); }, "Can't load package .\r\nNo file name given."},
        // Found through the search path if it were asked; it must not be.
        {[] { Library("libm.so.6"); }, "Can't load package libm.so.6.\r\nLibraries are loaded only by absolute path."},
        {[&] { loadLibrary(folder, "../plugins/x.so"); },
         "Can't load package ../plugins/x.so.\r\nA library name must not name a folder."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadError(c.load), c.message);
}

TEST(Library, MissingFileGivesTheSystemsReason)
{
    const std::string message = loadError([] { loadLibrary(QFileInfo(kPlugin).absolutePath(), "zv9999.bpl"); });
    EXPECT_EQ(message.rfind("Can't load package zv9999.bpl.\r\n", 0), 0u) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
}

TEST(Library, SymbolsAndRealUnloading)
{
    ASSERT_FALSE(inMemory(kPlugin));
    {
        Library lib = loadLibrary(QFileInfo(kPlugin).absolutePath(), QFileInfo(kPlugin).fileName());
        ASSERT_TRUE(inMemory(kPlugin));
        auto answer = reinterpret_cast<int (*)()>(lib.symbol("zv_probe_answer"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), 42);
        EXPECT_EQ(lib.symbol("zv_probe_missing"), nullptr);

        Library moved = std::move(lib);
        EXPECT_FALSE(lib.isLoaded());
        EXPECT_EQ(lib.symbol("zv_probe_answer"), nullptr);
        moved.unload();
        EXPECT_FALSE(inMemory(kPlugin));
        EXPECT_EQ(moved.symbol("zv_probe_answer"), nullptr);
    }
    {
        const Library lib(kPlugin);
        EXPECT_TRUE(inMemory(kPlugin));
    }
    EXPECT_FALSE(inMemory(kPlugin));
}
