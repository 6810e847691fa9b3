#pragma once
/* What a room-picture library and the program exchange: the description of one picture
 * and a colour family's picture list. A plain C interface, so that no C++ object, heap
 * or exception crosses the library boundary. Texts go to the caller through callbacks
 * that the caller puts in the record, so whatever the library says is the caller's copy
 * from the start; pictures are copied into buffers the caller allocates.
 *
 * A library exports, by these names:
 *   const TImageList* GetImages(int32_t colorFamily);
 *   void GetImageInfo(int32_t imageNo, int32_t colorFamily, TImgStruct* info);
 * GetImages answers null for a family it does not know. The list stays valid and
 * unchanged, and belongs to the library, until the library is unloaded. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TImgStruct TImgStruct;
struct TImgStruct {
    int32_t Extra1; /* the library's; the program never reads them */
    int32_t Extra2;
    /* The caller's: the library calls these with UTF-8 bytes (not terminated). */
    void (*SetFileName)(TImgStruct* info, const char* text, int32_t length);
    void (*AddColor)(TImgStruct* info, const char* text, int32_t length);
    void* Owner;
};

/* Pixels of a copied picture: 32 bits each, 0xffRRGGBB in native byte order. */
typedef struct TImageList TImageList;
struct TImageList {
    int32_t (*Count)(const TImageList* list);
    /* Width and height of picture index (from 0); 0 on success. */
    int32_t (*Size)(const TImageList* list, int32_t index, int32_t* width, int32_t* height);
    /* Copies picture index into the caller's buffer of exactly that size; 0 on success. */
    int32_t (*Copy)(const TImageList* list, int32_t index, uint8_t* bits, int32_t bytesPerLine, int32_t width,
                    int32_t height);
};

typedef const TImageList* (*TGetImagesFunc)(int32_t colorFamily);
typedef void (*TGetImageInfoProc)(int32_t imageNo, int32_t colorFamily, TImgStruct* info);

#define ZV_GET_IMAGES_NAME "GetImages"
#define ZV_GET_IMAGE_INFO_NAME "GetImageInfo"

#ifdef __cplusplus
}
#endif
