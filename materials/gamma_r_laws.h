// The laws of the mean-value method with the uniform factor gamma_R on the resistances, divided by gamma_R
// for a check that has no load moment to multiply.
//
// With gamma_R on the resistances (record Nr.6, columns 71-80 blank) the laws keep the undivided strengths
// fcR, fyR and fp0,1R, and every load moment is taken gamma_R-fold, which divides the resistance once. A
// section whose moment lies below what it needs (the prestress alone crushes it unless a moment acts) is
// not helped by that: a moment made larger carries it more easily, and the laws meet the prestress
// without any safety. Such a check takes the laws as gamma_R inside the laws gives them (columns 71-80 not
// 0): every strength divided by gamma_R, the moduli of the steel unchanged, the yield strains f/E with
// them, and the fibre tensile strength of UHPFRC divided too. Both variants then judge it alike.
#pragma once

#include "frame/main_arrays.h"
#include "platform/farray.h"

namespace talvor {

// While an object lives, the laws in use are those of gamma_R inside the laws: WERK's concrete law (A, B,
// EB, GB) divided by gamma_R, the yield and tensile strengths of the bars and tendons of B and T and the
// yield strains of DEHN likewise, and SICH.SFRS set so that the fibre tensile strength of the section
// equilibrium is divided as well. The destructor gives back every value exactly as it was.
// Made for the mean-value method with gamma_R on the resistances (SICH.SFR > 1, SICH.SFRS = 0) after the
// material input has scaled the laws; in every other safety format (partial factors, DIN 1045:1988,
// gamma_R already inside the laws) it changes nothing and active() is false. The records and arrays must
// not be rebuilt while it lives (a creep step's rebuild of the law would be undone at its end).
//   B  in/out  the bars: BETF, BFU of the first DIMS.NF
//   T  in/out  the tendons: BETV (both columns), BVU of the first DIMS.NV
// No abort.
class LawsDividedByGammaR {
  public:
    LawsDividedByGammaR(Bars& B, Tendons& T);
    ~LawsDividedByGammaR();
    LawsDividedByGammaR(const LawsDividedByGammaR&) = delete;
    LawsDividedByGammaR& operator=(const LawsDividedByGammaR&) = delete;
    // Whether the laws are divided (the mean-value method with gamma_R on the resistances).
    bool active() const { return active_; }

  private:
    Bars& B_;
    Tendons& T_;
    bool active_ = false;
    FVec<float, 4> A_, B4_;
    float EB_ = 0, GB_ = 0, SFRS_ = 0;
    float EPSFSU_ = 0, EPSFSV_ = 0, EPSFVU_ = 0, EPSFVV_ = 0;
    FVec<float, NFD_> BETF_, BFU_;
    FVec<float, NVD_> BETV1_, BETV2_, BVU_;
};

}  // namespace talvor
