// Parts of a compression body cut by straight lines, and their evaluation as torsion plates: the tools of
// the splits that divide a body by one rule (the inverted T at its flange's upper face, a strip along the
// neutral axis). Used only by the files of the split.
#pragma once

namespace talvor::split {

// Corners of one part of the body (section frame y, z [m]) with their strain ordinates r (the ordinates in
// the neutral-axis frame, linear along every edge).
struct Part {
    int n = 0;
    float y[16] = {}, z[16] = {}, r[16] = {};
    void add(float yv, float zv, float rv);
};

// Which value of a corner a cut compares.
enum class Along { Y, Z, R };

// The part clipped to the side of the line where the value `along` lies at most (below) or at least (not
// below) vc; where an edge crosses the line the new corner takes the values between the edge's ends.
Part clip(const Part& in, Along along, float vc, bool below);

// The part without repeated corners and without corners on the straight line of their neighbours, to a
// millionth of size [m].
Part cleaned(const Part& in, float size);

// Plate k from the part: moduli on its strain ordinates, then its constant and shear centre, as a rectangle
// in closed form where it is one, else by the potential method (which takes thin plates in closed form
// itself); a part whose potential method stays inaccurate beyond 3 % takes the rectangle of its area and
// width at its centroid. Returns false after an abort of the potential method.
bool evaluate_part(int k, const Part& p);

}  // namespace talvor::split
