#include "gdi/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

namespace win16::gdi {

namespace {

// libpng reports errors by longjmp, so nothing here may own memory; the caller owns the row buffer.
bool Encode(std::FILE* file, const Surface& surface, png_bytep row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width()),
                 static_cast<png_uint_32>(surface.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height(); ++y) {
        const Pixel* src = surface.row(y);
        for (int x = 0; x < surface.width(); ++x) {
            row[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const Surface& surface, std::FILE* file) {
    if (surface.width() == 0 || surface.height() == 0) return false;
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width()) * 3);
    return Encode(file, surface, row.data()) && std::fflush(file) == 0;
}

bool WritePng(const Surface& surface, const std::string& path, std::string& error) {
    if (surface.width() == 0 || surface.height() == 0) {
        error = path + ": nothing to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width()) * 3);
    const bool encoded = Encode(file, surface, row.data());
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        error = path + ": the PNG could not be written";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace win16::gdi
