/*
 * Loads the built language image libraries with dlopen and checks GetImage against the manifest.
 * It covers result codes for each name and kind, decoded sizes, opacity, per-language pixels, two
 * libraries loaded at once, the dependency on the component library and the exported symbols.
 * call() passes a sentinel pointer, so a test can tell whether GetImage wrote its result, and
 * holds what was written in a ZvBitmapPtr, which frees it through the bitmap's own release
 * function. The manifest is read once for the whole suite.
 */
#include "imagepacks/GetImage.h"
#include "imagepacks/PackManifest.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include "tests/support/TestPaths.h"

using namespace zv::imagepack;

namespace {

std::string libraryPath(Language lang)
{
    // For example, English gives the program folder followed by "/zv0009.bpl".
    return zv::test::ProgramPath().toStdString() + "/" + libraryBaseName(lang) + ".bpl";
}

class Library {
public:
    // RTLD_LOCAL keeps each library's symbols out of the global scope, so two loaded language
    // libraries cannot resolve each other's names.
    explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle_)
            dlclose(handle_);
    }
    // Copying is deleted so that one handle is never closed twice.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    TGetImageFunc getImage() const
    {
        return handle_ ? reinterpret_cast<TGetImageFunc>(dlsym(handle_, "GetImage")) : nullptr;
    }

private:
    void* handle_;
};

struct Result {
    int32_t code = -1;
    ZvBitmapPtr bitmap;
    bool resultSet = false; // GetImage wrote its result, a bitmap or null
};

Result call(TGetImageFunc getImage, const char* name, int32_t kind)
{
    // GetImage cannot return the address of this local, so if raw still holds it afterwards, the
    // out-parameter was not written.
    ZvBitmap sentinel{};
    ZvBitmap* raw = &sentinel;
    Result r;
    r.code = getImage(name, kind, &raw);
    r.resultSet = raw != &sentinel;
    if (r.resultSet)
        r.bitmap.reset(raw);
    return r;
}

// The pixels row by row, without the padding between rows.
std::vector<uint8_t> pixels(const ZvBitmap& b)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < b.height; ++y)
        out.insert(out.end(), b.bits + y * b.bytesPerLine, b.bits + y * b.bytesPerLine + b.width * 4);
    return out;
}

uint32_t pixel(const ZvBitmap& b, int x, int y)
{
    uint32_t value;
    // memcpy reads the 4 bytes as one native-order value, which is the 0xAARRGGBB form the header
    // describes.
    std::memcpy(&value, b.bits + y * b.bytesPerLine + x * 4, 4);
    return value;
}

class ImagePackLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pictures_ = readManifest(zv::test::SourcePath(QStringLiteral("imagepacks/manifest.tsv")).toStdString());
    }
    static const PictureSize& size(const std::string& name, Language lang)
    {
        for (const PictureSpec& p : pictures_)
            if (p.name == name)
                return p.size(lang);
        // A name missing from the manifest throws, so a mistyped expectation fails loudly instead
        // of comparing against zero sizes.
        throw std::runtime_error(name);
    }
    static inline std::vector<PictureSpec> pictures_;
};

