// Named global records of the material laws: the concrete law in use, the limit strains, the special
// concrete input, the identified class, the concrete and safety input, creep, fibre and torsion
// reinforcement input. The material input writes them per example; the creep procedure rebuilds WERK
// and DEHN per creep step from BEKO, SOBE, SICH and KRZA.
#pragma once

#include "platform/farray.h"
#include "platform/text.h"

namespace talvor {

// The concrete law in use. A and B: sigma = c1*eps + c2*eps^2 + c3*eps^3 + c4*eps^4 (eps absolute,
// compression negative). As a law builder leaves them: normalised (sigma/f, positive in compression,
// 1 at the peak); after the scaling step: stresses in the force unit per m^2, compression negative.
struct Werk {
    FVec<float, 4> A;  // ultimate law A(1..4)
    float BETR = 0;    // minus the characteristic strength
    FVec<float, 4> B;  // deformation law B(1..4)
    float BETP = 0;    // minus the mean strength
    float EB = 0;      // modulus of elasticity, state I
    float GB = 0;      // shear modulus, state I: EB/(2+2*QDZ)
};
extern Werk WERK;

// Limit strains of concrete and steel (absolute, tension positive).
struct Dehn {
    float EPSZ = 0;    // steel strain limit, ultimate limit state
    float EPS2 = 0;    // concrete strain at the peak of the ultimate law
    float EPSD = 0;    // ultimate edge strain of the ultimate law
    float EPSZV = 0;   // steel strain limit for deformations
    float EPSDV = 0;   // concrete strain at the peak of the deformation law
    float EPSDU = 0;   // ultimate concrete strain of the deformation law
    float EPSBZ = 0;   // admissible concrete tensile strain
    float EPSZK = 0;   // tension-side bound of the limit-strain search
    float EPSDK = 0;   // compression-side bound of the limit-strain search
    float EPSFSU = 0;  // yield strain of the bars, ultimate state
    float EPSFSV = 0;  // yield strain of the bars, deformations
    float EPSFVU = 0;  // yield strain of the tendons, ultimate state
    float EPSFVV = 0;  // yield strain of the tendons, deformations
};
extern Dehn DEHN;

// Special concrete (record Nr.4.1 and its polynomial-coefficient records), in the units of the input.
struct Sobe {
    float FCK = 0;      // fck [N/mm^2]; DIN 1045:1988: betaR
    float FCM = 0;      // fcm [N/mm^2]; DIN 1045:1988: betaWm
    float ECM = 0;      // modulus [10^3 N/mm^2]; 0 = from the formula
    float HOZ = 0;      // exponent n of the parabola-rectangle law; 0 means 2.0
    float VA = 0;       // factor k of the hyperbola (EN); Grasser's a (DIN 1045:1988)
    float VB = 0;       // Grasser's b
    float VC = 0;       // Grasser's c
    float VS = 0;       // 0 = laws from the values above; other = the laws are the polynomials AA, BB
    FVec<float, 4> AA;  // ultimate law as per-mille polynomial, AA(1..4)
    FVec<float, 4> BB;  // deformation law, same form
};
extern Sobe SOBE;

// The identified concrete class.
struct Bekl {
    int IKLS = 0;  // class row
    int IBW = 0;   // the class code as integer
    int IBW1 = 0;  // fck of the class [N/mm^2]
    int IBW2 = 0;  // fck,cube of the class [N/mm^2]
};
extern Bekl BEKL;

// Concrete input.
struct Beko {
    float BN = 0;           // class code of record Nr.4
    float ALFAD = 0;        // alpha for the design strength
    float ALFAE = 0;        // alpha,E, aggregate factor on the modulus
    float EC = 0;           // modulus choice as read; replaced by the modulus used [10^3 N/mm^2]
    float FFCM = 0;         // factor on fcm and Ecm for the deformation law
    float GAMACS = 0;       // gamma,c' of high-strength concrete
    FVec<float, 7> EPSSOB;  // record Nr.5 values of a special concrete, kept for the law rebuilds
    // Mean-value method: the factors on fck for fcR (alpha_R) and on the modulus for EcR (alpha_E,R)
    // that the law builders receive, 0 in the partial-factor method. The material input sets them from
    // SICH before the first law build; the design-value scaling and every law rebuild read them here,
    // since the scaling sets SFBU and SFBV to 1.0 afterwards.
    float ALFAR = 0;
    float ALFAER = 0;
    // DIN 1045:1988: the factor from betaWm to betaP as the scaling of the material input used it (0.7
    // when not given), for the law rebuilds of the creep procedure.
    float ALFAP = 0;
};
extern Beko BEKO;

// Safety format.
struct Sich {
    float SFBU = 0;  // gamma,c ULS | factor on fck for fcR
    float SFBV = 0;  // gamma,c deformations | factor on the modulus for EcR
    float SFSU = 0;  // gamma,s ULS | factor on fyR for the tensile strength of reinforcing steel
    float SFSV = 0;  // gamma,s deformations | factor on fyk for fyR
    float SFVU = 0;  // gamma,p ULS | factor on the tensile strength of prestressing steel
    float SFVV = 0;  // gamma,p deformations | factor on the 0.1 % proof stress
    float ERED = 0;  // 0 = steel moduli unchanged; other = ULS steel moduli divided by the partial factors
    float SFR = 0;   // 1.0 | gamma,R (above 1 selects the mean-value method)
    float SFRS = 0;  // mean-value method: not 0 = gamma,R divides the concrete strength inside the law
};
extern Sich SICH;

// Creep input (record Nr.4.3).
struct Krza {
    float RH = 0;        // relative humidity [%]
    float T = 0;         // age of the concrete at the time considered [days]
    FVec<float, 5> TC;   // temperatures of the hardening periods | UHPFRC: fcm(t) at two ages
    FVec<float, 5> DTC;  // durations of those periods | UHPFRC: the ages of those strengths
    int K1 = 0;          // last period before the first loading
    int K2 = 0;          // last period before the second loading stage
    Chars<1> ZK;         // cement class S, N, R | W/w heat-treated UHPFRC
};
extern Krza KRZA;

// Steel-fibre parameters (record Nr.4.2).
struct Fasr {
    float F_CFT0 = 0;  // FLK: basic value of the centric post-crack tensile strength (performance class)
    float ALFACF = 0;  // alpha_cf, long-term factor
    float GAMACF = 0;  // gamma_cf, partial factor of the fibre action
    float FKAP = 0;    // kappa_F, fibre-orientation factor
    float BETA = 0;    // beta, factor from f_R,1k to f_cft0
};
extern Fasr FASR;

// Fibre design values.
struct Uhfb {
    float FCMN = 0;    // factor for f_cftd,M+N of the fibre stress block; 0 = no fibre action
    float F_CFTD = 0;  // design value f_cftd [force unit per m^2]
    float WU = 0;      // limit crack width w_u [mm]
    float ALFV = 0;    // input: factor on f_cftd for shear; after the fibre values: f_cftd,V
    float ALFT = 0;    // input: factor on f_cftd for torsion; after the fibre values: f_cftd,T
    float ETAF = 0;    // eta_F, contribution factor of the fibres to the shear resistance
};
extern Uhfb UHFB;

// Torsion reinforcement (record Nr.9) and design strengths; index 1..3 = plates 1..3.
struct Tbew {
    int NTOB = 0;        // torsion-reinforcement switch of record Nr.2
    float TST = 0;       // never given a value
    FVec<float, 3> DBU;  // stirrup diameter per plate [mm]
    FVec<float, 3> SW;   // stirrup spacing per plate [m]
    FVec<float, 3> DLL;  // diameter of the longitudinal torsion bars [mm]
    FVec<float, 3> SL;   // longitudinal torsion bars: below 1 spacing [m], 1 or more their number
    float CB = 0;        // concrete cover of the stirrups [m]
    float EMTB = 0;      // modulus of the torsion reinforcement
    float FYD = 0;       // design yield stress of the torsion reinforcement
    float FCD = 0;       // design compressive strength of concrete
};
extern Tbew TBEW;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_materials_records();

}  // namespace talvor
