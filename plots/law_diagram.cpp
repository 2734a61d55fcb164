#include "plots/law_diagram.h"

namespace talvor {

// The results window is not drawn yet: the diagram is accepted and nothing is drawn.
void BILD2F(int, int, Mat<double>, Mat<double>, Mat<const float>, Mat<const float>, const Chars<32>&, int,
            int, int, int, Vec<const int>, int, int) {}

}  // namespace talvor
