// The results page of one second-order evaluation pass of the girder analysis: pre-deformations, section
// ordinates and moments, the factors and results of the closed-form solution, the deformations with
// their limits, and the moments for the ultimate-limit-state check of the section.
#pragma once

#include "girder/energy/closed_form.h"

namespace talvor {

// Writes the results page to the result unit. Force unit = MN or kN after EINH.KEH (1 = MN layouts, any
// other value kN layouts); moments in force unit*m, lengths in m, angles in rad.
//   I       in/out  in: code of the line budget, 0 normal (the girder analysis passes 0), -1 short, any
//                   other value the budget itself; out: 0 after a complete deformation result, -1 after
//                   the bifurcation case (no pre-deformations) or the verdict of insufficient safety
//   NH      in      0 constant height, otherwise duo-pitch girder
//   TLVORH  in      span L
//   U0      in      horizontal pre-deflection v0M of the shear centre at midspan
//   T0      in      pre-twist teta,0 at midspan
//   BRUCHM  in      main bending moment My at midspan of this pass
//   BMUQ0   in      part of the midspan My from the constant load q+g2 on the top chord
//   BMUG0   in      part from the constant part of the self weight g1
//   BMUGD   in      part from the triangular part of the self weight (duo-pitch girder)
//   VM0     in      ratio of the moment from the constant load to the total moment
//   VMD     in      ratio of the moment from the triangular load to the total moment
//   YMA     in      duo-pitch girder: shear centre at the support (state I) in the input system
//   YMT     in      duo-pitch girder: shear centre at midspan in the input system
//   YM      in      zM: shear centre from the elastic centroid (constant height: of midspan; duo-pitch
//                   girder: of the critical section)
//   YMOG    in      distance of the shear centre from the top edge of the girder
//   YQ0     in      duo-pitch girder: top edge of the top chord from the shear centre, at the support
//   DYQ     in      duo-pitch girder: its difference at midspan (from the shear centre of midspan)
//   YG0     in      duo-pitch girder: geometric centroid from the shear centre, at the support
//   DYG     in      duo-pitch girder: its difference at midspan
//   YES     in      zS: ordinate of the elastic centroid in the input system
//   YL      in      constant height: top edge of the top chord (zOG) from the shear centre
//   YLG     in      constant height: geometric centroid from the shear centre
//   FK1     in      factor k1 of the uniform load (closed_form_constants)
//   F2P, F3P, F4P, F5P       in   factors k2 .. k5 (FORMEL)
//   F1H, F2HP, F5DY, F5DM    in   duo-pitch girder: factors k1, k2, k5-1, k5-2 (FORMEL)
//   TW                       in   duo-pitch girder: the twist of its factors, local or not (FORMEL)
//   FC, FC1, AMXK, SHFK      in   c, c1, critical moment Mm,kr, eta,kr = Mm,kr/My (FORMEL)
//   Z1, Z2, Z3, FN1, FN2, FN3   in   numerator and denominator terms of teta,1 (FORMEL)
//   UM      in      vM = v0M eta,ki (FORMEL)
//   U2      in      v,m, mean horizontal displacement at midspan for Mz = My (teta,0 + teta,1)
//   T2      in      teta,1, midspan twist
//   VKRI    in      displacement limit L/n [m], n = ENDE.UMAX
//   HTOL    in      tolerance of the displacement comparison in whole millimetres (at most 5)
//   TOMO    in      torsion moment at the fork support with vM
//   TOMO_U2 in      the same with the whole deflection v0M + v,m
//   BMT2    in      Mz at the section of the ultimate-limit-state check from teta,1
//   BMT0    in      Mz there from the pre-twist
//   AMY     in      total Mz there
//   BMKQ0, BMKG0, BMKGD   in   My parts at the critical section (as BMUQ0, BMUG0, BMUGD)
//   BMKSU   in      their sum; 0 = no critical section apart from midspan
//   T0KR    in      pre-twist at the critical section
//   ZLKRI   in      x/L of the critical section
//   SZL     in      sin(pi ZLKRI)
// Effects: the page lines and EINAUS.KSU (a new page first when the budget does not fit); on the
// deformation path STEU.LZA = 3 (v,m exceeds L/n), 2 (reaches it) or 1 (reaches 90 % of it), else
// LZA is left as it was. The verdict of insufficient safety is repeated on the control window unless
// that is the result unit; an exceeded L/n is repeated on the control window always.
// A pass without a finite second-order state (eta,kr^2 = 1 in 4-byte reals, or FN1 + FN2 + FN3 = 0, as
// FORMEL reports) gets the verdict like eta,kr < 1, and its eta,ki field is printed as asterisks.
// No abort: the verdict is a result, the caller decides.
void ERGEBN(int& I, int NH, float TLVORH, float U0, float T0, float BRUCHM, float BMUQ0, float BMUG0,
            float BMUGD, float VM0, float VMD, float YMA, float YMT, float YM, float YMOG, float YQ0,
            float DYQ, float YG0, float DYG, float YES, float YL, float YLG, float FK1, float F2P, float F3P,
            float F4P, float F5P, float F1H, float F2HP, float F5DY, float F5DM, const TwistShape& TW,
            float FC, float FC1, float AMXK, float SHFK, float Z1, float Z2, float Z3, float FN1, float FN2,
            float FN3, float UM, float U2, float T2, float VKRI, float HTOL, float TOMO, float TOMO_U2,
            float BMT2, float BMT0, float AMY, float BMKQ0, float BMKG0, float BMKGD, float BMKSU, float T0KR,
            float ZLKRI, float SZL);

}  // namespace talvor
