#include "materials/concrete_classes.h"

#include <cstdlib>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/class_tables.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// What a class code names: the row of its class in the table of its code and the class's label (nullptr
// when it names none), and the code as decoded. Reads EINH.KEH (the megapond values of DIN 1045:1988).
struct NamedClass {
    bool inRange = false;    // the code lies within the integer range
    bool oldCode = false;    // below 1000: a class of DIN 1045:1988
    int IBW = 0;             // the code as a whole number
    int IBW1 = 0, IBW2 = 0;  // newer codes: fck and fck,cube
    int IKLS = 0;            // the row of the class, 0 for none
    const char* label = nullptr;
};

NamedClass named_class(float BN) {
    NamedClass c;
    // A code beyond the integer range names no class.
    c.inRange = BN < INT_LIMIT;
    if (!c.inRange) return c;
    c.IBW = INT(BN);
    if (BN < 1000.0f) {
        // DIN 1045:1988: the B value, in megapond units ten times larger.
        c.oldCode = true;
        float BGG = EINH.KEH == 0 ? 550.0f : 55.0f;
        float DBG = EINH.KEH == 0 ? 100.0f : 10.0f;
        for (int IKLS = 1; IKLS <= 4; ++IKLS) {
            if (BN == BGG) {
                c.IKLS = IKLS;
                c.label = BKL[IKLS - 1];
                break;
            }
            BGG -= DBG;
        }
        return c;
    }
    // Newer codes: fck and fck,cube packed as fck*100 + cube, or fck*1000 + cube above 9999.
    int IQ = c.IBW > 9999 ? 1000 : 100;
    c.IBW1 = c.IBW / IQ;
    c.IBW2 = c.IBW - IQ * c.IBW1;
    for (int IKLS = 1; IKLS <= NCLASS; ++IKLS) {
        if (KLC[IKLS - 1] == c.IBW1) {
            if (KLC2[IKLS - 1] == c.IBW2) {
                c.IKLS = IKLS;
                c.label = CKL[IKLS - 1];
            }
            break;  // the first row with this fck decides
        }
    }
    return c;
}

}  // namespace

void BEKLASSE(float BN, int& NAUS, int KDIN, int& DINPLO, Chars<32>& LEGBKL) {
    NAUS = 0;
    const NamedClass c = named_class(BN);
    if (c.inRange) BEKL.IBW = c.IBW;
    if (c.inRange && c.oldCode) {
        DINPLO = 2;
    } else if (c.inRange) {
        BEKL.IBW1 = c.IBW1;
        BEKL.IBW2 = c.IBW2;
    }
    if (c.label != nullptr) {
        BEKL.IKLS = c.IKLS;
        if (!c.oldCode) {
            if (KDIN == 0)
                DINPLO = 0;
            else if (KDIN == 1)
                DINPLO = BEKL.IKLS <= 15 ? 1 : 7;
            else if (KDIN == 2)
                DINPLO = 7;
        }
    }
    if (c.label == nullptr) {
        const char* msg =
            "( /// 5X 67( '*' ) /"
            " 5X 'ANDERE BETONFESTIGKEITSKLASSE ' 'EINGEBEN - vorhandener Wert =' F8.0 /"
            " 5X 67( '*' ) / )";
        tell_both(msg, BN);
        NAUS = -100;
        return;
    }
    Chars<8> lab(c.label);
    LEGBKL = std::string("Festigkeitsklasse ") + std::string(lab.trimmed_view());
}

bool names_table_class(float BN) {
    return named_class(BN).label != nullptr;
}

float uhpfrc_class_mean_strength(float BN) {
    // The codes of the UHPFRC classes run fck and fck,cube together in six digits.
    if (!(BN >= 10000.0f && BN < INT_LIMIT)) return 0.0f;
    const int code = INT(BN);
    const int fck = code / 1000, cube = code - 1000 * fck;
    for (int row = en1992::FIRST_UHPFRC_ROW; row <= NCLASS; ++row)
        if (KLC[row - 1] == fck && KLC2[row - 1] == cube) return static_cast<float>(fck) + 12.0f;
    return 0.0f;
}

void C_KLASSE(float FCKT, float& CKL_, int& KL1, int& KL2, int& KLC_) {
    auto fck = [](int row) { return static_cast<float>(KLC[row - 1]); };
    int row = 0;
    // Brackets between the mid-points of neighbouring classes, in 4-byte reals; the lower row wins a
    // shared bound.
    for (int I = 2; I <= 14 && row == 0; ++I) {
        float lo = (fck(I - 1) + fck(I)) / 2.0f;
        float hi = (fck(I) + fck(I + 1)) / 2.0f;
        if (FCKT >= lo && FCKT <= hi) row = I;
    }
    if (row == 0 && FCKT >= (fck(14) + fck(15)) / 2.0f && FCKT <= fck(15) + (fck(15) - fck(14)) / 2.0f)
        row = 15;
    if (row == 0 && FCKT >= fck(16) - (fck(17) - fck(16)) / 2.0f && FCKT <= (fck(16) + fck(17)) / 2.0f)
        row = 16;
    if (row == 0 && FCKT >= (fck(16) + fck(17)) / 2.0f && FCKT <= (fck(17) + fck(18)) / 2.0f) row = 17;
    if (row == 0 && FCKT >= (fck(17) + fck(18)) / 2.0f && FCKT <= fck(18) + (fck(18) - fck(17)) / 2.0f)
        row = 18;
    if (row == 0) {
        CKL_ = 0.0f;
        KL1 = 0;
        KL2 = 0;
        KLC_ = 0;
        tell_both("( / 5X 'UP C_KLASSE: keine Betonklasse bestimmbar!' )");
        return;
    }
    int KK = row >= 14 ? 1000 : 100;
    CKL_ = static_cast<float>(KLC[row - 1] * KK + KLC2[row - 1]);
    KL1 = KLC[row - 1];
    KL2 = KLC2[row - 1];
    KLC_ = row;
}

void NUM_TO_STR(int NUM, Chars<4>& STR) {
    static const char ZIFFER[] = "0123456789";
    // Tested before the magnitude is formed: the magnitude of the lowest integer is no integer.
    if (NUM > 9999 || NUM < -9999) {
        STR = "****";  // four characters hold at most 9999, as a field too narrow
        return;
    }
    const int n = std::abs(NUM);
    int digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
    std::string s;
    bool started = false;
    for (int k = 0; k < 4; ++k) {
        if (digits[k] != 0 || started || k == 3) {
            s.push_back(ZIFFER[digits[k]]);
            started = true;
        }
    }
    STR = s;
}

}  // namespace talvor
