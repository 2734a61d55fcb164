// Golden cases of the record runtime. Expected fields were produced once with GNU Fortran 12.2 and are
// frozen here; the runtime must reproduce them byte for byte.
#include "platform/record_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/files.h"
#include "platform/record_layout.h"

using recio::Io;
using recio::render;

namespace {

// Builds an expected list of records from a brace list of literals, so that cases compare whole
// vectors of records.
std::vector<std::string> R(std::initializer_list<const char*> l) {
    return {l.begin(), l.end()};
}

// One row of a golden table: the layout text, the 4-byte value handed to render, and the single
// record it must produce.
struct FloatCase {
    const char* layout;
    float value;
    const char* field;
};
// The same row for 8-byte values, whose D and E forms can need three exponent digits.
struct DoubleCase {
    const char* layout;
    double value;
    const char* field;
};

}  // namespace

// A generated table of F and E editing of 4-byte values with 0P to 4P, ties, signed zeros and overflow (a
// value too wide for its field shows, with a blank before it, in a form that fits where Fortran prints
// asterisks).
TEST(RecordEditing, FourByteValuesAsGnuFortranPrintsThem) {
    // Rounding works on the exact binary value. Ties go to the even digit: 2.5 under F8.0 gives
    // 2., and 0.125 under F5.2 gives 0.12. F12.8 of 99.996f shows the float's own digits,
    // 99.99600220. A value too wide for its field keeps a blank before it and either drops
    // decimals, becomes a whole number with a point (F5.2 of 99.996 gives ' 100.'), or takes an
    // exponent form (F10.3 of 1e10 gives ' 1.000E+10'). Under kP with E editing, k digits stand
    // before the point and d - k + 1 after it, so 2PE10.3 of 0.5 gives 50.00E-02.
    const FloatCase cases[] = {
        {"F10.3", 0.0f, "     0.000"},
        {"F10.3", -0.0f, "    -0.000"},
        {"F10.3", 0.5f, "     0.500"},
        {"F10.3", -0.5f, "    -0.500"},
        {"F10.3", 1.5f, "     1.500"},
        {"F10.3", 2.5f, "     2.500"},
        {"F10.3", 0.125f, "     0.125"},
        {"F10.3", 99.996f, "    99.996"},
        {"F10.3", 12345.6f, " 12345.600"},
        {"F10.3", -384.6f, "  -384.600"},
        {"F10.3", 1.0e-3f, "     0.001"},
        {"F10.3", 3.1415927f, "     3.142"},
        {"F10.3", 1.0e10f, " 1.000E+10"},
        {"F10.3", -2.5e-7f, "    -0.000"},
        {"F10.3", 0.1f, "     0.100"},
        {"F10.3", 1.0f / 3.0f, "     0.333"},
        {"F10.3", 1.0e30f, " 1.000E+30"},
        {"F10.3", -0.0004f, "    -0.000"},
        {"F8.0", 0.0f, "      0."},
        {"F8.0", -0.0f, "     -0."},
        {"F8.0", 0.5f, "      0."},
        {"F8.0", -0.5f, "     -0."},
        {"F8.0", 1.5f, "      2."},
        {"F8.0", 2.5f, "      2."},
        {"F8.0", 0.125f, "      0."},
        {"F8.0", 99.996f, "    100."},
        {"F8.0", 12345.6f, "  12346."},
        {"F8.0", -384.6f, "   -385."},
        {"F8.0", 1.0e-3f, "      0."},
        {"F8.0", 3.1415927f, "      3."},
        {"F8.0", 1.0e10f, " 1.0E+10"},
        {"F8.0", -2.5e-7f, "     -0."},
        {"F8.0", 0.1f, "      0."},
        {"F8.0", 1.0f / 3.0f, "      0."},
        {"F8.0", 1.0e30f, " 1.0E+30"},
        {"F8.0", -0.0004f, "     -0."},
        {"F5.2", 0.0f, " 0.00"},
        {"F5.2", -0.0f, "-0.00"},
        {"F5.2", 0.5f, " 0.50"},
        {"F5.2", -0.5f, "-0.50"},
        {"F5.2", 1.5f, " 1.50"},
        {"F5.2", 2.5f, " 2.50"},
        {"F5.2", 0.125f, " 0.12"},
        {"F5.2", 99.996f, " 100."},
        {"F5.2", 12345.6f, " 12346."},
        {"F5.2", -384.6f, " -385."},
        {"F5.2", 1.0e-3f, " 0.00"},
        {"F5.2", 3.1415927f, " 3.14"},
        {"F5.2", 1.0e10f, " 1.0E+10"},
        {"F5.2", -2.5e-7f, "-0.00"},
        {"F5.2", 0.1f, " 0.10"},
        {"F5.2", 1.0f / 3.0f, " 0.33"},
        {"F5.2", 1.0e30f, " 1.0E+30"},
        {"F5.2", -0.0004f, "-0.00"},
        {"F12.8", 0.0f, "  0.00000000"},
        {"F12.8", -0.0f, " -0.00000000"},
        {"F12.8", 0.5f, "  0.50000000"},
        {"F12.8", -0.5f, " -0.50000000"},
        {"F12.8", 1.5f, "  1.50000000"},
        {"F12.8", 2.5f, "  2.50000000"},
        {"F12.8", 0.125f, "  0.12500000"},
        {"F12.8", 99.996f, " 99.99600220"},
        {"F12.8", 12345.6f, " 12345.59961"},
        {"F12.8", -384.6f, " -384.600006"},
        {"F12.8", 1.0e-3f, "  0.00100000"},
        {"F12.8", 3.1415927f, "  3.14159274"},
        {"F12.8", 1.0e10f, " 1.00000E+10"},
        {"F12.8", -2.5e-7f, " -0.00000025"},
        {"F12.8", 0.1f, "  0.10000000"},
        {"F12.8", 1.0f / 3.0f, "  0.33333334"},
        {"F12.8", 1.0e30f, " 1.00000E+30"},
        {"F12.8", -0.0004f, " -0.00040000"},
        {"2PF6.2", 0.0f, "  0.00"},
        {"2PF6.2", -0.0f, " -0.00"},
        {"2PF6.2", 0.5f, " 50.00"},
        {"2PF6.2", -0.5f, "-50.00"},
        {"2PF6.2", 1.5f, "150.00"},
        {"2PF6.2", 2.5f, "250.00"},
        {"2PF6.2", 0.125f, " 12.50"},
        {"2PF6.2", 99.996f, " 10000."},
        {"2PF6.2", 12345.6f, " 1.2E+06"},
        {"2PF6.2", -384.6f, " -38460."},
        {"2PF6.2", 1.0e-3f, "  0.10"},
        {"2PF6.2", 3.1415927f, "314.16"},
        {"2PF6.2", 1.0e10f, " 1.0E+12"},
        {"2PF6.2", -2.5e-7f, " -0.00"},
        {"2PF6.2", 0.1f, " 10.00"},
        {"2PF6.2", 1.0f / 3.0f, " 33.33"},
        {"2PF6.2", 1.0e30f, " 1.0E+32"},
        {"2PF6.2", -0.0004f, " -0.04"},
        {"4PF12.2", 0.0f, "        0.00"},
        {"4PF12.2", -0.0f, "       -0.00"},
        {"4PF12.2", 0.5f, "     5000.00"},
        {"4PF12.2", -0.5f, "    -5000.00"},
        {"4PF12.2", 1.5f, "    15000.00"},
        {"4PF12.2", 2.5f, "    25000.00"},
        {"4PF12.2", 0.125f, "     1250.00"},
        {"4PF12.2", 99.996f, "   999960.02"},
        {"4PF12.2", 12345.6f, "123455996.09"},
        {"4PF12.2", -384.6f, " -3846000.06"},
        {"4PF12.2", 1.0e-3f, "       10.00"},
        {"4PF12.2", 3.1415927f, "    31415.93"},
        {"4PF12.2", 1.0e10f, " 1.00000E+14"},
        {"4PF12.2", -2.5e-7f, "       -0.00"},
        {"4PF12.2", 0.1f, "     1000.00"},
        {"4PF12.2", 1.0f / 3.0f, "     3333.33"},
        {"4PF12.2", 1.0e30f, " 1.00000E+34"},
        {"4PF12.2", -0.0004f, "       -4.00"},
        {"1PF8.3", 0.0f, "   0.000"},
        {"1PF8.3", -0.0f, "  -0.000"},
        {"1PF8.3", 0.5f, "   5.000"},
        {"1PF8.3", -0.5f, "  -5.000"},
        {"1PF8.3", 1.5f, "  15.000"},
        {"1PF8.3", 2.5f, "  25.000"},
        {"1PF8.3", 0.125f, "   1.250"},
        {"1PF8.3", 99.996f, " 999.960"},
        {"1PF8.3", 12345.6f, " 123456."},
        {"1PF8.3", -384.6f, " -3846.0"},
        {"1PF8.3", 1.0e-3f, "   0.010"},
        {"1PF8.3", 3.1415927f, "  31.416"},
        {"1PF8.3", 1.0e10f, " 1.0E+11"},
        {"1PF8.3", -2.5e-7f, "  -0.000"},
        {"1PF8.3", 0.1f, "   1.000"},
        {"1PF8.3", 1.0f / 3.0f, "   3.333"},
        {"1PF8.3", 1.0e30f, " 1.0E+31"},
        {"1PF8.3", -0.0004f, "  -0.004"},
        {"E10.3", 0.0f, " 0.000E+00"},
        {"E10.3", -0.0f, "-0.000E+00"},
        {"E10.3", 0.5f, " 0.500E+00"},
        {"E10.3", -0.5f, "-0.500E+00"},
        {"E10.3", 1.5f, " 0.150E+01"},
        {"E10.3", 2.5f, " 0.250E+01"},
        {"E10.3", 0.125f, " 0.125E+00"},
        {"E10.3", 99.996f, " 0.100E+03"},
        {"E10.3", 12345.6f, " 0.123E+05"},
        {"E10.3", -384.6f, "-0.385E+03"},
        {"E10.3", 1.0e-3f, " 0.100E-02"},
        {"E10.3", 3.1415927f, " 0.314E+01"},
        {"E10.3", 1.0e10f, " 0.100E+11"},
        {"E10.3", -2.5e-7f, "-0.250E-06"},
        {"E10.3", 0.1f, " 0.100E+00"},
        {"E10.3", 1.0f / 3.0f, " 0.333E+00"},
        {"E10.3", 1.0e30f, " 0.100E+31"},
        {"E10.3", -0.0004f, "-0.400E-03"},
        {"E12.4", 0.0f, "  0.0000E+00"},
        {"E12.4", -0.0f, " -0.0000E+00"},
        {"E12.4", 0.5f, "  0.5000E+00"},
        {"E12.4", -0.5f, " -0.5000E+00"},
        {"E12.4", 1.5f, "  0.1500E+01"},
        {"E12.4", 2.5f, "  0.2500E+01"},
        {"E12.4", 0.125f, "  0.1250E+00"},
        {"E12.4", 99.996f, "  0.1000E+03"},
        {"E12.4", 12345.6f, "  0.1235E+05"},
        {"E12.4", -384.6f, " -0.3846E+03"},
        {"E12.4", 1.0e-3f, "  0.1000E-02"},
        {"E12.4", 3.1415927f, "  0.3142E+01"},
        {"E12.4", 1.0e10f, "  0.1000E+11"},
        {"E12.4", -2.5e-7f, " -0.2500E-06"},
        {"E12.4", 0.1f, "  0.1000E+00"},
        {"E12.4", 1.0f / 3.0f, "  0.3333E+00"},
        {"E12.4", 1.0e30f, "  0.1000E+31"},
        {"E12.4", -0.0004f, " -0.4000E-03"},
        {"1PE10.3", 0.0f, " 0.000E+00"},
        {"1PE10.3", -0.0f, "-0.000E+00"},
        {"1PE10.3", 0.5f, " 5.000E-01"},
        {"1PE10.3", -0.5f, "-5.000E-01"},
        {"1PE10.3", 1.5f, " 1.500E+00"},
        {"1PE10.3", 2.5f, " 2.500E+00"},
        {"1PE10.3", 0.125f, " 1.250E-01"},
        {"1PE10.3", 99.996f, " 1.000E+02"},
        {"1PE10.3", 12345.6f, " 1.235E+04"},
        {"1PE10.3", -384.6f, "-3.846E+02"},
        {"1PE10.3", 1.0e-3f, " 1.000E-03"},
        {"1PE10.3", 3.1415927f, " 3.142E+00"},
        {"1PE10.3", 1.0e10f, " 1.000E+10"},
        {"1PE10.3", -2.5e-7f, "-2.500E-07"},
        {"1PE10.3", 0.1f, " 1.000E-01"},
        {"1PE10.3", 1.0f / 3.0f, " 3.333E-01"},
        {"1PE10.3", 1.0e30f, " 1.000E+30"},
        {"1PE10.3", -0.0004f, "-4.000E-04"},
        {"2PE10.3", 0.0f, " 00.00E+00"},
        {"2PE10.3", -0.0f, "-00.00E+00"},
        {"2PE10.3", 0.5f, " 50.00E-02"},
        {"2PE10.3", -0.5f, "-50.00E-02"},
        {"2PE10.3", 1.5f, " 15.00E-01"},
        {"2PE10.3", 2.5f, " 25.00E-01"},
        {"2PE10.3", 0.125f, " 12.50E-02"},
        {"2PE10.3", 99.996f, " 10.00E+01"},
        {"2PE10.3", 12345.6f, " 12.35E+03"},
        {"2PE10.3", -384.6f, "-38.46E+01"},
        {"2PE10.3", 1.0e-3f, " 10.00E-04"},
        {"2PE10.3", 3.1415927f, " 31.42E-01"},
        {"2PE10.3", 1.0e10f, " 10.00E+09"},
        {"2PE10.3", -2.5e-7f, "-25.00E-08"},
        {"2PE10.3", 0.1f, " 10.00E-02"},
        {"2PE10.3", 1.0f / 3.0f, " 33.33E-02"},
        {"2PE10.3", 1.0e30f, " 10.00E+29"},
        {"2PE10.3", -0.0004f, "-40.00E-05"},
        {"1PE15.7", 0.0f, "  0.0000000E+00"},
        {"1PE15.7", -0.0f, " -0.0000000E+00"},
        {"1PE15.7", 0.5f, "  5.0000000E-01"},
        {"1PE15.7", -0.5f, " -5.0000000E-01"},
        {"1PE15.7", 1.5f, "  1.5000000E+00"},
        {"1PE15.7", 2.5f, "  2.5000000E+00"},
        {"1PE15.7", 0.125f, "  1.2500000E-01"},
        {"1PE15.7", 99.996f, "  9.9996002E+01"},
        {"1PE15.7", 12345.6f, "  1.2345600E+04"},
        {"1PE15.7", -384.6f, " -3.8460001E+02"},
        {"1PE15.7", 1.0e-3f, "  1.0000000E-03"},
        {"1PE15.7", 3.1415927f, "  3.1415927E+00"},
        {"1PE15.7", 1.0e10f, "  1.0000000E+10"},
        {"1PE15.7", -2.5e-7f, " -2.5000000E-07"},
        {"1PE15.7", 0.1f, "  1.0000000E-01"},
        {"1PE15.7", 1.0f / 3.0f, "  3.3333334E-01"},
        {"1PE15.7", 1.0e30f, "  1.0000000E+30"},
        {"1PE15.7", -0.0004f, " -3.9999999E-04"},
        {"E9.3", 0.0f, "0.000E+00"},
        {"E9.3", -0.0f, "-.000E+00"},
        {"E9.3", 0.5f, "0.500E+00"},
        {"E9.3", -0.5f, "-.500E+00"},
        {"E9.3", 1.5f, "0.150E+01"},
        {"E9.3", 2.5f, "0.250E+01"},
        {"E9.3", 0.125f, "0.125E+00"},
        {"E9.3", 99.996f, "0.100E+03"},
        {"E9.3", 12345.6f, "0.123E+05"},
        {"E9.3", -384.6f, "-.385E+03"},
        {"E9.3", 1.0e-3f, "0.100E-02"},
        {"E9.3", 3.1415927f, "0.314E+01"},
        {"E9.3", 1.0e10f, "0.100E+11"},
        {"E9.3", -2.5e-7f, "-.250E-06"},
        {"E9.3", 0.1f, "0.100E+00"},
        {"E9.3", 1.0f / 3.0f, "0.333E+00"},
        {"E9.3", 1.0e30f, "0.100E+31"},
        {"E9.3", -0.0004f, "-.400E-03"},
        {"F6.3", 0.0f, " 0.000"},
        {"F6.3", -0.0f, "-0.000"},
        {"F6.3", 0.5f, " 0.500"},
        {"F6.3", -0.5f, "-0.500"},
        {"F6.3", 1.5f, " 1.500"},
        {"F6.3", 2.5f, " 2.500"},
        {"F6.3", 0.125f, " 0.125"},
        {"F6.3", 99.996f, "99.996"},
        {"F6.3", 12345.6f, " 12346."},
        {"F6.3", -384.6f, " -385."},
        {"F6.3", 1.0e-3f, " 0.001"},
        {"F6.3", 3.1415927f, " 3.142"},
        {"F6.3", 1.0e10f, " 1.0E+10"},
        {"F6.3", -2.5e-7f, "-0.000"},
        {"F6.3", 0.1f, " 0.100"},
        {"F6.3", 1.0f / 3.0f, " 0.333"},
        {"F6.3", 1.0e30f, " 1.0E+30"},
        {"F6.3", -0.0004f, "-0.000"},
        {"1PE8.1", 0.0f, " 0.0E+00"},
        {"1PE8.1", -0.0f, "-0.0E+00"},
        {"1PE8.1", 0.5f, " 5.0E-01"},
        {"1PE8.1", -0.5f, "-5.0E-01"},
        {"1PE8.1", 1.5f, " 1.5E+00"},
        {"1PE8.1", 2.5f, " 2.5E+00"},
        {"1PE8.1", 0.125f, " 1.2E-01"},
        {"1PE8.1", 99.996f, " 1.0E+02"},
        {"1PE8.1", 12345.6f, " 1.2E+04"},
        {"1PE8.1", -384.6f, "-3.8E+02"},
        {"1PE8.1", 1.0e-3f, " 1.0E-03"},
        {"1PE8.1", 3.1415927f, " 3.1E+00"},
        {"1PE8.1", 1.0e10f, " 1.0E+10"},
        {"1PE8.1", -2.5e-7f, "-2.5E-07"},
        {"1PE8.1", 0.1f, " 1.0E-01"},
        {"1PE8.1", 1.0f / 3.0f, " 3.3E-01"},
        {"1PE8.1", 1.0e30f, " 1.0E+30"},
        {"1PE8.1", -0.0004f, "-4.0E-04"},
    };
    // Every case must come out as one record; E9.3 of a negative value has no room for the leading
    // zero and writes -.500E+00 within nine characters.
    for (const auto& c : cases) {
        auto r = render(c.layout, c.value);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0], c.field) << c.layout << " of " << c.value;
    }
}

