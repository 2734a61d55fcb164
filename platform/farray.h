// 1-based vectors and column-major matrices.
//
// The numerical routines index their arrays from 1 and store two-index arrays column after column with the
// *declared* row count as leading dimension. Passing "the array from element k on", one column or a block
// of a matrix is a view into the caller's storage, never a copy. Indices are checked in debug and
// sanitizer builds (TALVOR_BOUNDS_CHECK); a violation is a programming error.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/errors.h"

namespace talvor {

namespace detail {
// Out of line and cold: an accessor that checks its index stays small enough to be inlined, as the
// unchecked one is, so that the checking builds (the sanitizer build, the fuzz target) keep their speed.
[[noreturn, gnu::noinline, gnu::cold]] inline void index_fault(const char* what, long index, long limit) {
    throw IndexError(std::string("array index out of bounds in ") + what + ": " + std::to_string(index) +
                     " (limit " + std::to_string(limit) + ")");
}
}  // namespace detail

#ifdef TALVOR_BOUNDS_CHECK
#define TALVOR_INDEX_CHECK(cond, what, index, limit)                    \
    do {                                                                \
        if (!(cond)) ::talvor::detail::index_fault(what, index, limit); \
    } while (0)
#else
#define TALVOR_INDEX_CHECK(cond, what, index, limit) ((void)0)
#endif

// The element accessors of the checking builds are inlined whatever the optimisation level: clang's -O1 of
// the sanitizer build inlines no function that is not marked so, and the calls of the accessors took a
// fifth of a run there. Without the index check the build's own inlining decides, as it always has.
#ifdef TALVOR_BOUNDS_CHECK
#define TALVOR_ACCESSOR [[gnu::always_inline]]
#else
#define TALVOR_ACCESSOR
#endif

// A 1-based view of n elements: v(1) .. v(n).
template <class T>
class Vec {
  public:
    constexpr Vec() = default;
    constexpr Vec(T* data, int n) : p_(data), n_(n) {}
    template <class U>
    requires std::is_same_v<const U, T>
    constexpr Vec(const Vec<U>& other) : p_(other.data()), n_(other.size()) {}

    TALVOR_ACCESSOR T& operator()(int i) const {
        TALVOR_INDEX_CHECK(i >= 1 && i <= n_, "Vec", i, n_);
        return p_[i - 1];
    }
    constexpr int size() const { return n_; }
    constexpr T* data() const { return p_; }
    T* begin() const { return p_; }
    T* end() const { return p_ + n_; }

    // The array from element k on (Fortran: passing A(K) as an array argument).
    Vec from(int k) const {
        TALVOR_INDEX_CHECK(k >= 1 && k <= n_ + 1, "Vec::from", k, n_ + 1);
        return Vec(p_ + (k - 1), n_ - k + 1);
    }
    // The first n elements.
    Vec first(int n) const {
        TALVOR_INDEX_CHECK(n >= 0 && n <= n_, "Vec::first", n, n_);
        return Vec(p_, n);
    }
    void fill(const T& v) const {
        for (int i = 0; i < n_; ++i) p_[i] = v;
    }

  private:
    T* p_ = nullptr;
    int n_ = 0;
};

// A column-major view with leading dimension ld: element (i, j) is storage[(i-1) + (j-1)*ld].
// The column count bounds j; the row index is bounded by ld, as in the declaration.
template <class T>
class Mat {
  public:
    constexpr Mat() = default;
    constexpr Mat(T* data, int ld, int cols) : p_(data), ld_(ld), cols_(cols) {}
    template <class U>
    requires std::is_same_v<const U, T>
    constexpr Mat(const Mat<U>& other) : p_(other.data()), ld_(other.ld()), cols_(other.cols()) {}

    TALVOR_ACCESSOR T& operator()(int i, int j) const {
        TALVOR_INDEX_CHECK(i >= 1 && i <= ld_, "Mat row", i, ld_);
        TALVOR_INDEX_CHECK(j >= 1 && j <= cols_, "Mat column", j, cols_);
        return p_[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * ld_];
    }
    constexpr int ld() const { return ld_; }
    constexpr int rows() const { return ld_; }
    constexpr int cols() const { return cols_; }
    constexpr T* data() const { return p_; }

    // Column j as a vector of ld elements.
    Vec<T> col(int j) const {
        TALVOR_INDEX_CHECK(j >= 1 && j <= cols_, "Mat::col", j, cols_);
        return Vec<T>(p_ + static_cast<std::ptrdiff_t>(j - 1) * ld_, ld_);
    }
    // The whole storage as one vector (Fortran: passing a matrix where a vector is declared).
    Vec<T> flat() const { return Vec<T>(p_, ld_ * cols_); }
    // The storage from element (i, j) on, as a vector.
    Vec<T> from(int i, int j) const { return flat().from((i - 1) + (j - 1) * ld_ + 1); }
    // Columns j .. cols as a matrix of the same leading dimension.
    Mat cols_from(int j) const {
        TALVOR_INDEX_CHECK(j >= 1 && j <= cols_ + 1, "Mat::cols_from", j, cols_ + 1);
        return Mat(p_ + static_cast<std::ptrdiff_t>(j - 1) * ld_, ld_, cols_ - j + 1);
    }
    void fill(const T& v) const {
        for (int k = 0; k < ld_ * cols_; ++k) p_[k] = v;
    }

  private:
    T* p_ = nullptr;
    int ld_ = 0;
    int cols_ = 0;
};

// Fixed-size owning 1-based vector, zero-initialised.
template <class T, int N>
struct FVec {
    std::array<T, N> a{};

    TALVOR_ACCESSOR T& operator()(int i) {
        TALVOR_INDEX_CHECK(i >= 1 && i <= N, "FVec", i, N);
        return a[i - 1];
    }
    TALVOR_ACCESSOR const T& operator()(int i) const {
        TALVOR_INDEX_CHECK(i >= 1 && i <= N, "FVec", i, N);
        return a[i - 1];
    }
    static constexpr int size() { return N; }
    T* data() { return a.data(); }
    const T* data() const { return a.data(); }
    Vec<T> view() { return Vec<T>(a.data(), N); }
    Vec<const T> view() const { return Vec<const T>(a.data(), N); }
    operator Vec<T>() { return view(); }
    operator Vec<const T>() const { return view(); }
    Vec<T> from(int k) { return view().from(k); }
    void fill(const T& v) { a.fill(v); }
};

// Fixed-size owning column-major matrix R x C, zero-initialised.
template <class T, int R, int C>
struct FMat {
    std::array<T, static_cast<std::size_t>(R) * C> a{};

    TALVOR_ACCESSOR T& operator()(int i, int j) { return view()(i, j); }
    TALVOR_ACCESSOR const T& operator()(int i, int j) const { return view()(i, j); }
    static constexpr int rows() { return R; }
    static constexpr int cols() { return C; }
    T* data() { return a.data(); }
    TALVOR_ACCESSOR Mat<T> view() { return Mat<T>(a.data(), R, C); }
    TALVOR_ACCESSOR Mat<const T> view() const { return Mat<const T>(a.data(), R, C); }
    operator Mat<T>() { return view(); }
    operator Mat<const T>() const { return view(); }
    Vec<T> col(int j) { return view().col(j); }
    Vec<T> flat() { return view().flat(); }
    void fill(const T& v) { a.fill(v); }
};

}  // namespace talvor
