#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace zv::bench {

// libjpeg-turbo reading the file and decoding it to RGB rows in `pixels`, the comparator
// of our loads: a plain decode with no picture around it.
inline bool LibjpegDecode(const QByteArray& path, std::vector<unsigned char>& pixels)
{
    FILE* file = std::fopen(path.constData(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 3;
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
    return true;
}

} // namespace zv::bench
