#include "frame/section_listing.h"

#include <algorithm>

#include "frame/girder_origin.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Head of the table (5 records): title, empty, column heads, units, empty.
constexpr const char* HEAD =
    "(9X,A16,9X,'BEWEHRUNGEN'//"
    "9X,'I    y(I)    z(I)',8X,'I    y(I)    z(I)    A(I)     P_o(I)'/"
    "14X,'[m]     [m]',14X,'[m]     [m]    [cm^2]     [',A2,']'/)";
// Head of the two-column tendon block (5 records).
constexpr const char* TENDON_HEAD =
    "(6X,'SPANNBEWEHRUNG'//"
    "6X,'I    y(I)    z(I)   A(I)    P_o(I)',6X,'I    y(I)    z(I)   A(I)    P_o(I)'/"
    "11X,'[m]     [m]   [cm^2]    [',A2,']',12X,'[m]     [m]   [cm^2]    [',A2,']'/)";

constexpr const char* CORNER_BAR = "(I10,0P,2F8.3,I9,0P,2F8.3,4P,F8.2)";
constexpr const char* CORNER = "(I10,2F8.3)";
constexpr const char* BAR = "(26X,I9,0P,2F8.3,4P,F8.2)";
constexpr const char* EMPTY = "(1X)";

// The force layouts in their MN form (6 decimals) and kN form (3 decimals).
struct ForceLayouts {
    const char* corner_tendon;
    const char* tendon;
    const char* pair;
    const char* last;
};
constexpr ForceLayouts MN_LAYOUTS = {
    "(I10,0P,2F8.3,I9,0P,2F8.3,4P,F8.2,0P,F11.6)",
    "(26X,I9,0P,2F8.3,4P,F8.2,0P,F11.6)",
    "(I7,0P,2F8.3,4P,F7.2,0P,F10.6,I7,0P,2F8.3,4P,F7.2,0P,F10.6)",
    "(40X,I7,0P,2F8.3,4P,F7.2,0P,F10.6)",
};
constexpr ForceLayouts KN_LAYOUTS = {
    "(I10,0P,2F8.3,I9,0P,2F8.3,4P,F8.2,0P,F11.3)",
    "(26X,I9,0P,2F8.3,4P,F8.2,0P,F11.3)",
    "(I7,0P,2F8.3,4P,F7.2,0P,F10.3,I7,0P,2F8.3,4P,F7.2,0P,F10.3)",
    "(40X,I7,0P,2F8.3,4P,F7.2,0P,F10.3)",
};

}  // namespace

