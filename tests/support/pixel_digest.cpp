// The pixel digest of a picture, in the test support library, which is compiled with optimisation: its loop
// over every pixel, unoptimised under the sanitizers, took as long as decoding the picture (the whole
// digest now takes half the time).
#include "support/pixel_digest.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace talvor::e2e {

std::string pixel_digest(const std::filesystem::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return "unreadable";
    }
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::uint32_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, row + 4 * x, 4);  // cairo's native-endian 0xAARRGGBB
            mix((p >> 16) & 0xffu);
            mix((p >> 8) & 0xffu);
            mix(p & 0xffu);
            mix(alpha ? p >> 24 : 0xffu);
        }
    }
    cairo_surface_destroy(s);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%dx%d %016llx", w, h, static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace talvor::e2e
