#include "plots/section_picture.h"

namespace talvor {

// The results window is not drawn yet: the picture is accepted and nothing is drawn.
void BIQWTO(int, int, int, int, int, int, int, int, Vec<const float>, Vec<const float>, Vec<const float>,
            Vec<const float>, Vec<const float>, Vec<const float>, Vec<const float>, Vec<const float>,
            Vec<const float>, Vec<const float>, Vec<const float>, Vec<const float>, Mat<double>, Mat<double>,
            int, int, int) {}

}  // namespace talvor
