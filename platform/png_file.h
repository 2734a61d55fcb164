// Writing a drawn picture as a PNG file.
#pragma once

#include <cairo.h>

namespace talvor::graphics {

// Writes an image surface as a PNG file: 8-bit RGB without interlacing, with a white background chunk,
// the pixels exactly as the surface holds them.
//   surface  an image surface of format RGB24 (in)
//   fd       a descriptor of the file, open for writing and positioned at its start (in); it stays open,
//            so that the caller can sync and close the file
// Returns CAIRO_STATUS_SUCCESS; CAIRO_STATUS_INVALID_FORMAT for a surface of another format, without data
// or without pixels (nothing written); CAIRO_STATUS_NO_MEMORY when the encoder cannot start;
// CAIRO_STATUS_WRITE_ERROR when the file cannot be written (a partly written file may then remain).
// No abort; nothing is printed.
cairo_status_t write_png(cairo_surface_t* surface, int fd);

}  // namespace talvor::graphics
