/*
 * Replaces the laws of the mean-value method by their gamma_R-divided form for the lifetime of a
 * LawsDividedByGammaR. The constructor saves each value of WERK, DEHN, the bars and the tendons
 * before dividing it by SICH.SFR. It then sets SICH.SFRS to 1, and the destructor writes every
 * saved value back. Both do nothing unless SFR > 1 and SFRS is 0 at construction, which is
 * recorded once in active_.
 */
#include "materials/gamma_r_laws.h"

#include "frame/records.h"
#include "materials/records.h"

namespace talvor {

LawsDividedByGammaR::LawsDividedByGammaR(Bars& B, Tendons& T) : B_(B), T_(T) {
    Sich& S = SICH;
    active_ = S.SFR > 1.0f && S.SFRS == 0.0f;
    if (!active_) return;
    const float GR = S.SFR;
    Werk& W = WERK;
    Dehn& D = DEHN;
    // Keeping the original values, rather than multiplying by GR afterwards, lets the destructor
    // restore them bit for bit.
    for (int k = 1; k <= 4; ++k) {
        A_(k) = W.A(k);
        B4_(k) = W.B(k);
        W.A(k) = W.A(k) / GR;
        W.B(k) = W.B(k) / GR;
    }
    EB_ = W.EB;
    GB_ = W.GB;
    W.EB = W.EB / GR;
    W.GB = W.GB / GR;
    EPSFSU_ = D.EPSFSU;
    EPSFSV_ = D.EPSFSV;
    EPSFVU_ = D.EPSFVU;
    EPSFVV_ = D.EPSFVV;
    D.EPSFSU = D.EPSFSU / GR;
    D.EPSFSV = D.EPSFSV / GR;
    D.EPSFVU = D.EPSFVU / GR;
    D.EPSFVV = D.EPSFVV / GR;
    for (int I = 1; I <= DIMS.NF; ++I) {
        BETF_(I) = B.BETF(I);
        BFU_(I) = B.BFU(I);
        B.BETF(I) = B.BETF(I) / GR;
        B.BFU(I) = B.BFU(I) / GR;
    }
    for (int I = 1; I <= DIMS.NV; ++I) {
        BETV1_(I) = T.BETV(I, 1);
        BETV2_(I) = T.BETV(I, 2);
        BVU_(I) = T.BVU(I);
        T.BETV(I, 1) = T.BETV(I, 1) / GR;
        T.BETV(I, 2) = T.BETV(I, 2) / GR;
        T.BVU(I) = T.BVU(I) / GR;
    }
    // The section equilibrium divides the fibre tensile strength of UHPFRC by gamma_R where it acts
    // inside the laws.
    SFRS_ = S.SFRS;
    // Since SFRS is no longer 0, a second object built while this one lives finds active_ false
    // and leaves the laws alone.
    S.SFRS = 1.0f;
}

LawsDividedByGammaR::~LawsDividedByGammaR() {
    // active_ is the same flag the constructor set, so an inactive object restores nothing it
    // never changed.
    if (!active_) return;
    Werk& W = WERK;
    Dehn& D = DEHN;
    for (int k = 1; k <= 4; ++k) {
        W.A(k) = A_(k);
        W.B(k) = B4_(k);
    }
    W.EB = EB_;
    W.GB = GB_;
    D.EPSFSU = EPSFSU_;
    D.EPSFSV = EPSFSV_;
    D.EPSFVU = EPSFVU_;
    D.EPSFVV = EPSFVV_;
    for (int I = 1; I <= DIMS.NF; ++I) {
        B_.BETF(I) = BETF_(I);
        B_.BFU(I) = BFU_(I);
    }
    for (int I = 1; I <= DIMS.NV; ++I) {
        T_.BETV(I, 1) = BETV1_(I);
        T_.BETV(I, 2) = BETV2_(I);
        T_.BVU(I) = BVU_(I);
    }
    SICH.SFRS = SFRS_;
}

}  // namespace talvor
