// The PNG files of the pictures: the pixels read back exactly as drawn, the file's chunks, and the
// failures reported as a status.
#include "platform/png_file.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/picture_dir.h"

namespace fs = std::filesystem;
using talvor::graphics::write_png;

using talvor::testing::PictureDir;

namespace {

// An RGB24 surface of noise with a white band and a black line: every colour value occurs, and the file
// is far larger than one buffer of the writer.
cairo_surface_t* noise(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::uint32_t state = 12345u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            std::uint32_t p = state >> 8;
            if (y < 10) p = 0xffffffu;
            if (y == 20) p = 0u;
            std::memcpy(d + y * stride + 4 * x, &p, 4);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

std::uint32_t rgb(cairo_surface_t* s, int x, int y) {
    std::uint32_t p = 0;
    std::memcpy(&p, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
    return p & 0xffffffu;
}

// The chunk types of a PNG file in order, consecutive IDAT chunks as one.
std::vector<std::string> chunks(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), {});
    std::vector<std::string> types;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(b[at + i]);
        const std::string type = b.substr(at + 4, 4);
        if (types.empty() || type != "IDAT" || types.back() != "IDAT") types.push_back(type);
        at += 12 + n;
    }
    return types;
}

// Writes a surface into a new file of this name; the status of write_png.
cairo_status_t write_file(cairo_surface_t* s, const fs::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const cairo_status_t st = write_png(s, fd);
    if (fd >= 0) close(fd);
    return st;
}

TEST(PngFile, PixelsReadBackExactly) {
    PictureDir dir;
    cairo_surface_t* s = noise(301, 257);
    ASSERT_EQ(write_file(s, dir / "noise.png"), CAIRO_STATUS_SUCCESS);
    cairo_surface_t* back = cairo_image_surface_create_from_png((dir / "noise.png").c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(back), CAIRO_FORMAT_RGB24);  // opaque: no alpha channel
    ASSERT_EQ(cairo_image_surface_get_width(back), 301);
    ASSERT_EQ(cairo_image_surface_get_height(back), 257);
    int differ = 0;
    for (int y = 0; y < 257; ++y)
        for (int x = 0; x < 301; ++x) differ += rgb(back, x, y) != rgb(s, x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(chunks(dir / "noise.png"), (std::vector<std::string>{"IHDR", "bKGD", "IDAT", "IEND"}));
    cairo_surface_destroy(back);
    cairo_surface_destroy(s);
}

TEST(PngFile, FailuresAreReportedAsStatus) {
    PictureDir dir;
    cairo_surface_t* s = noise(301, 257);
    // No file to write into, and a file open for reading only.
    EXPECT_EQ(write_png(s, -1), CAIRO_STATUS_WRITE_ERROR);
    const int readOnly = open(dir.stem("").c_str(), O_RDONLY);
    EXPECT_EQ(write_png(s, readOnly), CAIRO_STATUS_WRITE_ERROR);
    close(readOnly);
    // A full device: the writes fail in the middle of the picture.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(write_file(s, "/dev/full"), CAIRO_STATUS_WRITE_ERROR);
    }
    cairo_surface_destroy(s);
    // Another pixel format is refused before anything is written.
    cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    EXPECT_EQ(write_file(alpha, dir / "alpha.png"), CAIRO_STATUS_INVALID_FORMAT);
    EXPECT_EQ(fs::file_size(dir / "alpha.png"), 0u);
    cairo_surface_destroy(alpha);
}

}  // namespace
