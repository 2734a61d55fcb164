// The working directory and the existence of files, from the operating system.
#pragma once

#include <string>
#include <string_view>

namespace talvor::files {

// The current working directory; empty when it cannot be determined.
std::string current_directory();
// True when the name holds no control character (bytes below 32, and 127). A name that does is no file
// name the program looks for or opens: the system would end it at a NUL, or it could never be typed
// again. Trailing blanks are part of the test like any other character.
bool plain_name(std::string_view name);
// True when a regular file (or a link to one) of this name exists; trailing blanks of the name are ignored.
// A name that is not plain (plain_name) names no file.
bool file_exists(std::string_view name);
// True when a file of this name can be opened for writing: an existing file is opened without changing it,
// a new one is created and removed again at once. Trailing blanks of the name are ignored; a name that is
// not plain, a directory, a pipe without a reader and a link that leads nowhere cannot be written.
bool can_write(std::string_view name);
// True when both names exist and are the same file: the same name, a link to it, or a name the file
// system takes for it. Trailing blanks of the names are ignored.
bool same_file(std::string_view a, std::string_view b);

}  // namespace talvor::files