// Once an exponent needs three digits, the digit takes the place of the exponent letter, so 1e-100
// under 1PD14.5 prints 1.00000-100. Under D14.5 the same value is 0.10000D-99, whose exponent
// still fits in two digits. The digits follow the 8-byte value, so 2.675 prints 2.67500000 under
// F12.8, where the float 2.675f prints 2.67499995.
TEST(RecordEditing, EightByteValuesAsGnuFortranPrintsThem) {
    const DoubleCase cases[] = {
        {"1PD14.5", 0.5, "   5.00000D-01"},      {"1PD14.5", -1.0 / 3.0, "  -3.33333D-01"},
        {"1PD14.5", 1.0e-100, "   1.00000-100"}, {"1PD14.5", -1.2345678e123, "  -1.23457+123"},
        {"1PD14.5", 2.675, "   2.67500D+00"},    {"1PD14.5", 31940.0, "   3.19400D+04"},
        {"D14.5", 0.5, "   0.50000D+00"},        {"D14.5", -1.0 / 3.0, "  -0.33333D+00"},
        {"D14.5", 1.0e-100, "   0.10000D-99"},   {"D14.5", -1.2345678e123, "  -0.12346+124"},
        {"D14.5", 2.675, "   0.26750D+01"},      {"D14.5", 31940.0, "   0.31940D+05"},
        {"F12.8", 0.5, "  0.50000000"},          {"F12.8", -1.0 / 3.0, " -0.33333333"},
        {"F12.8", 1.0e-100, "  0.00000000"},     {"F12.8", -1.2345678e123, " -1.2346+123"},
        {"F12.8", 2.675, "  2.67500000"},        {"F12.8", 31940.0, " 31940.00000"},
        {"2PE12.4", 0.5, "  50.000E-02"},        {"2PE12.4", -1.0 / 3.0, " -33.333E-02"},
        {"2PE12.4", 1.0e-100, "  10.000-101"},   {"2PE12.4", -1.2345678e123, " -12.346+122"},
        {"2PE12.4", 2.675, "  26.750E-01"},      {"2PE12.4", 31940.0, "  31.940E+03"},
    };
    for (const auto& c : cases) {
        auto r = render(c.layout, c.value);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0], c.field) << c.layout << " of " << c.value;
    }
}

