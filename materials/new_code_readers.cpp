#include "materials/new_code_readers.h"

#include "frame/records.h"
#include "materials/bar_input.h"
#include "materials/design_values.h"
#include "materials/records.h"
#include "materials/steel_properties.h"
#include "materials/tendon_input.h"
#include "platform/record_io.h"

namespace talvor {

void D1045N(int NH, Bars& bars, Tendons& tendons, float BN, float ALFA, float ALFM, float GCS, int KEC,
            float EC, float ALFI, float ALFE, float PHIEFF, int KDIN, int KPHI) {
    Vec<int> NZ = bars.NZ;
    Vec<float> EF = bars.EF, BETF = bars.BETF, BFU = bars.BFU;
    Vec<float> XV = tendons.XV, YV = tendons.YV, FV = tendons.FV, ZV = tendons.ZV;
    Vec<float> XVM = tendons.XVZ, YVM = tendons.YVZ, EV = tendons.EV, BVU = tendons.BVU;
    Mat<float> BETV = tendons.BETV;
    BETON(BN, ALFA, ALFM, GCS, KEC, EC, ALFI, ALFE, PHIEFF, KDIN);
    if (!concrete_moduli_usable()) return;

    // Without bars or tendons the first modulus reads 0 (the state-I section values test it).
    EF(1) = 0.0f;
    EV(1) = 0.0f;
    TBEW.FYD = 0.0f;
    TBEW.EMTB = 0.0f;

    Sich& S = SICH;
    const bool meanValue = S.SFR > 1.0f;
    // gamma,R inside the law (SFRS not 0): the steel laws carry the division as the concrete law does, so
    // that the whole resistance is divided once, as with gamma,R on the resistances. Every strength the
    // laws use is divided; the moduli stay, and the yield strain f/E follows.
    const float GR = (meanValue && S.SFRS != 0.0f) ? S.SFR : 1.0f;
    const int NF = DIMS.NF;
    const int NV = DIMS.NV;

    if (NF > 0) {
        const std::size_t barLines = recio::position(EINAUS.NDE);
        BEWSLF(NF, NH, bars);
        if (EINAUS.KRW < 0) return;
        if (NV == 0 && !reinforcement_share_usable(NF, bars.FE, 0, FV, barLines)) return;
        // The bar steel groups get no count recovery.
        NZ(1) = 1;
        EMODEA(NF, NZ, EF, BETF, BFU, DEHN.EPSFSU, DEHN.EPSFSV, 0, "Nr.7a");
        if (EINAUS.KRW < 0) return;
        if (meanValue) {
            // fyR = SFSV*fyk and ftR = SFSU*fyR, whatever tensile strength the group gave; both divided
            // by gamma,R when it acts inside the law.
            for (int I = 1; I <= NF; ++I) {
                BETF(I) = S.SFSV * BETF(I);
                BFU(I) = S.SFSU * BETF(I);
                if (GR != 1.0f) {
                    BETF(I) = BETF(I) / GR;
                    BFU(I) = BFU(I) / GR;
                }
            }
            S.SFSU = 1.0f;
            S.SFSV = 1.0f;
        }
        // The first bar's steel is the default of the torsion reinforcement (fyd, fyR, or fyR/gamma,R
        // with gamma,R inside the law).
        TBEW.FYD = BETF(1) / S.SFSU;
        TBEW.EMTB = EF(1);
    }

    if (NV > 0) {
        const std::size_t tendonLines = recio::position(EINAUS.NDE);
        BEWSPN(NV, 0, XV, YV, FV, ZV, XVM, YVM, KPHI, tendons.FCSR);
        if (EINAUS.KRW < 0) return;
        if (!reinforcement_share_usable(NF, bars.FE, NV, FV, tendonLines)) return;
        NZ(1) = 2;
        EMODEA(NV, NZ, EV, BETV.col(2), BVU, DEHN.EPSFVU, DEHN.EPSFVV, KPHI, "Nr.8b");
        if (EINAUS.KRW < 0) return;
        if (!prestress_within_steel(NV, FV, ZV, BETV.col(2), tendonLines)) return;
        if (meanValue) {
            // fp0,1R = SFVV*fp0,1k serves the ultimate law as well; fpR = SFVU*fpk; both divided by
            // gamma,R when it acts inside the law.
            for (int I = 1; I <= NV; ++I) {
                BETV(I, 2) = S.SFVV * BETV(I, 2);
                BVU(I) = S.SFVU * BVU(I);
                if (GR != 1.0f) {
                    BETV(I, 2) = BETV(I, 2) / GR;
                    BVU(I) = BVU(I) / GR;
                }
                BETV(I, 1) = BETV(I, 2);
            }
            S.SFVU = 1.0f;
            S.SFVV = 1.0f;
        } else {
            // The ultimate law of the tendons runs up to fpk; its yield strain is that of the last tendon
            // at the design tensile strength (fpk/Ep when the moduli are reduced as well).
            for (int I = 1; I <= NV; ++I) BETV(I, 1) = BVU(I);
            DEHN.EPSFVU = (BETV(NV, 1) / S.SFVU) / EV(NV);
            if (S.ERED != 0.0f) DEHN.EPSFVU = DEHN.EPSFVU * S.SFVU;
        }
    }
}

}  // namespace talvor