void XYAUSG(int IST, Vec<const float> XDZ, Vec<const float> YDZ, Vec<const float> XFZ, Vec<const float> YFZ,
            Vec<const float> FF, Vec<const float> XVZ, Vec<const float> YVZ, Vec<const float> FV,
            Vec<const float> ZV) {
    static const char* const BBB[2] = {"BETONDRUCKKÖRPER", "BETONQUERSCHNITT"};
    Einaus& e = EINAUS;
    const int u = e.NDA;
    const ForceLayouts& L = EINH.KEH == 1 ? MN_LAYOUTS : KN_LAYOUTS;
    const int JAUS = IST == 1 ? DIMS.NB : DIMS.ND;
    const int NF = DIMS.NF;
    const int NV = DIMS.NV;
    // The outline stands in section axes, whose ordinates the input system gives; a compression body is
    // measured from its elastic centroid.
    const auto z = [IST](float v) { return IST == 1 ? input_z(v) : static_cast<double>(v); };

    // One line per corner, bar or tendon of a range, in the left or the right-hand column group.
    auto corners_alone = [&](int first, int last) {
        for (int k = first; k <= last; ++k) recio::write(u, CORNER, k, XDZ(k), z(YDZ(k)));
    };
    auto bars_alone = [&](int first, int last) {
        for (int k = first; k <= last; ++k) recio::write(u, BAR, k, XFZ(k), z(YFZ(k)), FF(k));
    };
    auto tendons_alone = [&](int first, int last) {
        for (int k = first; k <= last; ++k) recio::write(u, L.tendon, k, XVZ(k), z(YVZ(k)), FV(k), ZV(k));
    };
    auto corner_beside_bar = [&](int k) {
        recio::write(u, CORNER_BAR, k, XDZ(k), z(YDZ(k)), k, XFZ(k), z(YFZ(k)), FF(k));
    };
    auto corner_beside_tendon = [&](int i, int j) {
        recio::write(u, L.corner_tendon, i, XDZ(i), z(YDZ(i)), j, XVZ(j), z(YVZ(j)), FV(j), ZV(j));
    };

    // Tendons not placed beside corners: one column under the head of the table when there are at most 11
    // and they fit on the page, else two columns under their own head.
    auto tendon_block = [&](bool leading_empty_line) {
        if (NV <= 0) return;
        if (leading_empty_line) {
            recio::write(u, EMPTY);
            e.KSU += 1;
        }
        if (NV <= 11 && e.KSU + NV <= e.KSGR) {
            tendons_alone(1, NV);
            e.KSU += NV;
            return;
        }
        // Irregular budget: the two-column block asks for one line more than it counts.
        const int H = NV / 2;
        if (NV <= 11)
            SEITNR();
        else
            need_lines(H + 6);
        recio::write(u, TENDON_HEAD, EINH.NDK, EINH.NDK);
        for (int k = 1; k <= H; ++k)
            recio::write(u, L.pair, k, XVZ(k), z(YVZ(k)), FV(k), ZV(k), k + H, XVZ(k + H), z(YVZ(k + H)),
                         FV(k + H), ZV(k + H));
        e.KSU += H + 5;
        if (NV % 2 != 0) {
            recio::write(u, L.last, NV, XVZ(NV), z(YVZ(NV)), FV(NV), ZV(NV));
            e.KSU += 1;
        }
    };

    need_lines(JAUS + 5);
    recio::write(u, HEAD, BBB[IST == 1 ? 1 : 0], EINH.NDK);
    e.KSU += 5;

    if (NF <= 0) {
        // Without bars the tendons stand beside the corners. The pairs are one write statement: with no
        // pairs at all it still gives one empty record, which is not counted.
        const int m = std::min(JAUS, NV);
        if (m <= 0) recio::write(u, L.corner_tendon);
        for (int k = 1; k <= m; ++k) corner_beside_tendon(k, k);
        e.KSU += m;
        if (NV > JAUS) {
            tendons_alone(m + 1, NV);
            e.KSU += NV - m;
        } else if (NV < JAUS) {
            corners_alone(NV + 1, JAUS);
            e.KSU += JAUS - NV;
        }
    } else if (JAUS < NF) {
        // More bars than corners: the surplus bars alone, the tendons in their own block.
        for (int k = 1; k <= JAUS; ++k) corner_beside_bar(k);
        bars_alone(JAUS + 1, NF);
        e.KSU += NF;
        tendon_block(true);
    } else {
        for (int k = 1; k <= NF; ++k) corner_beside_bar(k);
        e.KSU += NF;
        if (JAUS == NF) {
            tendon_block(true);
        } else {
            // The corner after the last bar stands alone; the remaining corners take the tendons beside
            // them unless there are more than 6 tendons too many for that.
            int I = NF + 1;
            corners_alone(I, I);
            e.KSU += 1;
            if (I == JAUS) {
                tendon_block(false);
            } else if (NV <= 0) {
                corners_alone(I + 1, JAUS);
                e.KSU += JAUS - I;
            } else if ((JAUS - I) + 6 < NV) {
                corners_alone(I + 1, JAUS);
                e.KSU += JAUS - I;
                tendon_block(true);
            } else {
                int J = 0;
                do {
                    I += 1;
                    J += 1;
                    corner_beside_tendon(I, J);
                    e.KSU += 1;
                } while (I < JAUS && J < NV);
                if (I == JAUS && J == NV) {
                    // corners and tendons come out even
                } else if (J == NV) {
                    corners_alone(I + 1, JAUS);
                    e.KSU += JAUS - I;
                } else {
                    tendons_alone(J + 1, NV);
                    e.KSU += NV - J;
                }
            }
        }
    }

    recio::write(u, EMPTY);
    e.KSU += 1;
}

}  // namespace talvor
