// Private work records of the section equilibrium and its limit-strain search. Not for other subsystems:
// they hold nothing a later call reads before writing it, except HILF, whose step state the limit-strain
// search keeps between its calls within one equilibrium call.
#pragma once

namespace talvor {

// Words shared by the equilibrium and the limit-strain search VERZER; one member per word, in order.
struct Rand {
    int LZG = 0;       // 1 once tendon forces have been evaluated
    int LD = 0;        // edge of the last force iteration: 1 concrete, -1 steel, 0 none yet
    int LIT = 0;       // request to VERZER: 1 step back ten times finer, 2 step back and reverse;
                       // VERZER sets 0 after handling it and -1 when it reduced its own step
    int IFAKGR = 0;    // VERZER: IFAK, decade exponent of the target step
    float FKORGR = 0;  // VERZER: FKOR, correction factor of the target step (negative: reversed)
    float RDZ = 0;     // target strain of the steel edge
    float RDD = 0;     // target strain of the concrete edge
    int NTM = 0;       // state note: 1 accepted angle state, 0 restart, -1 stall in the uniform state,
                       // -2 the moment moved away from RM in a reversed section
    float DIF = 0;     // force residual of the last evaluation; handed to VERZER as inner minus applied
                       // moment (or the inner moment TMX of a section without load)
    float DAFGRM = 0;  // VERZER: DAF, the residual at its previous call
};
extern Rand RAND;

// Angle-iteration values of the equilibrium.
struct HiG {
    float FAK = -0.1f;  // decade factor of the edge steps
    float FAKWW = 0;    // scale of the angle tolerance in use
    float FAKWZ = 0;    // not used
    float DIFWZ = 0;    // angle tolerance count at entry (base count of every force restart)
    float DIFWW = 0;    // working count of the angle tolerance
    float DIFWZZ = 0;   // achieved angle difference kept as a count
    float DIFWI = 0;    // working angle tolerance [rad]
    float DWA = 0;      // angle difference of the previous angle step
    float DWU = 0;      // angle difference at the start of the secant refinement
    float ADWI = 0;     // |angle difference| of the last state
    float TMA = 0;      // sign reference: TMX of the last accepted angle state (0: no moment applied)
    float TMAA = 0;     // TMX saved with the last valid state
    float TMV = 0;      // inner moment of the last accepted state of the applied-moment pass
    float TMM = 0;      // resultant inner moment of the previous angle step
    float DELWI = 0;    // current angle step [rad]
};
extern HiG HI_G;

// Step state of the limit-strain search VERZER.
struct Hilf {
    int IFAKGR = 5;        // largest decade exponent
    int KORF = 0;          // 1 once FKOR was reduced (counts against the largest exponent)
    int LRR = 0;           // 1 once the target came within one first step of zero
    int IRZA = 0;          // 1 while the steel target is clamped to the yield strain
    int LRT = 0;           // 1 after a reduction of FKOR at a step back in phase 2
    float FAKTOR = -0.1f;  // decade factor
    float FKV = 0;         // FKOR before the last refinement
    float RV = 0;          // first step of the stepped target
    float RZALT = 0;       // unclamped steel target
    float RZDEL = 0;       // step of phase 4
    float EPSZKV = 0;      // steel step base at the start of phase 2
    float RDZR = 0;        // steel target before a step back
    float EPSZKF = 0;      // steel step base of phase 4
};
extern Hilf HILF;

}  // namespace talvor
