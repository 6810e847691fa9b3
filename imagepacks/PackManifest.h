// The list of pictures of the language image libraries (imagepacks/manifest.tsv),
// read by the generator, the tests and the forms.
#pragma once

#include <string>
#include <vector>

namespace zv::imagepack {

enum class Language { English = 9, Greek = 1032 };
inline constexpr Language kLanguages[] = {Language::English, Language::Greek};

enum class StoredKind { Png, Bmp };

struct PictureSize {
    int width = 0;
    int height = 0;
    int bits = 0; // 32: with alpha (PNG) or a 32-bit bitmap; 24: opaque
};

struct PictureSpec {
    std::string name;
    StoredKind kind = StoredKind::Png;
    PictureSize english;
    PictureSize greek;
    bool shared = false; // the same bytes in both libraries

    const PictureSize& size(Language language) const { return language == Language::English ? english : greek; }
};

// Throws std::runtime_error naming the file and line when the manifest is malformed.
std::vector<PictureSpec> readManifest(const std::string& path);

// "zv0009", "zv1032"
std::string libraryBaseName(Language language);

} // namespace zv::imagepack
