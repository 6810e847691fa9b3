// A process like the program's: it carries the platform layers and the program's copy of
// the components, and exports them. The component library loaded into it must use these
// copies, not its own: one copy of each class in the process.
#include "components/pngimage.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <new>
#include "tests/support/TestPaths.h"

#if defined(__SANITIZE_ADDRESS__)
// The component library carries the same classes as this program and uses this program's
// copies: their globals are registered twice at one address. Only a second definition of
// another size is a fault of ours.
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=1";
}
#endif

namespace {

const QByteArray kPackage = zv::test::ProgramPath(QStringLiteral("libqbtPackage.so")).toUtf8();

// The file that holds the code or data at this address.
std::string objectOf(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

TEST(PackageInTheProgram, UsesTheProgramsCopyOfEachClass)
{
    void* package = dlopen(kPackage.constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(package, nullptr) << dlerror();
    // The library's own constructor of its PNG picture class...
    using Constructor = void (*)(void*);
    const auto construct = reinterpret_cast<Constructor>(dlsym(package, "_ZN10TPNGObjectC1Ev"));
    ASSERT_NE(construct, nullptr);
    EXPECT_EQ(objectOf(reinterpret_cast<void*>(construct)), kPackage.toStdString());
    // ...makes an object of the program's class: its virtual table is the program's.
    alignas(TPNGObject) unsigned char storage[sizeof(TPNGObject)];
    construct(storage);
    auto* made = std::launder(reinterpret_cast<TPNGObject*>(storage));
    const void* table = *reinterpret_cast<void* const*>(storage);
    EXPECT_EQ(objectOf(table), objectOf(reinterpret_cast<const void*>(&objectOf)));
    EXPECT_STREQ(made->FormatName(), "png");
    made->~TPNGObject();
    dlclose(package);
}

// The library registers the PNG format when it is loaded and unregisters it when it is
// unloaded: that must leave the program's own registration in force.
TEST(PackageInTheProgram, UnloadingItKeepsTheProgramsPictureFormats)
{
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath("a.png");
    ASSERT_TRUE(image.save(path, "PNG"));
    for (int round = 0; round < 2; ++round) {
        void* package = dlopen(kPackage.constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(package, nullptr) << dlerror();
        dlclose(package);
        zv::ui::TPicture picture;
        ASSERT_NO_THROW(picture.LoadFromFile(path));
        EXPECT_EQ(picture.Width(), 3);
    }
}

} // namespace
