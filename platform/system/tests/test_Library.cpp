/*
 * Tests loading shared libraries through Library and loadLibrary: which names are refused before
 * any load, the message for a missing file, symbol lookup, moves and real unloading, and checks
 * that refuse cut, foreign or special files before the dynamic loader maps them. inMemory asks the
 * loader whether the probe plug-in is still mapped, so unloading can be observed from outside the
 * Library object. Every refusal message starts with "Can't load package <name>." and a CRLF,
 * followed by the reason.
 */
#include "platform/system/Library.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include "tests/support/TestPaths.h"

using namespace zv::sys;

namespace {

const QString kPlugin = zv::test::BuildPath(QStringLiteral("tests/plugins/zv_system_probe_plugin.so"));

// RTLD_NOLOAD returns a handle only if the library is already mapped, and it raises the reference
// count, so the dlclose is needed or the check itself would keep the plug-in loaded.
bool inMemory(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Returns the LibraryError message, or "loaded" when no error is thrown; any other exception
// propagates out of the test.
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
    struct Case {
        std::function<void()> load;
        std::string message;
    };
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
    // rfind at position 0 is a starts-with test: the fixed prefix comes first, then the system's
    // own reason.
    EXPECT_EQ(message.rfind("Can't load package zv9999.bpl.\r\n", 0), 0u) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
}

TEST(Library, SymbolsAndRealUnloading)
{
    // Nothing else in this process may hold the plug-in, or the unload checks below would fail.
    ASSERT_FALSE(inMemory(kPlugin));
    {
        Library lib = loadLibrary(QFileInfo(kPlugin).absolutePath(), QFileInfo(kPlugin).fileName());
        ASSERT_TRUE(inMemory(kPlugin));
        auto answer = reinterpret_cast<int (*)()>(lib.symbol("zv_probe_answer"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), 42);
        // A missing symbol gives a null pointer rather than an exception.
        EXPECT_EQ(lib.symbol("zv_probe_missing"), nullptr);

        Library moved = std::move(lib);
        // A moved-from Library is empty: not loaded, and every lookup is null.
        EXPECT_FALSE(lib.isLoaded());
        EXPECT_EQ(lib.symbol("zv_probe_answer"), nullptr);
        moved.unload();
        EXPECT_FALSE(inMemory(kPlugin));
        EXPECT_EQ(moved.symbol("zv_probe_answer"), nullptr);
    }
    {
        // Loading through the constructor with an absolute path; the destructor at the end of the
        // block unloads, as the check after it shows.
        const Library lib(kPlugin);
        EXPECT_TRUE(inMemory(kPlugin));
    }
    EXPECT_FALSE(inMemory(kPlugin));
}

namespace {

QByteArray pluginBytes()
{
    QFile f(kPlugin);
    // EXPECT rather than ASSERT because the function returns a value; a failed open yields empty
    // bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Where the last loadable segment's file part ends.
qsizetype loadableEnd(const QByteArray& elf)
{
    // Reads the ELF header and program header table in the host's word size, straight from the
    // file bytes.
    const auto* h = reinterpret_cast<const ElfW(Ehdr)*>(elf.constData());
    const auto* p = reinterpret_cast<const ElfW(Phdr)*>(elf.constData() + h->e_phoff);
    qsizetype end = 0;
    for (int i = 0; i < h->e_phnum; ++i)
        if (p[i].p_type == PT_LOAD)
            end = std::max<qsizetype>(end, qsizetype(p[i].p_offset + p[i].p_filesz));
    return end;
}

} // namespace

// An interrupted copy, a foreign file or a special file at a library's path is refused
// with a message before the loader maps it (a cut library would kill us with SIGBUS).
TEST(Library, RefusesCutForeignAndSpecialFilesBeforeLoading)
{
    QTemporaryDir dir;
    const QByteArray good = pluginBytes();
    const qsizetype end = loadableEnd(good);
    // More than a page of loadable data, so a cut one byte short of the end lies well past the
    // header and tests the segment-length check.
    ASSERT_GT(end, 4096);
    QByteArray otherMachine = good;
    otherMachine[offsetof(ElfW(Ehdr), e_machine)] =
        char(EM_S390 == otherMachine[offsetof(ElfW(Ehdr), e_machine)] ? EM_ARM : EM_S390);
    QByteArray program = good;
    program[offsetof(ElfW(Ehdr), e_type)] = char(ET_EXEC);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"cut-in-header.bpl", good.left(40), "cut short"},
        {"cut-in-half.bpl", good.left(good.size() / 2), "beyond its end"},
        {"cut-at-last-page.bpl", good.left(end - 1), "beyond its end"},
        {"empty.bpl", {}, "no ELF header"},
        {"only-magic.bpl", good.left(4), "cut short"},
        {"text.bpl", "Just some text, not a library at all; long enough for a header.........", "no ELF header"},
        {"other-machine.bpl", otherMachine, "another machine"},
        {"program.bpl", program, "not a shared library"},
    };
    for (const auto& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const std::string message = loadError([&] { loadLibrary(dir.path(), c.name); });
        EXPECT_EQ(message.rfind("Can't load package " + std::string(c.name) + ".\r\n", 0), 0u) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("fifo.bpl")).constData(), 0600), 0);
    // The link is followed to a character device, which is refused like the FIFO.
    ASSERT_EQ(symlink("/dev/zero", QFile::encodeName(dir.filePath("zero.bpl")).constData()), 0);
    for (const char* name : {"fifo.bpl", "zero.bpl"}) {
        const std::string message = loadError([&] { loadLibrary(dir.path(), name); });
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    }

    // Cut after its loadable segments (only section headers and debug data are missing),
    // it still loads and works.
    QFile tail(dir.filePath("tail.bpl"));
    ASSERT_TRUE(tail.open(QIODevice::WriteOnly));
    tail.write(good.left(end));
    tail.close();
    // Only meaningful when data follows the last segment; otherwise the copy equals the plug-in.
    if (end < good.size()) {
        Library lib = loadLibrary(dir.path(), "tail.bpl");
        auto answer = reinterpret_cast<int (*)()>(lib.symbol("zv_probe_answer"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), 42);
    }
}