TEST(RecordEditing, FixedPointRules) {
    const FloatCase cases[] = {
        {"F6.3", 0.5f, " 0.500"},
        {"F4.3", 0.5f, ".500"},
        {"F5.3", -0.5f, "-.500"},
        {"F4.3", -0.5f, " -5.0E-01"},
        {"F5.2", 0.375f, " 0.38"},
        {"F5.2", -0.125f, "-0.12"},
        {"F4.0", 3.5f, "  4."},
        {"F4.0", 100.0f, "100."},
        {"F4.0", 1000.0f, " 1000."},
        {"F8.0", -0.3f, "     -0."},
        {"F8.0", 0.3f, "      0."},
        {"F2.0", -0.4f, " -4.0E-01"},
        {"F1.0", 0.4f, " 4.0E-01"},
        {"F5.1", 0.05f, "  0.1"},
        {"F5.1", 0.25f, "  0.2"},
        {"F9.6", 0.00175f, " 0.001750"},
        {"F6.3", 0.00175f * 180.0f / 3.1415927f, " 0.100"},
        {"F15.10", 0.1f, "   0.1000000015"},
        {"F12.8", 2.675f, "  2.67499995"},
        {"2P F5.1", 0.15f, " 15.0"},
        {"2P F6.2", 0.2f, " 20.00"},
        {"4P F8.2", 12.5e-4f, "   12.50"},
        {"4P F7.2", 12.5e-4f, "  12.50"},
        {"4P F12.2", 3.1415927f * 20.0f * 20.0f * 2.5e-7f, "        3.14"},
        {"F10.3", std::numeric_limits<float>::infinity(), "  Infinity"},
        {"F5.2", std::numeric_limits<float>::infinity(), "  Inf"},
        {"F3.1", -std::numeric_limits<float>::infinity(), "***"},
        {"F10.3", std::numeric_limits<float>::quiet_NaN(), "       NaN"},
    };
    // 2P F5.1 of 0.15f multiplies by 100 to 15.0, and 4P F12.2 of pi * 20 * 20 * 2.5e-7 gives 3.14
    // after scaling by 10^4.
    for (const auto& c : cases)
        EXPECT_EQ(render(c.layout, c.value)[0], c.field) << c.layout << " " << c.value;
    // The 8-byte 1/3 prints 0.33333333 where the 4-byte one printed 0.33333334: the digits come
    // from the value's own type.
    EXPECT_EQ(render("F12.8", 1.0 / 3.0)[0], "  0.33333333");
}

