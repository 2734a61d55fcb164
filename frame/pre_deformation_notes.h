// The inputs of a load case that the codes would not take, named beside every verdict: a pre-deflection
// smaller than the L/300 of DIN EN 1992-1-1, 5.9, a pre-twist against the pre-deflection, and a line load
// g2 or q below 0.1 kN/m. The pre-deformations may be meant (a stiffer tolerance class, a bearing tilt of
// known direction); a line load of a few N/m is no load any girder carries and is most likely typed in MN
// in a data file in kN (0.004 for 4 kN/m), where "no load" is written as 0. A negative g2 or q, a load
// that lifts the girder (suction on a roof), is computed with the factor of a favourable action; it makes
// the verdict better, and a minus sign typed in error or a load typed in the column of the other gives it as
// well (a permanent load that lifts a roof is almost never meant). The girder is computed as given, and
// each verdict says so, as it says that a unit weight below any concrete's leaves the self weight out.
#pragma once

#include <string_view>

namespace talvor {

// Half a unit of the last digit typed in a numeric field read with Fw.0: 0.00005 for "0.0333", 0.5 for
// "300." or "300", 0.00005 for "3.33E-2". The digits typed bound the value meant: a value within this of a
// bound may be the bound, rounded. 0 for a field without digits (blank).
//   field   in   the columns of the field as they stand in the line
// No abort.
double typed_half_unit(std::string_view field);

// Judges the pre-deformations and line loads of the record Nr.K12 just read (RECH as read: V0 above 5 is n
// of L/n, up to 5 a length in m) into VORF. A pre-deflection of L/300 lies inside, also given in metres
// (0.1 m for 30 m), within the allowance of frame/input_bounds.h and within the rounding of the digits
// typed (0.0333 m for 10 m, whose L/300 is 0.03333 m; n 300.4 is not 300); no pre-deflection (0) with a
// pre-twist is smaller than L/300; a pre-twist and a pre-deflection of opposite signs act against each
// other. A line load g2 or q that is not 0 but lies below 0.1 kN/m (1e-4 MN/m) either way is named; 0.1
// kN/m itself is not. A negative g2 or q is named, however small.
//   v0HalfUnit   in   half a unit of the last digit typed for V0 (typed_half_unit of columns 31-40), 0 to
//                     take V0 as exact
// Reads RECH and EINH.FKR. No abort.
void judge_pre_deformations(double v0HalfUnit = 0.0);

// The number of lines note_pre_deformations writes (0 to 9; without the combination's line where
// COMBINATION is false). Reads VORF. No abort.
int pre_deformation_lines(bool combination = true);

// Writes the lines beside a verdict on the record Nr.K12 of its load case, one each: "mit Vorverformung
// kleiner als L/300 gerechnet (Satz Nr.K12, Spalten 31-40)", "mit Vorverdrehung gegen v0 gerechnet (Satz
// Nr.K12, Spalten 41-50)", "mit g2 unter 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 11-20)", "mit q unter
// 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 21-30)", "mit negativem g2 gerechnet (Satz Nr.K12, Spalten
// 11-20)" and "mit negativem q gerechnet (Satz Nr.K12, Spalten 21-30)"; and those the girder analysis sets:
// "Kippen bei Biegung nach oben nicht nachgewiesen (Satz Nr.K12, Spalten 21-30)" (VORF.HEBT, the columns
// of the loads that bend the girder upward), with "Biegung nach oben: My = ... bei x/L = ..., M_Rd = ..."
// where every section carries that moment (VORF.HEBTXI, HEBTM, HEBTMR), and "maßgebende Lastkombination:
// ..." (VORF.KOMB).
//   unit          in   unit to write to
//   indent        in   blank columns before the line, those of the verdict it stands beside
//   combination   in   false: without the line of the combination (a page that names it already)
// Returns the number of lines written. Reads VORF and EINH.KEH. No abort.
int note_pre_deformations(int unit, int indent, bool combination = true);

}  // namespace talvor
