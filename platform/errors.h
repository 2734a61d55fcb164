// Faults of the program itself, never of the user's data: a layout that cannot be parsed, an item that
// does not match its descriptor, a unit used the wrong way, an array index outside its declared bounds, an
// impossible conversion. Anything a user's data can cause is reported and ends in a unit-sign abort
// instead; these exceptions only ever mean that the program has to be mended.
#pragma once

#include <stdexcept>

namespace talvor {

// The base of every internal fault.
class ProgrammingError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// An array index outside the declared bounds of its array (checked in debug and sanitizer builds).
class IndexError : public ProgrammingError {
  public:
    using ProgrammingError::ProgrammingError;
};

}  // namespace talvor