TEST_F(ImagePackLibrary, NameAndKindGiveTheirResult)
{
    struct Case {
        const char* name;
        int32_t kind;
        int32_t code;
        const char* sizeOf; // the picture whose size comes back; nullptr: an empty bitmap
    } cases[] = {
        {"viewer2png", ikPng, ZV_IMAGE_OK, "VIEWER2PNG"},
        {"VIEWER2PNG", ikPng, ZV_IMAGE_OK, "VIEWER2PNG"},
        {"PlayBalloonpng", ikPng, ZV_IMAGE_OK, "PLAYBALLOONPNG"},
        {"xoroskidspng", ikPng, ZV_IMAGE_OK, "XOROSKIDSPNG"},
        {"SPLASHSCREENBMP", ikBmp, ZV_IMAGE_OK, "SPLASHSCREENBMP"},
        {"splashscreenbmp", ikBmp, ZV_IMAGE_OK, "SPLASHSCREENBMP"},
        {"SPLASHSCREENBMP", ikPng, ZV_IMAGE_OK, nullptr},
        {"viewer2png", ikBmp, ZV_IMAGE_OK, nullptr},
        {"viewer2png", ikJpeg, ZV_IMAGE_OK, nullptr},
        {"viewer2png", 7, ZV_IMAGE_OK, nullptr},
        {"viewer2png", -1, ZV_IMAGE_OK, nullptr},
        {"nosuchpng", 7, ZV_IMAGE_OK, nullptr},
        {"nosuchpng", ikPng, ZV_IMAGE_NOT_FOUND, nullptr},
        {"viewer2pn", ikPng, ZV_IMAGE_NOT_FOUND, nullptr},
        {"viewer2pngx", ikPng, ZV_IMAGE_NOT_FOUND, nullptr},
        {"viewer2png ", ikPng, ZV_IMAGE_NOT_FOUND, nullptr},
        {"", ikBmp, ZV_IMAGE_NOT_FOUND, nullptr},
        {nullptr, ikPng, ZV_IMAGE_FAILED, nullptr},
    };
    // Every case runs against both libraries, with the expected sizes looked up for that language.
    for (Language lang : kLanguages) {
        Library library(libraryPath(lang));
        ASSERT_TRUE(library.loaded()) << dlerror();
        ASSERT_NE(library.getImage(), nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " kind " + std::to_string(c.kind) + " in "
                         + libraryBaseName(lang));
            // A kind outside 0 to 2 gives OK with an empty bitmap before any lookup, so
            // ("nosuchpng", 7) is OK while ("nosuchpng", ikPng) is NOT_FOUND.
            Result r = call(library.getImage(), c.name, c.kind);
            EXPECT_EQ(r.code, c.code);
            // Every code, failures included, must write *result, so resultSet is expected for
            // NOT_FOUND and FAILED as well.
            EXPECT_TRUE(r.resultSet);
            if (c.code != ZV_IMAGE_OK) {
                EXPECT_EQ(r.bitmap, nullptr);
                continue;
            }
            ASSERT_NE(r.bitmap, nullptr);
            const PictureSize want = c.sizeOf ? size(c.sizeOf, lang) : PictureSize{};
            EXPECT_EQ(r.bitmap->width, want.width);
            EXPECT_EQ(r.bitmap->height, want.height);
            // An empty bitmap has null bits, and any sized picture has non-null bits.
            EXPECT_EQ(r.bitmap->bits == nullptr, c.sizeOf == nullptr);
        }
        // A null result pointer is refused with FAILED and nothing is written.
        EXPECT_EQ(library.getImage()("viewer2png", ikPng, nullptr), ZV_IMAGE_FAILED);
    }
}

TEST_F(ImagePackLibrary, EveryPictureDecodesAtItsSizeAndOnlySharedOnesMatch)
{
    Library english(libraryPath(Language::English)), greek(libraryPath(Language::Greek));
    ASSERT_TRUE(english.loaded() && greek.loaded()) << dlerror();
    for (const PictureSpec& p : pictures_) {
        SCOPED_TRACE(p.name);
        const int32_t kind = p.kind == StoredKind::Png ? ikPng : ikBmp;
        Result en = call(english.getImage(), p.name.c_str(), kind);
        Result el = call(greek.getImage(), p.name.c_str(), kind);
        ASSERT_EQ(en.code, ZV_IMAGE_OK);
        ASSERT_EQ(el.code, ZV_IMAGE_OK);
        EXPECT_EQ(en.bitmap->width, p.english.width);
        EXPECT_EQ(en.bitmap->height, p.english.height);
        EXPECT_EQ(el.bitmap->width, p.greek.width);
        EXPECT_EQ(el.bitmap->height, p.greek.height);
        // Pixel equality between the two languages must match the shared flag exactly: shared
        // pictures are equal, and every other picture differs.
        EXPECT_EQ(pixels(*en.bitmap) == pixels(*el.bitmap), p.shared);
    }
}

TEST_F(ImagePackLibrary, SplashIsOpaqueWithItsGreyKeyBorder)
{
    for (Language lang : kLanguages) {
        Library library(libraryPath(lang));
        Result splash = call(library.getImage(), "SPLASHSCREENBMP", ikBmp);
        ASSERT_EQ(splash.code, ZV_IMAGE_OK);
        EXPECT_EQ(splash.bitmap->hasAlpha, 0);
        const std::vector<uint8_t> all = pixels(*splash.bitmap);
        // Starting at byte 3 and stepping by 4 visits each pixel's alpha byte on a little-endian
        // host, where 0xAARRGGBB is stored as B, G, R, A.
        for (std::size_t i = 3; i < all.size(); i += 4)
            ASSERT_EQ(all[i], 0xFF) << "pixel " << i / 4;
        // Both the top-left and the bottom-right corners hold the opaque grey border colour.
        EXPECT_EQ(pixel(*splash.bitmap, 0, 0), 0xFF808080u);
        EXPECT_EQ(pixel(*splash.bitmap, splash.bitmap->width - 1, splash.bitmap->height - 1), 0xFF808080u);
    }
}

