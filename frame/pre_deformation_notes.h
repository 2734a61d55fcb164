// The pre-deformations of a load case that the codes would not take, named beside every verdict: a
// pre-deflection smaller than the L/300 of DIN EN 1992-1-1, 5.9, and a pre-twist against the
// pre-deflection. Both may be meant (a stiffer tolerance class, a bearing tilt of known direction); the
// girder is computed as given, and each verdict says so, as it says that a unit weight below any
// concrete's leaves the self weight out.
#pragma once

namespace talvor {

// Judges the pre-deformations of the record Nr.K12 just read (RECH as read: V0 above 5 is n of L/n, up to
// 5 a length in m) into VORF. A pre-deflection of L/300 lies inside, also given in metres (0.1 m for 30 m),
// within the allowance of frame/input_bounds.h; no pre-deflection (0) with a pre-twist is smaller than
// L/300; a pre-twist and a pre-deflection of opposite signs act against each other.
// Reads RECH. No abort.
void judge_pre_deformations();

// The number of lines note_pre_deformations writes (0 to 2).
// Reads VORF. No abort.
int pre_deformation_lines();

// Writes the lines beside a verdict on the pre-deformations of its load case, one each:
// "mit Vorverformung kleiner als L/300 gerechnet (Satz Nr.K12, Spalten 31-40)" and "mit Vorverdrehung
// gegen v0 gerechnet (Satz Nr.K12, Spalten 41-50)".
//   unit     in   unit to write to
//   indent   in   blank columns before the line, those of the verdict it stands beside
// Returns the number of lines written. Reads VORF. No abort.
int note_pre_deformations(int unit, int indent);

}  // namespace talvor
