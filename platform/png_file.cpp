#include "platform/png_file.h"

#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace talvor::graphics {

namespace {

// libpng's errors end the file without a message of their own: the caller reports the failure.
[[noreturn]] void quiet_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quiet_warning(png_structp, png_const_charp) {}

}  // namespace

// A picture is mostly white with thin lines, so choosing a row filter gains little and costs much: the
// rows go unfiltered to zlib at level 3, about five times less work than adaptive filtering at the default
// level 6, for files about a tenth larger. Memory level 5 (a hash table of 4 K entries instead of 32 K,
// cheaper to slide along the window) saves another sixth of the work at the same file size.
cairo_status_t write_png(cairo_surface_t* surface, int fd) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24)
        return CAIRO_STATUS_INVALID_FORMAT;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (width < 1 || height < 1) return CAIRO_STATUS_INVALID_FORMAT;

    std::vector<png_byte> row(3 * static_cast<std::size_t>(width));
    // The stream writes to a copy of the descriptor, which its close closes; the caller's stays open.
    const int copy = fd >= 0 ? dup(fd) : -1;
    std::FILE* file = copy >= 0 ? fdopen(copy, "wb") : nullptr;
    if (file == nullptr) {
        if (copy >= 0) close(copy);
        return CAIRO_STATUS_WRITE_ERROR;
    }
    char buffer[1 << 16];  // a picture of some tens of kilobytes goes out in one or two writes
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return CAIRO_STATUS_NO_MEMORY;
    }
    // An error of libpng (a failed write) jumps back to here. The variables this block reads are all set
    // before the jump point and never changed after it.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return CAIRO_STATUS_WRITE_ERROR;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 255;
    png_set_bKGD(png, info, &white);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_set_compression_mem_level(png, 5);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // cairo keeps a pixel as the native 32-bit word 0x00RRGGBB.
        const unsigned char* in = data + static_cast<std::ptrdiff_t>(y) * stride;
        png_byte* out = row.data();
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            std::uint32_t p;
            std::memcpy(&p, in, 4);
            out[0] = static_cast<png_byte>(p >> 16);
            out[1] = static_cast<png_byte>(p >> 8);
            out[2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace talvor::graphics
