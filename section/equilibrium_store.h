// Section states kept for a second solve of the same state.
//
// The section equilibrium is a deterministic function of its arguments and of the records it reads: a
// call whose inputs are identical bit for bit to those of an earlier call leaves exactly the outputs of
// that call. The store keeps the inputs and outputs of the calls it solves and, asked to recall, restores
// the outputs of a kept call with identical inputs instead of solving the state again.
//
// The inputs of a call, compared bit for bit:
//   - its arguments: ITS, IEL, KNR, TVR, LUMK, and the sizes and whole contents of every array view it is
//     handed (outline, bars and their steel values, tendons and theirs, and the output arrays too: an
//     element the call does not write keeps its value and is part of the state it leaves);
//   - the records it reads: LAST, VERF, STEU, DIMS, WERK, DEHN, SICH, UHFB, BRCH, GREN, IDEX and the work
//     records of the iterations RAND, HI_G, HILF, each whole (members the call writes before it reads
//     them included: a narrower key would rest on the flow of every path through the iterations); of
//     ALDI the four polygons it writes (XBZ, YBZ, XBD, YBD); EINH.KEH, FKR; EINAUS.NDA, KRW, KSGR.
// Not inputs: EINAUS.NRS and KSU, which the equilibrium reads only to place report lines (a kept call
// wrote none), the other members of ALDI, which it leaves as it found them, and EINH.NDK, which it does
// not read.
// The outputs of a call, restored: the output arrays (XD, YD, XBN, YBN, XFN, YFN, XVN, YVN, EMF, SIGE,
// EMV, SIGV) whole, LUMK, and every record of the inputs above but EINAUS whole (VERF, BRCH, GREN, IDEX,
// the ALDI polygons, DIMS.ND, STEU.LM and DIFW, DEHN.EPSZK and EPSDK, the work records, ...).
//
// A call is kept only when it wrote no report or window line and left EINAUS as it was (no abort), and
// only when it returned (a fault of the program keeps nothing). Messages and trace lines therefore always
// come from a solve.
#pragma once

#include <cstdint>
#include <vector>

#include "section/equilibrium.h"

namespace talvor {

class EquilibriumStore {
  public:
    // Forgets every kept call.
    void clear() { used_ = 0; }
    // Number of kept calls.
    int size() const { return used_; }
    // Calls answered from the store since it was made.
    long recalled() const { return recalled_; }

    // GLGEW with the arguments of its grouped form; the call is kept afterwards when it may be.
    void solve_and_keep(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                        const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK, int ITS,
                        int IEL, int KNR, int TVR);

    // GLGEW through the store: a kept call with inputs identical bit for bit gives its outputs, any other
    // call is solved (and not kept).
    void recall_or_solve(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                         const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK, int ITS,
                         int IEL, int KNR, int TVR);

    // The outputs of the section state that the records and the arrays hold now, as words (keep), and the
    // same state given back from them (give): a state found once, for a later call of the same state whose
    // search fails. The views must be those of the call that found it.
    static void keep_state(std::vector<std::uint32_t>& words, const SectionBars& bars,
                           const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK);
    static void give_state(std::vector<std::uint32_t>& words, const SectionBars& bars,
                           const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK);

  private:
    struct Kept {
        std::uint64_t hash = 0;
        std::vector<std::uint32_t> in, out;
    };
    std::vector<Kept> kept_;
    int used_ = 0;
    long recalled_ = 0;
    std::vector<std::uint32_t> in_;  // inputs of the call in hand
};

}  // namespace talvor
