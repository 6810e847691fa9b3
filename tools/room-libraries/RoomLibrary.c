/* A room-picture library: the pictures of one room type and style in the eight colour
 * families, held as JPEG files in the pack that the library carries, decoded into the
 * caller's buffer on every copy. Plain C on libjpeg alone, so that nothing of a runtime
 * that pins libraries in memory comes in, and no error leaves a call other than as a
 * result code. */
#include "app/data/ImageStructure.h"
#include "tools/room-libraries/RoomPackFormat.h"

#include <setjmp.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <jpeglib.h>

#define EXPORT __attribute__((visibility("default")))

/* The pack, between these two labels (see RoomPackData.c.in). */
extern const uint8_t zvRoomPack[] __attribute__((visibility("hidden")));
extern const uint8_t zvRoomPackEnd[] __attribute__((visibility("hidden")));

static uint32_t packSize(void)
{
    return (uint32_t)(zvRoomPackEnd - zvRoomPack);
}

/* The bytes at offset, or null when size bytes from there lie outside the pack. */
static const uint8_t* span(uint32_t offset, uint32_t size)
{
    if (offset > packSize() || size > packSize() - offset)
        return NULL;
    return zvRoomPack + offset;
}

static int read32(uint32_t offset, uint32_t* value)
{
    const uint8_t* p = span(offset, 4);
    if (!p)
        return 0;
    *value = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    return 1;
}

static uint32_t read16(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}

typedef struct {
    TImageList list;
    int32_t family;
} FamilyList;

#define TABLE_START (ZV_ROOM_PACK_HEADER_BYTES + ZV_ROOM_PACK_FAMILIES * ZV_ROOM_PACK_FAMILY_BYTES)

/* The first picture and the number of pictures of a family; 0 for a family outside 1 to 8
 * or a pack that does not hold what its header says. */
static int familyRange(int32_t family, uint32_t* first, uint32_t* count)
{
    uint32_t version = 0, total = 0;
    const uint8_t* magic = span(0, 4);
    if (family < 1 || family > ZV_ROOM_PACK_FAMILIES || !magic || memcmp(magic, ZV_ROOM_PACK_MAGIC, 4) != 0
        || !read32(4, &version) || version != ZV_ROOM_PACK_VERSION || !read32(8, &total) || packSize() < TABLE_START
        || total > (packSize() - TABLE_START) / ZV_ROOM_PACK_PICTURE_BYTES)
        return 0;
    const uint32_t entry = ZV_ROOM_PACK_HEADER_BYTES + (uint32_t)(family - 1) * ZV_ROOM_PACK_FAMILY_BYTES;
    return read32(entry, first) && read32(entry + 4, count) && *first <= total && *count <= total - *first;
}

/* The table record of picture index of the family: its offset in the pack, or 0. */
static uint32_t pictureRecord(int32_t family, int32_t index)
{
    uint32_t first = 0, count = 0;
    if (!familyRange(family, &first, &count) || index < 0 || (uint32_t)index >= count)
        return 0;
    return TABLE_START + (first + (uint32_t)index) * ZV_ROOM_PACK_PICTURE_BYTES;
}

static int32_t familyOf(const TImageList* list)
{
    return list ? ((const FamilyList*)list)->family : 0;
}

static int32_t countOf(const TImageList* list)
{
    uint32_t first = 0, count = 0;
    if (!familyRange(familyOf(list), &first, &count) || count > INT32_MAX)
        return 0;
    return (int32_t)count;
}

static int32_t sizeOf(const TImageList* list, int32_t index, int32_t* width, int32_t* height)
{
    const uint32_t record = pictureRecord(familyOf(list), index);
    uint32_t w = 0, h = 0;
    if (!record || !width || !height || !read32(record, &w) || !read32(record + 4, &h) || w > INT32_MAX
        || h > INT32_MAX)
        return -1;
    *width = (int32_t)w;
    *height = (int32_t)h;
    return 0;
}

typedef struct {
    struct jpeg_error_mgr pub;
    jmp_buf jump;
} ErrorManager;

static void onError(j_common_ptr cinfo)
{
    longjmp(((ErrorManager*)cinfo->err)->jump, 1);
}

static void onMessage(j_common_ptr cinfo)
{
    (void)cinfo;
}

static int32_t decode(const uint8_t* jpeg, uint32_t size, uint8_t* bits, int32_t bytesPerLine, int32_t width,
                      int32_t height)
{
    struct jpeg_decompress_struct cinfo;
    ErrorManager errors;
    memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.output_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return -1;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg, size);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA; /* 0xffRRGGBB in little-endian words */
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != (JDIMENSION)width || cinfo.output_height != (JDIMENSION)height
        || cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return -1;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bits + (size_t)cinfo.output_scanline * (size_t)bytesPerLine;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

static int32_t copyOf(const TImageList* list, int32_t index, uint8_t* bits, int32_t bytesPerLine, int32_t width,
                      int32_t height)
{
    const uint32_t record = pictureRecord(familyOf(list), index);
    int32_t w = 0, h = 0;
    uint32_t offset = 0, size = 0;
    if (!record || !bits || sizeOf(list, index, &w, &h) != 0 || w != width || h != height || width < 1
        || bytesPerLine / 4 < width || !read32(record + 8, &offset) || !read32(record + 12, &size))
        return -1;
    const uint8_t* jpeg = span(offset, size);
    if (!jpeg)
        return -1;
    return decode(jpeg, size, bits, bytesPerLine, width, height);
}

#define FAMILY(f)                                                                                                      \
    {                                                                                                                  \
        {countOf, sizeOf, copyOf}, f                                                                                   \
    }
static const FamilyList families[ZV_ROOM_PACK_FAMILIES] = {FAMILY(1), FAMILY(2), FAMILY(3), FAMILY(4),
                                                           FAMILY(5), FAMILY(6), FAMILY(7), FAMILY(8)};

EXPORT const TImageList* GetImages(int32_t colorFamily)
{
    if (colorFamily < 1 || colorFamily > ZV_ROOM_PACK_FAMILIES)
        return NULL;
    return &families[colorFamily - 1].list;
}

/* Hands the next length-prefixed text to the callback; 0 when it runs past the end. */
static int handOver(const uint8_t** p, const uint8_t* end, TImgStruct* info,
                    void (*callback)(TImgStruct*, const char*, int32_t))
{
    if (end - *p < 2)
        return 0;
    const uint32_t length = read16(*p);
    if ((uint32_t)(end - *p - 2) < length)
        return 0;
    callback(info, (const char*)*p + 2, (int32_t)length);
    *p += 2 + length;
    return 1;
}

EXPORT void GetImageInfo(int32_t imageNo, int32_t colorFamily, TImgStruct* info)
{
    const uint32_t record = imageNo >= 1 ? pictureRecord(colorFamily, imageNo - 1) : 0;
    uint32_t offset = 0, size = 0;
    if (!record || !info || !info->SetFileName || !info->AddColor || !read32(record + 16, &offset)
        || !read32(record + 20, &size))
        return;
    const uint8_t* p = span(offset, size);
    if (!p)
        return;
    const uint8_t* end = p + size;
    if (!handOver(&p, end, info, info->SetFileName) || end - p < 2)
        return;
    uint32_t shades = read16(p);
    p += 2;
    while (shades-- > 0 && handOver(&p, end, info, info->AddColor))
        ;
}