TEST_F(ImagePackLibrary, TwoLanguagesLoadedAtOnceEachGiveTheirOwn)
{
    Library english(libraryPath(Language::English)), greek(libraryPath(Language::Greek));
    ASSERT_TRUE(english.loaded() && greek.loaded()) << dlerror();
    for (auto [library, lang] : {std::pair{&english, Language::English}, {&greek, Language::Greek}}) {
        Result kids = call(library->getImage(), "xoroskidsrolloverpng", ikPng);
        EXPECT_EQ(kids.bitmap->width, size("XOROSKIDSROLLOVERPNG", lang).width);
        EXPECT_EQ(kids.bitmap->height, size("XOROSKIDSROLLOVERPNG", lang).height);
    }
    Result en = call(english.getImage(), "redstandbypng", ikPng);
    Result el = call(greek.getImage(), "redstandbypng", ikPng);
    // The same name gives different pixels from each library, so neither call reached the other
    // library's data.
    EXPECT_NE(pixels(*en.bitmap), pixels(*el.bitmap));
}

TEST_F(ImagePackLibrary, LoadedTwiceAndUnloadedOnceStillWorks)
{
    Library first(libraryPath(Language::Greek));
    ASSERT_TRUE(first.loaded()) << dlerror();
    {
        // Opening the same file a second time adds a reference to the one loaded library. Closing
        // this handle must leave the first one usable.
        Library second(libraryPath(Language::Greek));
        ASSERT_TRUE(second.loaded());
        EXPECT_EQ(call(second.getImage(), "bluestandbypng", ikPng).code, ZV_IMAGE_OK);
    }
    Result r = call(first.getImage(), "bluestandbypng", ikPng);
    ASSERT_EQ(r.code, ZV_IMAGE_OK);
    EXPECT_EQ(r.bitmap->width, size("BLUESTANDBYPNG", Language::Greek).width);
}

// Run in a fresh process (death-test style "threadsafe"), so that no earlier load of
// the component library can satisfy the dependency.
TEST_F(ImagePackLibrary, LoadFailsWithoutTheComponentLibraryBesideIt)
{
    // The threadsafe style re-runs the test binary for the child, so the child starts with no
    // library already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The library is copied alone into an empty temporary folder, so its dependency cannot be
    // found beside it. The child exits 0 only if dlopen fails and the error names
    // libqbtPackage.so, and _Exit skips destructors and atexit handlers in the child.
    EXPECT_EXIT(
        {
            namespace fs = std::filesystem;
            const fs::path folder = fs::temp_directory_path() / ("zv-imagepack-" + std::to_string(getpid()));
            fs::create_directories(folder);
            const fs::path copy = folder / "zv0009.bpl";
            fs::copy_file(libraryPath(Language::English), copy);
            void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
            const char* error = handle ? "" : dlerror();
            const bool refused = !handle && std::strstr(error, "libqbtPackage.so");
            fs::remove_all(folder);
            std::_Exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The UI layer that the library's PNG pictures stand on comes from the component
// library: the image library carries no second copy of it.
TEST_F(ImagePackLibrary, CarriesNoCopyOfTheUiLayer)
{
    for (Language lang : kLanguages) {
        const auto symbols = [&](const char* options) {
            // Runs the command named by ZV_NM on the library and gathers its whole output. A
            // nonzero exit status fails the test.
            const std::string command = std::string(ZV_NM) + " " + options + " '" + libraryPath(lang) + "'";
            FILE* nm = popen(command.c_str(), "r");
            std::string all;
            char line[4096];
            while (nm && std::fgets(line, sizeof line, nm))
                all += line;
            EXPECT_EQ(nm ? pclose(nm) : -1, 0);
            return all;
        };
        // The picture class's loading, a function of the UI layer's own (not inline in its
        // headers): taken from the component library, not defined here.
        const std::string loading = "_ZN2zv2ui8TGraphic13LoadFromBytesERK10QByteArray";
        // The loading function must be absent from the defined symbols and present among the
        // undefined dynamic ones, so the library takes it from elsewhere.
        EXPECT_EQ(symbols("--defined-only").find(loading), std::string::npos) << libraryBaseName(lang);
        EXPECT_NE(symbols("-D --undefined-only").find(loading), std::string::npos) << libraryBaseName(lang);
    }
}

TEST_F(ImagePackLibrary, ExportsOnlyGetImage)
{
    for (Language lang : kLanguages) {
        const std::string command =
            std::string(ZV_NM) + " -D --defined-only --format=posix '" + libraryPath(lang) + "'";
        FILE* nm = popen(command.c_str(), "r");
        ASSERT_NE(nm, nullptr);
        std::set<std::string> symbols;
        char line[512];
        while (std::fgets(line, sizeof line, nm)) {
            std::string symbol(line);
            // In posix format, each line starts with the symbol name followed by a space, so the
            // text before the first space is the name.
            symbols.insert(symbol.substr(0, symbol.find(' ')));
        }
        EXPECT_EQ(pclose(nm), 0);
        // Set equality requires exactly one exported symbol, GetImage, and nothing else.
        EXPECT_EQ(symbols, std::set<std::string>{"GetImage"}) << libraryBaseName(lang);
    }
}

} // namespace