// Mantissa ties round to even here too. 12345 is exact in float, so 1P E10.3 rounds 1.2345 to
// 1.234 and 2P rounds 12.345 to 12.34, while 9.9996 and 99995 carry into the next power of ten. 1P
// E8.3 of 1.5 needs ten characters and comes out whole with a blank before it, as overflowing F
// fields do.
TEST(RecordEditing, ExponentRules) {
    const FloatCase cases[] = {
        {"E10.3", 12345.0f, " 0.123E+05"},
        {"1P E10.3", 12345.0f, " 1.234E+04"},
        {"2P E10.3", 12345.0f, " 12.34E+03"},
        {"1P E10.3", 31940.0f, " 3.194E+04"},
        {"1P E10.3", 9.9996f, " 1.000E+01"},
        {"2P E10.3", 33000.0f, " 33.00E+03"},
        {"2P E10.3", -33000.0f, "-33.00E+03"},
        {"2P E10.3", 99995.0f, " 10.00E+04"},
        {"1P E10.3", 0.0f, " 0.000E+00"},
        {"1P E10.3", -0.0f, "-0.000E+00"},
        {"1P E10.2", -0.0035f, " -3.50E-03"},
        {"1P E9.2", -2.0e5f, "-2.00E+05"},
        {"E12.4", -0.0035f, " -0.3500E-02"},
        {"E9.3", -0.0035f, "-.350E-02"},
        {"1P E8.3", 1.5f, " 1.500E+00"},
        {"1P E15.7", -384.6f, " -3.8460001E+02"},
        {"1P E13.5", 3.1415927f, "  3.14159E+00"},
        {"1P E12.4", 1.0e-3f, "  1.0000E-03"},
        {"1P E10.3", std::numeric_limits<float>::infinity(), "  Infinity"},
        {"1P E10.3", std::numeric_limits<float>::quiet_NaN(), "       NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(c.layout, c.value)[0], c.field) << c.layout << " " << c.value;
    // D editing follows the same scale and exponent rules, with the letter D.
    const DoubleCase dcases[] = {
        {"1P D14.5", 0.5, "   5.00000D-01"},
        {"1P D14.5", -1.0 / 3.0, "  -3.33333D-01"},
        {"D14.5", -1.0 / 3.0, "  -0.33333D+00"},
        {"1P D14.5", 1.0e-100, "   1.00000-100"},
        {"1P D14.5", -1.2345678e123, "  -1.23457+123"},
    };
    for (const auto& c : dcases)
        EXPECT_EQ(render(c.layout, c.value)[0], c.field) << c.layout << " " << c.value;
}

// An integer too wide for I2 is widened with a blank before it, while -3 exactly fills I2 and
// stays as it is. A text shorter than its A field is right-justified with blanks in front, a
// longer one is cut to its leftmost characters, and A without a width takes the value's whole
// length, trailing blanks included.
TEST(RecordEditing, IntegerAndText) {
    EXPECT_EQ(render("I2", 3)[0], " 3");
    EXPECT_EQ(render("I2", -3)[0], "-3");
    EXPECT_EQ(render("I2", 100)[0], " 100");
    EXPECT_EQ(render("I2", -10)[0], " -10");
    EXPECT_EQ(render("I3", 0)[0], "  0");
    EXPECT_EQ(render("I6", -12345)[0], "-12345");
    EXPECT_EQ(render("A8", "abc  ")[0], "   abc  ");
    EXPECT_EQ(render("A2", "abc  ")[0], "ab");
    EXPECT_EQ(render("A", "abc  ")[0], "abc  ");
    // A plain string has only its own length, so A32 puts 22 blanks before it; a Chars<32> already
    // holds 32 characters, blank-padded after the text, and fills the field as it is.
    EXPECT_EQ(render("A32", "BALKEN.TVR")[0], std::string(22, ' ') + "BALKEN.TVR");
    EXPECT_EQ(render("A32", talvor::Chars<32>("BALKEN.TVR"))[0], "BALKEN.TVR" + std::string(22, ' '));
    // Widths count characters, not bytes: März is four characters, so A4 fits it exactly and A6
    // adds two blanks.
    EXPECT_EQ(render("A4 '|'", "März")[0], "März|");
    EXPECT_EQ(render("A6 '|'", "März")[0], "  März|");
}

// Output stops at the first data edit descriptor that finds no value left, after writing any
// literals before it, so 'A=' I3 ' B=' I3 with one value ends at ' B='. A skip at the end of a
// record writes nothing, so (1X) is one empty record, and each slash starts a new record. A scale
// factor set before a slash stays in force in the reverted group, giving 15.000 for 1.5 under
// F8.3.
TEST(RecordLayouts, RecordsOfOneStatement) {
    struct Case {
        std::vector<std::string> got, want;
    } cases[] = {
        {render("(1X)"), R({""})},
        {render("(/)"), R({"", ""})},
        {render("(/A/)", "x"), R({"", "x", ""})},
        {render("/ ' ENDE der Berechnungen für Datendatei : ' A32 //", talvor::Chars<32>("BALKEN.TVR")),
         R({"", " ENDE der Berechnungen für Datendatei : BALKEN.TVR                      ", "", ""})},
        {render("A 5X", "ab"), R({"ab"})},
        {render("5X A", "ab"), R({"     ab"})},
        {render("'A=' I3 ' B=' I3 ' C=' I3", 1), R({"A=  1 B="})},
        {render("'A=' I3 ' B=' I3 ' C=' I3", 1, 2), R({"A=  1 B=  2 C="})},
        {render("I3 ' x'"), R({""})},
        {render("1P E10.3 / ( F8.3 )", 1.5f, 1.5f, 2.5f), R({" 1.500E+00", "  15.000", "  25.000"})},
        {render("5X 3(9('*') ' SONDERBETON ') 9('*')"),
         R({"     ********* SONDERBETON ********* SONDERBETON ********* SONDERBETON *********"})},
        {render("18X 5('* ') 'Der Träger hat konstante Höhe' 5(' *')"),
         R({"                  * * * * * Der Träger hat konstante Höhe * * * * *"})},
        {render("1P E10.3, F8.3", 1.234f, 1.234f), R({" 1.234E+00  12.340"})},
        // Values too wide for their fields keep a blank before them, in the same width and wider.
        {render("2F11.4 F11.3 F12.6", -0.12f, 1.15f, 2.8f, -1.0e30f),
         R({"    -0.1200     1.1500      2.800 -1.0000E+30"})},
        {render("F5.2 F9.0 F7.0 F8.0 I2", 0.0f, 7698.0f, -2.6e29f, 2.64e29f, 100),
         R({" 0.00    7698. -2.6E+29 2.6E+29 100"})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// A value that fills its field exactly keeps a blank before it where a numeric field stands right before
// it, in the form a value too wide for its field takes; after a literal, a skip, a text or at the start of
// a record it is printed as it is.
TEST(RecordLayouts, ValueFillingItsFieldAfterANumberKeepsABlank) {
    // Values that fill their field exactly after a numeric field give up a digit for the blank.
    // -1422.3767 in F10.4 becomes -1422.377, 99999 in F12.6 becomes 99999.00000, and 8184736 in
    // F8.0 becomes 8.2E+06. -12345 after another I6 is widened to seven characters. -1000 in F8.2
    // after '=', 1X, A1 or a slash keeps all eight characters.
    struct Case {
        std::vector<std::string> got, want;
    } cases[] = {
        // The polynomial coefficients, a tendon row, a stiffness row and the creep record of the program.
        {render("6X 'Biegung EIz' 6F10.4", 11.2722f, -151.8329f, 708.3934f, -1422.3767f, 1281.816f,
                -427.272f),
         R({"      Biegung EIz   11.2722 -151.8329  708.3934 -1422.377 1281.8160 -427.2720"})},
        {render("(I20 2X 2F11.4 F11.3 F12.6)", 1, -0.2f, 0.45f, 5.601f, 99999.0f),
         R({"                   1      -0.2000     0.4500      5.601 99999.00000"})},
        {render("( 5X F5.2 F8.0 F8.4 F10.4 F9.0 F7.0 F8.0 F8.4 F10.4 )", 0.5f, 58120.0f, 1.0f, 1.0f, 7698.0f,
                8.2e6f, 8184736.0f, 1.0f, 1.0f),
         R({"      0.50  58120.  1.0000    1.0000    7698. 8.2E+06 8.2E+06  1.0000    1.0000"})},
        {render("( 7X 'angepasstes Betonalter in Tagen :' 5F8.2 )", 28.0f, -1000.0f),
         R({"       angepasstes Betonalter in Tagen :   28.00 -1000.0"})},
        {render("F5.0 F5.0 I5 I3 1P E10.3 E10.3", 1.0f, 1234.0f, 12345, -12, 1.0f, -1.5e5f),
         R({"   1. 1234. 12345 -12 1.000E+00 -1.500E+05"})},
        {render("I6 I6", -12345, -12345), R({"-12345 -12345"})},
        // Nothing numeric right before: printed as the layout says.
        {render("F8.2 '=' F8.2 1X F8.2 A1 F8.2", 1.0f, -1000.0f, -1000.0f, "x", -1000.0f),
         R({"    1.00=-1000.00 -1000.00x-1000.00"})},
        {render("F8.2 / F8.2", 1.0f, -1000.0f), R({"    1.00", "-1000.00"})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(RecordLayouts, FormatReversionWithFullAndPartialRows) {
    // Renders the numbers 1 to n after the row number 3: seven values on the first record, then
    // groups of seven indented by 6X on the following records.
    auto row = [](int n) {
        std::vector<double> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return render("I6 1P 7D14.5 / ( 6X 7D14.5 )", 3, recio::each(talvor::Vec<double>(v.data(), n)));
    };
    // Three values leave the first record unfilled, and output stops before the slash.
    EXPECT_EQ(row(3).size(), 1u);
    ASSERT_EQ(row(7).size(), 2u);
    // Seven values fill the first record exactly; the slash is still taken, and the reverted group
    // stops at its first D14.5 with no value, so its 6X writes nothing and the second record is
    // empty.
    EXPECT_EQ(row(7)[1], "");
    ASSERT_EQ(row(8).size(), 2u);
    // The eighth value lands on the second record after 6X: 6 + 14 = 20 characters.
    EXPECT_EQ(row(8)[1], "         8.00000D+00");
    ASSERT_EQ(row(14).size(), 2u);  // two full rows, no empty record
    // Fourteen values fill both records, 6 + 7 * 14 = 104 characters on the second; reverting
    // again would begin a new record, and with no value left none is begun.
    EXPECT_EQ(row(14)[1].size(), 6u + 7u * 14u);

    std::vector<float> e(11, 1.0f);
    // The same with 4-byte values: five values fill the first record and leave an empty second
    // one.
    auto r5 = render("I6 1P 5E14.5 / ( 6X 5E14.5 )", 1, recio::each(talvor::Vec<float>(e.data(), 5)));
    EXPECT_EQ(r5.size(), 2u);
    auto r11 = render("I6 1P 5E14.5 / ( 6X 5E14.5 )", 1, recio::each(talvor::Vec<float>(e.data(), 11)));
    // Eleven values: five on the first record, five on the second, and the eleventh alone on a
    // third.
    ASSERT_EQ(r11.size(), 3u);
    EXPECT_EQ(r11[2], "         1.00000E+00");

    const char* warn = "/ 10X '**BEIM ELIMINIEREN VON SPALTE' I3 ' WURDE FESTGESTELLT,' / ( 10X 10I5 )";
    // The leading slash gives an empty first record, and ten numbers fill one record of the group.
    auto ten = render(warn, 1, recio::loop(1, 10, [](int i) { return i; }));
    ASSERT_EQ(ten.size(), 3u);
    EXPECT_EQ(ten[1], "          **BEIM ELIMINIEREN VON SPALTE  1 WURDE FESTGESTELLT,");
    EXPECT_EQ(ten[2], "              1    2    3    4    5    6    7    8    9   10");
    auto eleven = render(warn, 1, recio::loop(1, 11, [](int i) { return i; }));
    ASSERT_EQ(eleven.size(), 4u);
    // The eleventh number makes the group revert to a fourth record.
    EXPECT_EQ(eleven[3], "             11");

    // The trace row of a column-major matrix, 8-byte values.
    std::vector<double> t;
    // (i - 4.5) / 7 runs from -0.5 for i = 1 to 0.642857 for i = 9, so seven values fill the first
    // record and two spill onto the second.
    for (int i = 1; i <= 9; ++i) t.push_back((i - 4.5) / 7.0);
    auto tr = render("I6 1P 7D14.5 / ( 6X 7D14.5 )", 3, recio::each(talvor::Vec<double>(t.data(), 9)));
    EXPECT_EQ(tr, R({"     3  -5.00000D-01  -3.57143D-01  -2.14286D-01  -7.14286D-02   7.14286D-02   "
                     "2.14286D-01   3.57143D-01",
                     "         5.00000D-01   6.42857D-01"}));
}

TEST(RecordLayouts, WholeRecordsOfTheProgram) {
    const char* hkrit =
        "6X '>>> Die HORIZONTALE VERFORMUNG wird auf L/' F4.0 ' (' F6.3 ' m) begrenzt.'"
        " / 6X '>>> Die maximal zulässige VERDREH' 'UNG beträgt' F7.4 ' rad (etwa' I3 ' Grad).'";
    // Adjacent literals such as 'VERDREH' 'UNG' join with no gap, and F4.0 of 100 fills its field
    // exactly after a literal, so it keeps all four characters.
    EXPECT_EQ(render(hkrit, 100.0f, 0.2f, 0.09f, 5),
              R({"      >>> Die HORIZONTALE VERFORMUNG wird auf L/100. ( 0.200 m) begrenzt.",
                 "      >>> Die maximal zulässige VERDREHUNG beträgt 0.0900 rad (etwa  5 Grad)."}));
    // The leading slash makes the second record the one with the text, and a plain string under
    // A32 is right-justified.
    EXPECT_EQ(render(R"~(/ ' ------->  DATEI  ' A32 ' nicht gefunden')~", "BALKEN.TVR")[1],
              " ------->  DATEI                        BALKEN.TVR nicht gefunden");
    const char* steel =
        "5X I2 ' - ' I2 2X 'E-Modul =' 1P E10.3 ',    fyk =' E10.3 ', ftk =' E10.3 ' [' A2 '/m**2]'";
    // The 1P set once applies to every E10.3 that follows it in the record.
    EXPECT_EQ(render(steel, 1, 5, 2.0e5f, 500.0f, 525.0f, "MN")[0],
              "      1 -  5  E-Modul = 2.000E+05,    fyk = 5.000E+02, ftk = 5.250E+02 [MN/m**2]");
    // 0P and 1P switch the scale back and forth within one record; 500 / 1.15 is about 434.78 and
    // shows as 4.348E+02.
    EXPECT_EQ(
        render("9X 'fyd =' 1P E10.3 ' /' 0P F5.2 ' =' 1P E10.3 ' MN/m**2, Fliessdehnung =' 0P F5.2 ' o/oo'",
               500.0f, 1.15f, 500.0f / 1.15f, 2.17f)[0],
        "         fyd = 5.000E+02 / 1.15 = 4.348E+02 MN/m**2, Fliessdehnung = 2.17 o/oo");
    EXPECT_EQ(render("18X 'Bügelbewehrung Durchmesser' F5.1 ' mm , Abstand' 2P F6.2 ' cm'", 10.0f, 0.15f)[0],
              "                  Bügelbewehrung Durchmesser 10.0 mm , Abstand 15.00 cm");
    EXPECT_EQ(render("5X 'für Zustand I: E-Modul Eco =' 2P E10.3 '  G-Modul Gco =' E10.3 ' MN/m^2'", 33000.0f,
                     13750.0f)[0],
              "     für Zustand I: E-Modul Eco = 33.00E+03  G-Modul Gco = 13.75E+03 MN/m^2");
    // F10.1 of 20 after F11.4 has room to spare, so no digit is given up; 4P scales pi * 1e-4 by
    // 10^4 to 3.14 under F12.2.
    EXPECT_EQ(render("I20 2X 2F11.4 F10.1 4P F12.2", 1, -0.2f, 0.45f, 20.0f, 3.1415927f * 1.0e-4f)[0],
              "                   1      -0.2000     0.4500      20.0        3.14");
    // Commas separate descriptors like blanks, and 4P applies to the F8.2 until 0P restores the
    // scale for F11.3.
    EXPECT_EQ(render("I10,0P,2F8.3,I9,0P,2F8.3,4P,F8.2,0P,F11.3", 3, 0.25f, -0.6f, 1, 0.0f, 0.55f, 12.5e-4f,
                     1250.0f)[0],
              "         3   0.250  -0.600        1   0.000   0.550   12.50   1250.000");
    EXPECT_EQ(render("18X 'Der berücksichtigte Spannkraftverlust beträgt' 2P F5.1 '%.'", 0.15f)[0],
              "                  Der berücksichtigte Spannkraftverlust beträgt 15.0%.");
}

TEST(RecordLayouts, MisusedLayoutsAreProgrammingErrors) {
    // A value and a layout that do not match, such as a value with no edit descriptor to take it
    // or a value of the wrong kind for I, F or A, raise ProgrammingError. A layout text that does
    // not parse, or that uses G or T, raises FormatError.
    EXPECT_THROW(render("'x'", 1), talvor::ProgrammingError);
    EXPECT_THROW(render("I3", 1.0f), talvor::ProgrammingError);
    EXPECT_THROW(render("F8.3", 1), talvor::ProgrammingError);
    EXPECT_THROW(render("A8", 2), talvor::ProgrammingError);
    EXPECT_THROW(render("G10.3", 1.0f), recio::FormatError);
    EXPECT_THROW(render("(I3"), recio::FormatError);
    EXPECT_THROW(render("T10 I3", 1), recio::FormatError);
}

// ---- input --------------------------------------------------------------------------------------

TEST(RecordInput, FieldConversion) {
    // One row of the conversion table: the field text, then the status and value from convertReal
    // with no implied decimals, then those from convertInt.
    struct Case {
        const char* field;
        Io realStatus;
        float real;
        Io intStatus;
        int integer;
    } cases[] = {
        {"          ", Io::Ok, 0.0f, Io::Ok, 0},       {"", Io::Ok, 0.0f, Io::Ok, 0},
        {"      3037", Io::Ok, 3037.0f, Io::Ok, 3037}, {"       2.5", Io::Ok, 2.5f, Io::Error, 0},
        {"      -.35", Io::Ok, -0.35f, Io::Error, 0},  {"     2.1E5", Io::Ok, 210000.0f, Io::Error, 0},
        {"     3.0+2", Io::Ok, 300.0f, Io::Error, 0},  {"     1.5D1", Io::Ok, 15.0f, Io::Error, 0},
        {"  12.5e-3 ", Io::Ok, 0.0125f, Io::Error, 0}, {"    1 2   ", Io::Ok, 12.0f, Io::Ok, 12},
        {"    - 5   ", Io::Ok, -5.0f, Io::Ok, -5},     {"   1.5 e 3", Io::Ok, 1500.0f, Io::Error, 0},
        {"   +.5e+1", Io::Ok, 5.0f, Io::Error, 0},     {"         -", Io::Ok, 0.0f, Io::Error, 0},
        {"         .", Io::Ok, 0.0f, Io::Error, 0},    {"       abc", Io::Error, 0.0f, Io::Error, 0},
        {"     1.2.3", Io::Error, 0.0f, Io::Error, 0}, {"        5-", Io::Error, 0.0f, Io::Error, 0},
        {"       1E+", Io::Error, 0.0f, Io::Error, 0}, {"    1\t2   ", Io::Error, 0.0f, Io::Error, 0},
        {"      0,15", Io::Error, 0.0f, Io::Error, 0}, {"      1E99", Io::Error, 0.0f, Io::Error, 0},
    };
    // Blanks anywhere in a field are ignored, and an all-blank or empty field reads as zero, so '
    // 1 2   ' is 12 and '    - 5   ' is -5. The real reader takes an exponent with E, D,
    // lower-case e or a bare sign (3.0+2 is 300), and reads a lone sign or point as zero. The
    // integer reader refuses any point or exponent, and tabs, commas, a trailing sign and 1E99
    // fail both readers.
    for (const auto& c : cases) {
        float f = -99.0f;
        int i = -99;
        EXPECT_EQ(recio::layout::convertReal(c.field, 0, f), c.realStatus) << "'" << c.field << "'";
        if (c.realStatus == Io::Ok) {
            EXPECT_FLOAT_EQ(f, c.real) << "'" << c.field << "'";
        }
        EXPECT_EQ(recio::layout::convertInt(c.field, i), c.intStatus) << "'" << c.field << "'";
        if (c.intStatus == Io::Ok) {
            EXPECT_EQ(i, c.integer) << "'" << c.field << "'";
        }
    }
    float z = 1.0f;
    // A negative zero keeps its sign bit.
    EXPECT_EQ(recio::layout::convertReal("      -0.0", 0, z), Io::Ok);
    EXPECT_TRUE(std::signbit(z));
    // Without a point the last d digits are decimals.
    EXPECT_EQ(recio::layout::convertReal("     12345", 2, z), Io::Ok);
    // 12345 read with d = 2 gives 123.45.
    EXPECT_FLOAT_EQ(z, 123.45f);
    int big = 0;
    // Eleven digits exceed int, and convertInt reports Error.
    EXPECT_EQ(recio::layout::convertInt("12345678901", big), Io::Error);
    // Decimal strings go straight to 4 bytes, never through 8 bytes (no double rounding).
    float g = 0;
    EXPECT_EQ(recio::layout::convertReal("0.1", 0, g), Io::Ok);
    EXPECT_EQ(g, 0.1f);
}

TEST(RecordInput, TextFields) {
    // scan reads from the record at index n of recs and leaves n at the next record to read, so n
    // is reset before each scan here.
    std::vector<std::string> recs{"BALKEN_XY"};
    talvor::Chars<4> t4;
    std::size_t n = 0;
    // A field wider than the target keeps its rightmost characters: A8 covers BALKEN_X, and a
    // 4-character target gets EN_X.
    EXPECT_EQ(recio::scan("A8", recs, n, t4), Io::Ok);
    EXPECT_EQ(t4.view(), "EN_X");
    n = 0;
    // A field narrower than the target fills it from the left and pads with blanks.
    EXPECT_EQ(recio::scan("A2", recs, n, t4), Io::Ok);
    EXPECT_EQ(t4.view(), "BA  ");
    talvor::Chars<12> t12;
    n = 0;
    // A without a width takes the target's length of 12, so the 9-character record is padded.
    EXPECT_EQ(recio::scan("A", recs, n, t12), Io::Ok);
    EXPECT_EQ(t12.view(), "BALKEN_XY   ");
}

TEST(RecordInput, ListsContinueOnTheNextRecordAndStopAtTheirEnd) {
    // Five pairs are ten values for 8F10.0: the first record gives eight, the layout reverts to
    // the second record for the last two, and n ends at 2 with the third record unread. The pairs
    // fill (y0, z0) to (y4, z4) in order, so y[2] is the fifth field, 0.15, and z[4] is the tenth,
    // 0.4.
    std::vector<std::string> recs{
        "     -0.15       0.8     -0.15        0.      0.15        0.      0.15       0.8",
        "       0.3       0.4", "next"};
    float y[5] = {}, z[5] = {};
    std::size_t n = 0;
    EXPECT_EQ(
        recio::scan("8F10.0", recs, n, recio::loop(0, 4, [&](int i) { return recio::refs(y[i], z[i]); })),
        Io::Ok);
    EXPECT_EQ(n, 2u);
    EXPECT_FLOAT_EQ(y[2], 0.15f);
    EXPECT_FLOAT_EQ(z[4], 0.4f);

    // Columns beyond the list are never read, whatever they hold.
    std::vector<std::string> k11{"         1         2         3      junk"};
    // Three targets end the read after column 30, so the junk in columns 31 to 40 is never
    // converted.
    int a = 0, b = 0, c = 0;
    n = 0;
    EXPECT_EQ(recio::scan("8I10", k11, n, a, b, c), Io::Ok);
    EXPECT_EQ(c, 3);

    // A list whose continuation is missing: End, earlier values kept, later targets untouched.
    std::vector<std::string> cut{recs[0]};
    // Twelve values need a second record that is missing. The eight values of the first record are
    // stored (w[3] is the seventh field, 0.15), then End is returned, and w[4] and v[5] keep their
    // starting values.
    float w[6] = {9, 9, 9, 9, 9, 9};
    float v[6] = {7, 7, 7, 7, 7, 7};
    n = 0;
    EXPECT_EQ(
        recio::scan("8F10.0", cut, n, recio::loop(0, 5, [&](int i) { return recio::refs(w[i], v[i]); })),
        Io::End);
    EXPECT_FLOAT_EQ(w[3], 0.15f);
    EXPECT_FLOAT_EQ(w[4], 9.0f);
    EXPECT_FLOAT_EQ(v[5], 7.0f);
}

namespace {

// Each test starts and ends with resetUnits, so units opened by one test do not reach the next.
// Each test also gets its own scratch directory named by the run's seed and the test name, cleared
// before it is created so leftovers of an earlier run do not count.
class Units : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        recio::resetUnits();
        dir = std::filesystem::temp_directory_path() /
              ("talvor_recio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        recio::resetUnits();
        std::filesystem::remove_all(dir);
    }
    // Writes the bytes unchanged to a file in the scratch directory and returns its path; the
    // temporary stream is closed at the end of that statement, before the path is used.
    std::string file(const std::string& name, const std::string& bytes) {
        std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Reads a whole file as bytes, for comparing with the expected content.
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(Units, ErrorPositionBackspaceAndEcho) {
    // Memory records on unit 1, one record taken by each read.
    recio::openMemoryInput(1, {"1", "2", "3", "abc", "5", "2.5", "7"});
    int a = 0;
    for (int k = 0; k < 3; ++k) ASSERT_EQ(recio::read(1, "I10", a), Io::Ok);
    float x = 0;
    // abc fails as a real, and the failed read still moves past its record. Backspace is needed to
    // echo that record, which A80 pads with blanks to 80, and the next read then gets 5.
    EXPECT_EQ(recio::read(1, "F10.0", x), Io::Error);
    recio::backspace(1);
    talvor::Chars<80> line;
    ASSERT_EQ(recio::read(1, "A80", line), Io::Ok);
    EXPECT_EQ(line.view(), "abc" + std::string(77, ' '));
    ASSERT_EQ(recio::read(1, "I10", a), Io::Ok);
    EXPECT_EQ(a, 5);
    // A count line with a point fails; two steps back reach the line before it.
    EXPECT_EQ(recio::read(1, "I10", a), Io::Error);
    recio::backspace(1);
    recio::backspace(1);
    ASSERT_EQ(recio::read(1, "I10", a), Io::Ok);
    EXPECT_EQ(a, 5);
}

TEST_F(Units, EndOfFileAtTheNextRecordAndEmptyLines) {
    recio::openMemoryInput(1, {"         1         2         3", ""});
    int a = 9, b = 9, c = 9;
    ASSERT_EQ(recio::read(1, "8I10", a, b, c), Io::Ok);
    ASSERT_EQ(recio::read(1, "8I10", a, b, c), Io::Ok);  // an empty line is a record of blanks
    EXPECT_EQ(a + b + c, 0);
    // End comes only when a read needs a record past the last one, and it comes again on every
    // later read.
    EXPECT_EQ(recio::read(1, "8I10", a, b, c), Io::End);
    EXPECT_EQ(recio::read(1, "8I10", a, b, c), Io::End);
}

TEST_F(Units, LineEndsByteOrderMarkAndLatin1GiveTheSameRecords) {
    // The same two records in four encodings: UTF-8 with LF, UTF-8 with CR LF, a leading byte
    // order mark with no final line end, and Latin-1 with a trailing control byte after the last
    // line end.
    const std::string variants[] = {
        "Tr\xC3\xA4ger\n  12\n",
        "Tr\xC3\xA4ger\r\n  12\r\n",
        "\xEF\xBB\xBFTr\xC3\xA4ger\n  12",
        "Tr\xE4ger\n  12\n\x1A",
    };
    for (const auto& bytes : variants) {
        std::string p = file("data.tvr", bytes);
        ASSERT_TRUE(recio::openOld(1, p));
        talvor::Chars<75> proj;
        ASSERT_EQ(recio::read(1, "(A)", proj), Io::Ok);
        EXPECT_EQ(proj.trimmed_view(), "Träger");
        int n = 0;
        ASSERT_EQ(recio::read(1, "I10", n), Io::Ok);
        EXPECT_EQ(n, 12);
        // After End, two backspaces reach the first record, so the End did not move the position.
        EXPECT_EQ(recio::read(1, "I10", n), Io::End);
        recio::backspace(1);
        recio::backspace(1);
        talvor::Chars<80> echo;
        ASSERT_EQ(recio::read(1, "A80", echo), Io::Ok);
        // Length is counted in characters: the decoded ä counts once, and the padding brings the
        // echo to 80.
        EXPECT_EQ(talvor::utf8_length(echo.view()), 80u);
        EXPECT_EQ(echo.trimmed_view(), "Träger");
        recio::close(1);
    }
}

TEST_F(Units, FilesOpenCloseAndCarriageControl) {
    // A missing file is not opened and leaves the unit unconnected, and exists is false for a
    // directory.
    EXPECT_FALSE(recio::openOld(1, (dir / "missing.tvr").string()));
    EXPECT_FALSE(recio::isOpen(1));
    EXPECT_FALSE(recio::exists(dir.string()));
    std::string erg = file("x.erg", "old content that must go\n");
    // openReplace drops the old content; the two close calls show that closing the same unit a
    // second time is accepted.
    ASSERT_TRUE(recio::openReplace(4, erg, recio::Carriage::Printer));
    recio::write(4, "('1')");
    recio::write(4, "5X 'Kopf ä'");
    recio::write(4, "'RANDVERZERRUNGEN..'");
    recio::close(4);
    recio::close(4);
    EXPECT_EQ(slurp(erg), "1\n     Kopf ä\nRANDVERZERRUNGEN..\n");
    // Of the three records only the third starts with neither a blank nor a digit, exactly one
    // violation is counted, and that record is still written as it stands.
    EXPECT_EQ(recio::diagnostics().carriageViolations, 1);
}

// A written file replaces the old one only when it is closed complete: until then the old file stands
// and the records go to its temporary name beside it (files::temporary_name); abandoned, the old file
// stays and the temporary goes.
TEST_F(Units, WrittenFileReplacesTheOldOneWhenClosed) {
    const std::string erg = file("r.erg", "alt\n");
    ASSERT_TRUE(recio::openReplace(4, erg, recio::Carriage::Printer));
    recio::write(4, "' neu'");
    // Before close the old file is untouched, and the records go to its temporary name.
    EXPECT_EQ(slurp(erg), "alt\n");
    EXPECT_TRUE(std::filesystem::exists(talvor::files::temporary_name(erg)));
    recio::close(4);
    EXPECT_EQ(slurp(erg), " neu\n");
    EXPECT_FALSE(std::filesystem::exists(talvor::files::temporary_name(erg)));

    ASSERT_TRUE(recio::openReplace(4, erg, recio::Carriage::Printer));
    recio::write(4, "' verworfen'");
    // abandonAll gives up the open unit: the file keeps the content of its last complete close,
    // and the temporary is removed.
    recio::abandonAll();
    EXPECT_EQ(slurp(erg), " neu\n");
    EXPECT_FALSE(std::filesystem::exists(talvor::files::temporary_name(erg)));
}

// A device that refuses every byte: the write that finds it out, or the close, throws WriteError naming
// the file, and the unit is gone.
TEST_F(Units, RefusedWriteThrowsWriteError) {
    ASSERT_TRUE(recio::openReplace(4, "/dev/full", recio::Carriage::Printer));
    try {
        // 100000 records make the refusal surface either on a write or, at the latest, on close;
        // WriteError is accepted from either.
        for (int i = 0; i < 100000; ++i) recio::write(4, "' Zeile' I6", i);
        recio::close(4);
        FAIL() << "no WriteError";
    } catch (const recio::WriteError& e) {
        EXPECT_EQ(e.file, "/dev/full");
    }
    // Whichever call threw, unit 4 is no longer open.
    EXPECT_FALSE(recio::isOpen(4));
}

// Fields that overflow or hold a value that is not finite are counted, with the layout of the last one.
TEST_F(Units, OverflowedAndNonFiniteFieldsAreCounted) {
    recio::openMemoryOutput(4, recio::Carriage::None);
    // 12.5 fills F6.3 exactly at the start of the record, 7 fits I3 and 1e30 fits E10.3, so
    // nothing is counted.
    recio::write(4, "F6.3 I3 E10.3", 12.5f, 7, 1.0e30);
    EXPECT_EQ(recio::diagnostics().fieldOverflows, 0);
    // -16.38 needs seven characters in F6.3 and 1234 needs four in I3, so two overflows are
    // counted.
    recio::write(4, "F6.3 I3", -16.38f, 1234);
    EXPECT_EQ(recio::diagnostics().fieldOverflows, 2);
    recio::write(4, "'x' F8.2", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(recio::diagnostics().nonFiniteFields, 1);
    // lastFieldFault keeps the whole layout text of the last write that had a faulty field.
    EXPECT_EQ(recio::diagnostics().lastFieldFault, "'x' F8.2");
}

TEST_F(Units, NegativeAndUnconnectedUnits) {
    // A write to a negative unit and a write to unit 7, which is connected to nothing, are each
    // counted, and no fort.7 file appears; a read from a negative unit throws instead.
    recio::write(-4, "'x'");
    EXPECT_EQ(recio::diagnostics().negativeWrites, 1);
    recio::write(7, "'x'");
    EXPECT_EQ(recio::diagnostics().unconnected, 1);
    EXPECT_FALSE(std::filesystem::exists("fort.7"));
    int a = 0;
    EXPECT_THROW((void)recio::read(-1, "I3", a), talvor::ProgrammingError);
}

TEST_F(Units, CloseAllKeepsEveryRecordWrittenBefore) {
    std::string erg = (dir / "r.erg").string();
    ASSERT_TRUE(recio::openReplace(4, erg, recio::Carriage::Printer));
    // closeAll must leave all 1000 records in the file, the last one included.
    for (int i = 1; i <= 1000; ++i) recio::write(4, "' Zeile' I5", i);
    recio::closeAll();
    std::string s = slurp(erg);
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1000);
    EXPECT_NE(s.find(" Zeile 1000\n"), std::string::npos);
}

TEST_F(Units, ConsoleAnswersPromptsAndEndOfInput) {
    recio::ScriptedConsole con({"123", "", "b"});
    recio::attachConsole(5, con);
    // The closing backslash keeps the prompt's last line open, so the answer 123 joins that line
    // in the transcript.
    recio::write(
        5, R"~(' Wenn eine zusätzliche Ausgabe erfolgen soll,' / ' dann eine Zahl größer 0 eingeben:>' \)~");
    int i = -1;
    ASSERT_EQ(recio::read(5, "I2", i), Io::Ok);
    // I2 takes only the first two characters of 123.
    EXPECT_EQ(i, 12);
    ASSERT_EQ(recio::read(5, "I2", i), Io::Ok);
    // An empty answer is a blank field and reads as 0; b then fails.
    EXPECT_EQ(i, 0);
    EXPECT_EQ(recio::read(5, "I2", i), Io::Error);
    // The end of input reads as an empty answer, every time it is asked.
    talvor::Chars<32> name("x");
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(recio::read(5, "A", name), Io::Ok);
        // name starts as x, so blank(1, 32) shows that each read at the end of input really
        // overwrote it.
        EXPECT_TRUE(name.blank(1, 32));
    }
    auto lines = con.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], " Wenn eine zusätzliche Ausgabe erfolgen soll,");
    EXPECT_EQ(lines[1], " dann eine Zahl größer 0 eingeben:>123");
}

TEST(RecordLayouts, ImpliedLoopsWithSeveralItemsPerIndex) {
    float y[3] = {0.1f, 0.2f, 0.3f};
    talvor::Chars<4> names[3] = {talvor::Chars<4>("a"), talvor::Chars<4>("bb"), talvor::Chars<4>("ccc")};
    // vals gives three items per index, and the parenthesised layout reverts once per index, so
    // each index gets its own record; A4 of a Chars<4> fills from the left.
    auto r = render("( I3 F6.2 1X A4 )",
                    recio::loop(1, 3, [&](int i) { return recio::vals(i, y[i - 1], names[i - 1]); }));
    EXPECT_EQ(r, R({"  1  0.10 a   ", "  2  0.20 bb  ", "  3  0.30 ccc "}));
}

TEST(RecordLayouts, OpenLineMarkInsideOrAfterTheParentheses) {
    // The open-line mark works inside the parentheses, after them and with no parentheses; each
    // time the transcript holds the prompt alone, with no line end, and resetUnits gives each
    // layout a fresh console.
    for (const char* layout : {R"~(( ' NAME >' \ ))~", R"~(( ' NAME >' ) \)~", R"~(' NAME >' \)~"}) {
        recio::resetUnits();
        recio::ScriptedConsole con({"x"});
        recio::attachConsole(5, con);
        recio::write(5, layout);
        EXPECT_EQ(con.transcript(), " NAME >") << layout;
    }
    recio::resetUnits();
}

// A layout built at run time may reuse the address of another that was written before: each is edited as
// its own text says.
TEST(RecordLayouts, LayoutsBuiltAtRunTimeAreTakenByTheirText) {
    recio::resetUnits();
    recio::openMemoryOutput(4, recio::Carriage::None);
    // Each layout string is built anew in the loop and may reuse the storage of the one before;
    // the widths 5, 7 and 9 in the records show that each write used the text it was given.
    for (int width : {5, 7, 9}) {
        std::string layout = "(I" + std::to_string(width) + ")";
        recio::write(4, layout, 1);
    }
    EXPECT_EQ(recio::memoryRecords(4), (std::vector<std::string>{"    1", "      1", "        1"}));
    recio::resetUnits();
}

// An answer typed in Latin-1 reads as the text it stands for, as a data-file line does; its bytes as
// typed stay available for looking up the file of that name.
TEST_F(Units, ConsoleAnswerInLatin1IsDecodedAndKeptAsTyped) {
    recio::ScriptedConsole con({"Tr\xe4ger", "Träger"});
    recio::attachConsole(5, con);
    talvor::Chars<32> name;
    // The Latin-1 and the UTF-8 answer read as the same text, while lastAnswer returns the bytes
    // exactly as typed.
    for (const char* typed : {"Tr\xe4ger", "Träger"}) {
        ASSERT_EQ(recio::read(5, "(A)", name), Io::Ok);
        EXPECT_EQ(name.trimmed_view(), "Träger");
        EXPECT_EQ(recio::lastAnswer(), typed);
    }
    // With the script used up, the read succeeds with an empty answer, and lastAnswer is empty
    // too.
    ASSERT_EQ(recio::read(5, "(A)", name), Io::Ok);  // the end of input
    EXPECT_EQ(recio::lastAnswer(), "");
}

// The tests the opening of the result and table files stands on: a name with a control character names
// no file and opens none; the writability test leaves an existing file as it was and no new file behind;
// the same file is recognised through a symbolic and a hard link.
TEST_F(Units, FileNamesWritabilityAndIdentity) {
    namespace fs = std::filesystem;
    const std::string data = file("B.TVR", "data\n");
    // A name with a NUL inside names no file: exists, openOld and openReplace all refuse it.
    const std::string withNul = data + std::string("\0x", 2);
    EXPECT_FALSE(recio::exists(withNul));
    EXPECT_FALSE(recio::openOld(1, withNul));
    EXPECT_FALSE(recio::openReplace(4, withNul, recio::Carriage::Printer));
    // A tab in the name is refused as well, no file is created, and the data file is unchanged.
    EXPECT_FALSE(recio::openReplace(4, (dir / "B\tX.ERG").string(), recio::Carriage::Printer));
    EXPECT_FALSE(fs::exists(dir / "B\tX.ERG"));
    EXPECT_EQ(slurp(data), "data\n");

    // can_write tests without leaving a trace: the existing file keeps its content, and the new
    // name leaves no file behind. A directory, a path under a missing directory and a symbolic
    // link are not writable.
    EXPECT_TRUE(talvor::files::can_write(data));
    EXPECT_EQ(slurp(data), "data\n");
    EXPECT_TRUE(talvor::files::can_write((dir / "NEU.ERG").string()));
    EXPECT_FALSE(fs::exists(dir / "NEU.ERG"));
    EXPECT_FALSE(talvor::files::can_write(dir.string()));
    EXPECT_FALSE(talvor::files::can_write((dir / "FEHLT" / "B.ERG").string()));

    fs::create_symlink("B.TVR", dir / "S.ERG");
    EXPECT_FALSE(talvor::files::can_write((dir / "S.ERG").string()));  // a link is never written through
    fs::create_hard_link(data, dir / "H.ERG");
    const std::string other = file("O.ERG", "data\n");
    // same_file compares identity, not content: the symbolic link, the hard link with trailing
    // blanks and a path through . all name B.TVR, while O.ERG with the same bytes and the missing
    // NEU.ERG do not.
    EXPECT_TRUE(talvor::files::same_file(data, (dir / "S.ERG").string()));
    EXPECT_TRUE(talvor::files::same_file((dir / "H.ERG").string() + "  ", data));
    EXPECT_TRUE(talvor::files::same_file(data, (dir / "." / "B.TVR").string()));
    EXPECT_FALSE(talvor::files::same_file(data, other));
    EXPECT_FALSE(talvor::files::same_file(data, (dir / "NEU.ERG").string()));
}
