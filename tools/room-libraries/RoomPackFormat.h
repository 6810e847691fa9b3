#pragma once
/* The pack a room-picture library carries, written by room-pack-gen. All numbers are
 * little-endian 32-bit; offsets count from the start of the pack.
 *   header   "ZVRP", version, picture count
 *   families 8 x (first picture, picture count), family 1 first
 *   pictures count x (width, height, JPEG offset, JPEG size, text offset, text size)
 *   data     the JPEG files and texts; a text is a 16-bit length and UTF-8 bytes for the
 *            file name, a 16-bit number of shades, then each shade name the same way. */

#define ZV_ROOM_PACK_MAGIC "ZVRP"
#define ZV_ROOM_PACK_VERSION 1u
#define ZV_ROOM_PACK_FAMILIES 8
#define ZV_ROOM_PACK_HEADER_BYTES 12u
#define ZV_ROOM_PACK_FAMILY_BYTES 8u
#define ZV_ROOM_PACK_PICTURE_BYTES 24u
