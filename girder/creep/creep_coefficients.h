// Creep coefficients phi(t,t0) of normal and high-strength concrete after DIN EN 1992-1-1 Annex B, for
// the two loading stages of the creep step: the self weight g1 and the later permanent load g2.
//
// The creep step calls KRZAHL once or twice. The first call computes the coefficient of the first stage
// and, when that stage is loaded before 28 days, the class of the strength fck(t0) at loading; otherwise
// it finishes the second stage at once. Between the calls the creep step computes the concrete edge stress
// under the self weight at t0; the second call applies the nonlinear-creep rule with that stress and
// finishes the second stage. The calls pass their values through the record HIL2.
//
// The formulas follow Annex B with these choices of the program: the temperature- and cement-adjusted
// loading age t0 is used in beta(t0) and in beta_c(t,t0) alike, HZ is 0 exactly at 20 degrees (the factor
// 1), the notional size takes the whole perimeter of the outline, and the age t considered is finite.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Which call of a creep-coefficient routine within one creep step.
enum class CreepCall {
    First,   // before the stress at t0 is known
    Second,  // with the concrete edge stress at t0
};

// Factors of Annex B that depend only on the concrete, the humidity and the notional size.
struct CreepBasics {
    float ALFA1 = 0, ALFA2 = 0, ALFA3 = 0;  // (35/fcm)^0.7, ^0.2, ^0.5 (B.8c)
    float BETH = 0;                         // beta_H (B.8a, B.8b)
    float PHIRH = 0;                        // phi_RH (B.3a, B.3b)
    float BETFCM = 0;                       // beta(fcm) (B.4)
};

// The factors of DIN EN 1992-1-1, Annex B, of one concrete in one climate, in 4-byte reals.
//   FCM   in   mean compressive strength fcm at 28 days [N/mm^2]
//   H0    in   notional size h0 = 2 Ac/u [mm]
//   RH    in   relative humidity of the ambient air [%]
// Made for the range of Annex B: normal and high-strength concrete (fcm up to about 100 N/mm^2, the
// formulas switching at fcm = 35 as B.3a/B.3b and B.8a/B.8b do), RH from 20 to 100 % (record Nr.4.3
// refuses any other) and h0 of a girder (some 50 mm up; beta_H is capped at 1500 alpha3 for thick
// members). Outside: RH above 100 % turns phi_RH below 1 and the creep negative in the end; fcm or h0 of 0
// or below divide by zero (neither reaches here: fcm comes from the concrete law, h0 from an outline with
// area). UHPFRC takes its coefficients from its own guideline (girder/creep/uhpfrc_creep.h). No abort.
CreepBasics creep_basics(float FCM, float H0, float RH);

// Temperature-adjusted length of one hardening interval (B.10): e^HZ * DTC with
// HZ = 13.65 - 4000/(TC + 273), and HZ = 0 exactly at 20 degrees.
// TC temperature [degrees C] (in), DTC length [days] (in). Returns [days].
float temperature_adjusted_length(float TC, float DTC);

// Loading age adjusted for the cement class (B.9), at least 0.5 days.
// T0T temperature-adjusted age [days] (in), ZK cement class 'S', 'N' or 'R' (in; the input refuses any
// other letter, so another one is a fault of the program: ProgrammingError). Returns [days].
float cement_adjusted_age(float T0T, char ZK);

// The coefficient of one loading stage (B.1, B.2, B.5, B.7).
struct CreepAtAge {
    float BETC = 0;   // beta_c(t,t0)
    float BETT0 = 0;  // beta(t0)
    float PHI0 = 0;   // notional creep coefficient phi_0
    float PHI = 0;    // phi(t,t0)
};

// B basics of the concrete (in), T0 adjusted loading age [days] (in), T age considered [days] (in; must
// exceed T0).
CreepAtAge creep_at_age(const CreepBasics& B, float T0, float T);

// Whole days of an age as the reports print it: truncated, and beyond the integer range the bound (a
// field too narrow then shows asterisks).
int whole_days(float D);

// The message for an age considered that does not lie after the loading age, on the control window and
// in the report, and the unit-sign abort of the calculation (NDA negative).
// T age considered [days] (in), T0 loading age as the rules adjust it [days] (in), from the fields of
// record Nr.4.3 it comes from, with their columns ("den Abschnitten 1 bis K1 (Spalten 1, 21-75)") (in).
void creep_age_not_after_loading(float T, float T0, const char* from);

// Creep coefficients of both loading stages after Annex B, with their report pages.
//   YB, ZB   in/out (NB + 1)  outline of the critical section: horizontal and vertical corner coordinates
//                             [m]; element NB + 1 receives the closing corner
//   ZLKRI    in               position of the critical section as x/L (report only)
//   ZZ       in               position x of the critical section [m] (report only)
//   PHI1     out / in-out     creep coefficient of the first stage: out of the first call, in and out of
//                             the second (the nonlinear rule may raise it)
//   PHI2     out              creep coefficient of the second stage; 0 when there is none or it follows
//                             in the second call
//   CKL_     out              class code of the class of fck(t0) (fck*100 + fck,cube, or fck*1000 +
//                             fck,cube from C90/105 on)
//   SIGC     in               second call: concrete edge stress at t0 [N/mm^2, compression positive]
//   BMG1     in               dead-load moment at the critical section [force unit * m] (report only)
//   KL1, KL2 out              fck and fck,cube of that class [N/mm^2]
//   KLC_     out              class row 1..18 of that class; 0 = no second call follows
//   CALL     in               first or second call of the creep step
// Reads KRZA, WERK.BETP (the law of the girder's concrete at the first call), EINH.KEH, DIMS.NB.
// Abort: an age considered KRZA.T that does not exceed the adjusted loading age of a stage writes the
// message of creep_age_not_after_loading and negates NDA; the caller tests NDA right after the call.
void KRZAHL(Vec<float> YB, Vec<float> ZB, float ZLKRI, float ZZ, float& PHI1, float& PHI2, float& CKL_,
            float SIGC, float BMG1, int& KL1, int& KL2, int& KLC_, CreepCall CALL);

}  // namespace talvor
