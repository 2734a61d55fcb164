// The pixels of one picture reduced to a line, for the reviewed golden lists of picture_pixels.h.
#pragma once

#include <filesystem>
#include <string>

namespace talvor::e2e {

// "<width>x<height> <hash>" of a PNG file decoded to pixels: the hash is the 64-bit FNV-1a hash of the
// red, green, blue and alpha bytes of every pixel, row by row from the top, so it does not depend on the
// colour type or the memory layout the decoder chose. "unreadable" when the file does not decode.
std::string pixel_digest(const std::filesystem::path& png);

}  // namespace talvor::e2e
