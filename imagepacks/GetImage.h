// The C interface of the language image libraries (zv0009.bpl, zv1032.bpl).
// A library exports only GetImage; the bitmap it hands out carries its own release
// function, so a caller needs no second symbol from the library.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#include <memory>
extern "C" {
#endif

// How the stored picture is read.
typedef enum TImageKind { ikBmp = 0, ikPng = 1, ikJpeg = 2 } TImageKind;

// Result codes of GetImage.
enum {
    ZV_IMAGE_OK = 0,        // *result holds a new bitmap (possibly empty, 0 x 0)
    ZV_IMAGE_NOT_FOUND = 1, // the library holds no picture of that name; *result is null
    ZV_IMAGE_FAILED = 2     // bad arguments or out of memory; *result is null
};

// A decoded picture: 32-bit pixels 0xAARRGGBB in native byte order, top row first
// (the layout of QImage::Format_ARGB32). An undecodable picture is empty: 0 x 0, bits null.
typedef struct ZvBitmap ZvBitmap;
struct ZvBitmap {
    int32_t width;
    int32_t height;
    int32_t bytesPerLine;
    int32_t hasAlpha; // 0: every pixel is opaque
    const uint8_t* bits;
    void (*release)(ZvBitmap* self); // frees the bitmap; call exactly once
    void* owner;                     // the library's own
};

// Looks the picture up by name (ASCII letters in any case) and decodes it as `kind`.
// Data not of that kind, or a kind outside 0 to 2 (whatever the name), gives an empty bitmap.
typedef int32_t (*TGetImageFunc)(const char* name, int32_t kind, ZvBitmap** result);

__attribute__((visibility("default"))) int32_t GetImage(const char* name, int32_t kind, ZvBitmap** result);

#ifdef __cplusplus
}

struct ZvBitmapRelease {
    void operator()(ZvBitmap* bitmap) const noexcept { bitmap->release(bitmap); }
};
using ZvBitmapPtr = std::unique_ptr<ZvBitmap, ZvBitmapRelease>;
#endif
