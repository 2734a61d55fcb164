/*
 * Memoizes whole equilibrium calls. solve_and_keep serializes every input of a call into 32-bit
 * words and runs GLGEW. If the call wrote nothing and left EINAUS unchanged, it keeps those input
 * words together with the serialized records and output arrays. recall_or_solve serializes the
 * inputs the same way, finds a kept entry by hash and then full comparison, and writes its outputs
 * back instead of running GLGEW; without a match it just runs GLGEW. Words handles both
 * directions, so records and outputs must list members in one fixed order; keep_state and
 * give_state use it to save and restore a state.
 */
#include "section/equilibrium_store.h"

#include <cstring>
#include <type_traits>

#include "platform/errors.h"
#include "platform/record_engine.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// Excludes Vec and Mat from the bytewise overload of Words, so array views go to the array
// overloads and their elements, not the view object, are stored.
template <class T>
inline constexpr bool is_view = false;
template <class T>
inline constexpr bool is_view<Vec<T>> = true;
template <class T>
inline constexpr bool is_view<Mat<T>> = true;

// The words of a state in one fixed order: appended when taken, written back in the same order when given
// (only what a call writes is ever given back).
class Words {
  public:
    // Taking clears the vector first; giving reads it from the start.
    Words(std::vector<std::uint32_t>& w, bool give) : w_(w), give_(give) {
        if (!give_) w_.clear();
    }

    // A record or one of its members, as its bytes.
    template <class T>
    requires(!is_view<std::remove_const_t<T>>) void operator()(T& x) {
        // Only whole 32-bit words are allowed: a 12-byte record of three floats moves as 3 words.
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
        move(&x, sizeof(T) / 4);
    }
    // An array view: its size, then its elements.
    void operator()(Vec<float> v) { array(v.data(), v.size()); }
    // A matrix covers ld() times cols() elements, the full span of its storage by leading
    // dimension.
    void operator()(Mat<float> m) { array(m.data(), m.ld() * m.cols()); }
    void operator()(Vec<const float> v) {
        // Input arrays are only ever taken; giving words back into one throws.
        if (give_) throw ProgrammingError("EquilibriumStore: an input array given back");
        take(v.data(), v.size());
    }
    void operator()(Mat<const float> m) { (*this)(m.flat()); }

    bool used_up() const { return next_ == w_.size(); }

  private:
    void array(float* p, int n) {
        if (!give_) {
            take(p, n);
            return;
        }
        // In give mode the stored size word must equal the current size. For example, a kept
        // 8-element array given to a 9-element view throws.
        std::uint32_t size = 0;
        move(&size, 1);
        if (size != static_cast<std::uint32_t>(n))
            throw ProgrammingError("EquilibriumStore: a kept array of another size");
        move(p, static_cast<std::size_t>(n));
    }
    // Stores a size word and then the elements, so a 3-element array takes 4 words.
    void take(const float* p, int n) {
        std::uint32_t size = static_cast<std::uint32_t>(n);
        move(&size, 1);
        append(p, static_cast<std::size_t>(n));
    }
    void append(const void* p, std::size_t words) {
        const std::size_t n = w_.size();
        w_.resize(n + words);
        std::memcpy(w_.data() + n, p, 4 * words);
    }
    void move(void* p, std::size_t words) {
        if (!give_) {
            append(p, words);
            return;
        }
        // Reading past the end throws before any copy is made.
        if (next_ + words > w_.size()) throw ProgrammingError("EquilibriumStore: a kept state too short");
        std::memcpy(p, w_.data() + next_, 4 * words);
        next_ += words;
    }

    std::vector<std::uint32_t>& w_;
    bool give_;
    std::size_t next_ = 0;
};

// The records the equilibrium reads or writes, each whole or in the members it touches; both an input and
// an output of a call.
template <class F>
void records(F&& f) {
    f(LAST);
    f(VERF);
    f(STEU);
    f(DIMS);
    f(WERK);
    f(DEHN);
    f(SICH);
    f(UHFB);
    f(BRCH);
    f(GREN);
    f(IDEX);
    f(TOLG);
    f(RAND);
    f(HI_G);
    f(HILF);
    f(ALDI.XBZ);
    f(ALDI.YBZ);
    f(ALDI.XBD);
    f(ALDI.YBD);
    f(EINH.KEH);
    f(EINH.FKR);
}

// The arrays a call writes, and LUMK.
template <class F>
void outputs(F&& f, const SectionBars& bars, const SectionTendons& tendons, const EquilibriumFrames& fr,
             int& LUMK) {
    f(fr.XD);
    f(fr.YD);
    f(fr.XBN);
    f(fr.YBN);
    f(fr.XFN);
    f(fr.YFN);
    f(fr.XVN);
    f(fr.YVN);
    f(bars.EMF);
    f(bars.SIGE);
    f(tendons.EMV);
    f(tendons.SIGV);
    f(LUMK);
}

