// Creep coefficients of UHPFRC with fibre record after the UHPFRC guideline: phi(t,t0) =
// beta_c(t,t0)*phi(oo,t0) for each of up to two loadings, the final coefficient from Table R.3 by loading
// age, class and humidity, the loading age in beta_c from the relative strength R = fcm(t0)/fcm; and the
// linear law of UHPFRC at the loading age for the stress at t0 when fck(t0) lies below the lowest class.
#pragma once

#include "girder/creep/creep_coefficients.h"

namespace talvor {

// Table R.3: loading ages [days] and the final creep coefficients by class and humidity.
namespace table_r3 {
inline constexpr int AGES = 8;
inline constexpr float T0[AGES] = {1, 2, 3, 7, 14, 28, 90, 365};
inline constexpr float RHI1[AGES] = {2.7f, 2.4f, 2.1f, 1.4f, 1.1f, 0.9f, 0.7f, 0.5f};  // C130/145, RH 65 %
inline constexpr float RHA1[AGES] = {2.3f, 2.0f, 1.8f, 1.2f, 1.0f, 0.8f, 0.7f, 0.5f};  // C130/145, RH 80 %
inline constexpr float RHI2[AGES] = {2.6f, 2.3f, 2.0f, 1.4f, 1.1f, 0.9f, 0.7f, 0.5f};  // C150/165, RH 65 %
inline constexpr float RHA2[AGES] = {2.2f, 1.9f, 1.7f, 1.2f, 0.9f, 0.8f, 0.6f, 0.5f};  // C150/165, RH 80 %
inline constexpr float RHA3[AGES] = {2.1f, 1.8f, 1.6f, 1.1f, 0.9f, 0.8f, 0.6f, 0.5f};  // C175/190, RH 80 %
inline constexpr float RHI3[AGES] = {2.1f, 1.8f, 1.6f, 1.1f, 0.9f, 0.8f, 0.6f, 0.5f};  // C175/190, RH 65 %
}  // namespace table_r3

// Creep coefficients of both loadings of UHPFRC, with their report page.
//   PHI1     out / in-out  creep coefficient of the first loading: out of the first call, in and out of
//                          the second (the nonlinear rule may raise it)
//   PHI2     out           creep coefficient of the second loading; 0 when there is none or it follows in
//                          the second call
//   CKL_     out           class code of the UHPFRC class of fck(t0) (fck*1000 + fck,cube); 0 when the
//                          law at t0 is built from fcm(t0)
//   SIGC     in            second call: concrete edge stress at t0 [N/mm^2, compression positive]
//   BMG1     in            dead-load moment at the critical section [force unit * m] (report only)
//   KL1, KL2 out           fck and fck,cube of that class [N/mm^2]; 0 for the law from fcm(t0)
//   KLC_     out           class row 16..18 of fck(t0); 1 = law at t0 from fcm(t0) (UHFBT0 has built it);
//                          0 = no second call follows
//   CALL     in            first or second call of the creep step
// Reads KRZA (TC(1), DTC(1) and TC(2), DTC(2): fcm(t0) and the age of each loading), BEKL.IKLS (the
// class row of the girder's concrete, at both calls), WERK.BETP (the girder's law at the first call),
// EINH.KEH. The first call may build the law at t0 (UHFBT0) and then sets SOBE.VA = 0, VS = 0, VB = 1.
// Abort: an age considered KRZA.T that does not exceed the loading age t0(R) of a loading writes the
// message of creep_age_not_after_loading and negates NDA; the caller tests NDA right after the call.
void KRZ_UHFB(float& PHI1, float& PHI2, float& CKL_, float SIGC, float BMG1, int& KL1, int& KL2, int& KLC_,
              CreepCall CALL);

// Final creep coefficient phi(oo,t0) after Table R.3.
//   NRT0    in   loading 1 or 2: the loading age is KRZA.DTC(NRT0) [days]
//   KLC_    in   class column: 1 C130/145, 2 C150/165, any other value C175/190
//   PHI_T0  out  phi(oo,t0), to two decimals
// Heat-treated UHPFRC (KRZA.ZK "W" or "w") has 0.4; an age of 365 days or more 0.5; below 1 day the
// 1-day value; between the tabulated ages linear in the age, between 65 % and 80 % linear in RH.
void TAB_R3(int NRT0, int KLC_, float& PHI_T0);

// Linear law of UHPFRC at the loading age from the given strength fcm(t0) = KRZA.TC(1), normalised to 1
// at the peak strain of 2.6 per mille, into WERK, DEHN and SOBE (FCM, FCK = FCM - 12, ECM, AA(1),
// BB(1)).
//   CKLN  out  0: no class code
//   PHI   in   creep coefficient by which the modulus is reduced
//   GAMC  out  1.0
void UHFBT0(float& CKLN, float PHI, float& GAMC);

}  // namespace talvor
