// The working directory and the existence of files, from the operating system.
#pragma once

#include <string>
#include <string_view>

namespace talvor::files {

// The current working directory; empty when it cannot be determined.
std::string current_directory();
// True when a regular file (or a link to one) of this name exists; trailing blanks of the name are ignored.
bool file_exists(std::string_view name);

}  // namespace talvor::files