// Every input of a call: the records, the page controls it needs to write, its arguments and all its
// arrays (the output arrays with what they hold at entry).
void take_inputs(std::vector<std::uint32_t>& w, Vec<const float> XB, Vec<const float> YB,
                 const SectionBars& bars, const SectionTendons& tendons, const EquilibriumFrames& fr,
                 int& LUMK, int ITS, int IEL, int KNR, int TVR) {
    Words in(w, false);
    records(in);
    in(EINAUS.NDA);
    in(EINAUS.KRW);
    in(EINAUS.KSGR);
    in(ITS);
    in(IEL);
    in(KNR);
    in(TVR);
    in(XB);
    in(YB);
    in(bars.XF);
    in(bars.YF);
    in(bars.FE);
    in(bars.EF);
    in(bars.BETF);
    in(bars.BFU);
    in(tendons.XV);
    in(tendons.YV);
    in(tendons.FV);
    in(tendons.ZV);
    in(tendons.EV);
    in(tendons.BETV);
    in(tendons.BVU);
    outputs(in, bars, tendons, fr, LUMK);
}

// Applies the FNV-1a constants per 32-bit word. Equal hashes are only a prefilter, since a recall
// also compares the full vectors.
std::uint64_t hash_of(const std::vector<std::uint32_t>& w) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t x : w) h = (h ^ x) * 1099511628211ull;
    return h;
}

}  // namespace

void EquilibriumStore::solve_and_keep(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                                      const SectionTendons& tendons, const EquilibriumFrames& frames,
                                      int& LUMK, int ITS, int IEL, int KNR, int TVR) {
    take_inputs(in_, XB, YB, bars, tendons, frames, LUMK, ITS, IEL, KNR, TVR);
    // EINAUS and the count of written statements are noted so that a call that wrote output or
    // moved the page state is not kept, because a recall would skip that writing.
    const Einaus units = EINAUS;
    const long statements = recio::diagnostics().statements;
    GLGEW(XB, YB, bars, tendons, frames, LUMK, ITS, IEL, KNR, TVR);
    if (recio::diagnostics().statements != statements || std::memcmp(&units, &EINAUS, sizeof(Einaus)) != 0)
        return;
    // A new entry is added only when every slot up to used_ is taken; otherwise the slot at used_
    // is overwritten.
    if (used_ == static_cast<int>(kept_.size())) kept_.emplace_back();
    Kept& k = kept_[static_cast<std::size_t>(used_++)];
    // swap hands the input words to the entry without copying; in_ receives the slot's old words,
    // which the next take clears.
    k.in.swap(in_);
    k.hash = hash_of(k.in);
    Words out(k.out, false);
    records(out);
    outputs(out, bars, tendons, frames, LUMK);
}

// Serializes the records and outputs as they are now, without inputs, in the order give_state
// reads them.
void EquilibriumStore::keep_state(std::vector<std::uint32_t>& words, const SectionBars& bars,
                                  const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK) {
    Words out(words, false);
    records(out);
    outputs(out, bars, tendons, frames, LUMK);
}

// Writes back a state made by keep_state; a word vector that is too short or too long throws.
void EquilibriumStore::give_state(std::vector<std::uint32_t>& words, const SectionBars& bars,
                                  const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK) {
    Words out(words, true);
    records(out);
    outputs(out, bars, tendons, frames, LUMK);
    if (!out.used_up()) throw ProgrammingError("EquilibriumStore: a kept state of another shape");
}

void EquilibriumStore::recall_or_solve(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                                       const SectionTendons& tendons, const EquilibriumFrames& frames,
                                       int& LUMK, int ITS, int IEL, int KNR, int TVR) {
    // With nothing kept, the inputs are not serialized at all.
    if (used_ > 0) {
        take_inputs(in_, XB, YB, bars, tendons, frames, LUMK, ITS, IEL, KNR, TVR);
        const std::uint64_t hash = hash_of(in_);
        for (int i = 0; i < used_; ++i) {
            Kept& k = kept_[static_cast<std::size_t>(i)];
            // Compares the hash first, then the words one by one.
            if (k.hash != hash || k.in != in_) continue;
            // Outputs are written back in records-then-outputs order, restoring the shared records
            // and arrays as the kept call left them; leftover words throw.
            Words out(k.out, true);
            records(out);
            outputs(out, bars, tendons, frames, LUMK);
            if (!out.used_up()) throw ProgrammingError("EquilibriumStore: a kept state of another shape");
            ++recalled_;
            return;
        }
    }
    // No match: the call runs and nothing is kept.
    GLGEW(XB, YB, bars, tendons, frames, LUMK, ITS, IEL, KNR, TVR);
}

}  // namespace talvor
