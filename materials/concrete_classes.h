// Concrete strength classes: the class tables of the design codes, the decoding of a class code and the
// class whose strength bracket holds a given strength.
#pragma once

#include "platform/text.h"

namespace talvor {

// Class table of the newer codes (rows 1..18; rows 16..18 are the UHPFRC classes).
inline constexpr int NCLASS = 18;
inline constexpr const char* CKL[NCLASS] = {"C12/15  ", "C16/20  ", "C20/25  ", "C25/30  ", "C30/37  ",
                                            "C35/45  ", "C40/50  ", "C45/55  ", "C50/60  ", "C55/67  ",
                                            "C60/75  ", "C70/85  ", "C80/95  ", "C90/105 ", "C100/115",
                                            "C130/145", "C150/165", "C175/190"};
inline constexpr int KLC[NCLASS] = {12, 16, 20, 25, 30, 35,  40,  45,  50,
                                    55, 60, 70, 80, 90, 100, 130, 150, 175};
inline constexpr int KLC2[NCLASS] = {15, 20, 25, 30, 37,  45,  50,  55,  60,
                                     67, 75, 85, 95, 105, 115, 145, 165, 190};
// Class table of DIN 1045:1988 (rows 1..4).
inline constexpr const char* BKL[4] = {"B55     ", "B45     ", "B35     ", "B25     "};

// Decodes the class code of a table class into BEKL.
//   BN       in    class code (fck and fck,cube run together, e.g. 3037; below 1000 a class of DIN 1045:1988)
//   NAUS     out   0 when found, -100 when the code names no class
//   KDIN     in    code selector
//   DINPLO   out   caption index of the law plot
//   LEGBKL   out   legend of the law plot
// No abort of its own: a code that names no class gives its message on the result unit and the control
// window and NAUS = -100; the caller refuses the class.
void BEKLASSE(float BN, int& NAUS, int KDIN, int& DINPLO, Chars<32>& LEGBKL);

// Whether a class code names a class of the tables, as BEKLASSE decodes it (a code below 1000 a class of
// DIN 1045:1988 in the force unit of EINH.KEH); whether the code of the example admits it is the law
// builders' to judge. Writes no record.
//   BN   in   class code
// No abort.
bool names_table_class(float BN);

// The mean strength fcm = fck + 12 N/mm^2 of the UHPFRC class a class code names (C130/145, C150/165,
// C175/190: 142, 162 and 187 N/mm^2), as the UHPFRC class law takes it; 0 when the code names none of
// them. Writes no record.
//   BN   in   class code (fck and fck,cube run together, e.g. 150165)
// No abort.
float uhpfrc_class_mean_strength(float BN);

// The class whose strength bracket holds a strength.
//   FCKT   in    characteristic strength [N/mm^2]
//   CKL_   out   class code of the class (fck and fck,cube run together)
//   KL1    out   fck of the class [N/mm^2]
//   KL2    out   fck,cube of the class [N/mm^2]
//   KLC_   out   row of the class table
// No abort: when no bracket holds the strength all four are 0 and a message is written.
void C_KLASSE(float FCKT, float& CKL_, int& KL1, int& KL2, int& KLC_);

// The digits of |NUM| left-aligned in four characters ("5   ", "150 ", "1000").
//   NUM   in    the number
//   STR   out   its digits
// No abort.
void NUM_TO_STR(int NUM, Chars<4>& STR);

}  // namespace talvor
