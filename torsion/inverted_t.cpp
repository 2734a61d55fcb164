// Split of the cracked compression body of an inverted T by one rule, whatever the neutral axis: the part
// of the body below the flange's upper face is the flange plate (plate 3), the part above it the web plate
// (plate 2). A body of the whole outline gives the flange and the web of the uncracked section, and a crack
// of small depth takes small parts off them, so that the torsion constant and the shear centre of the
// section move continuously with the neutral axis, also where it enters the outline. The body is the
// outline cut exactly by the neutral axis of the state itself, as the final compression body is; each part
// is evaluated as torsion/body_parts.h says.
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "section/records.h"
#include "torsion/body_parts.h"
#include "torsion/cracked_body_split.h"
#include "torsion/records.h"

namespace talvor::split {

Step Split::inverted_t() {
    BRO = 0.0f;
    STB = yb(6) - yb(3);
    // The outline with the strain ordinates of its corners (their ordinates in the neutral-axis frame), cut
    // by the neutral axis: the compression side lies above it in that frame.
    Part outline;
    for (int i = 1; i <= KOTO.NB; ++i) {
        float xn = 0.0f, yn = 0.0f;
        KOTR_1(yb(i), zb(i), xn, yn, VERF.BETA, 0.0f, 0.0f);
        outline.add(yb(i), zb(i), yn);
    }
    const Part body = clip(outline, Along::R, DYNUL, true);
    // The flange's upper face: outline corners o2, o3, o6 and o7.
    const float level = zb(3);
    const float size = std::fmax(yb(8) - yb(1), zb(1) - zb(4));
    const Part flange = cleaned(clip(body, Along::Z, level, false), size);
    const Part web = cleaned(clip(body, Along::Z, level, true), size);
    TOST.TW1 = 0.0f;
    TOWE.ZN1 = 0.0f;
    if (flange.n >= 3 && !evaluate_part(3, flange)) return Step::End;
    if (web.n >= 3 && !evaluate_part(2, web)) return Step::End;
    return Step::End;
}

}  // namespace talvor::split
