// The failure of a write that the system refused: a record or the close of a result file (a full disk, a
// device that refuses it), or a file of the result set that cannot be put in place. The record runtime
// (platform/record_units.h) and the pictures (platform/graphics.h) throw it; the main program catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace recio {

// A record, or the close, of a file written by openReplace that the system did not take (a full disk, a
// device that refuses it), or a file of the result set that cannot be put in place: the report cannot go
// on, and the run must not look as if it had. The file's temporary copy is removed; `file` is its name as
// given to openReplace, `reason` a line for the user that says why where the name alone does not (empty
// otherwise).
class WriteError : public std::runtime_error {
  public:
    explicit WriteError(std::string name, std::string why = {})
        : std::runtime_error("cannot write " + name), file(std::move(name)), reason(std::move(why)) {}
    std::string file;
    std::string reason;
};

}  // namespace recio
