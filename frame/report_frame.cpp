#include "frame/report_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "frame/records.h"
#include "platform/clock.h"
#include "platform/record_io.h"

namespace talvor {

void SEITNR() {
    Einaus& e = EINAUS;
    if (e.KRW == e.NDA) return;  // screen output mode: no pages
    if (e.NRS > 0 && e.KSU != 0) {
        e.NRS = e.NRS + 1;
        recio::write(e.NDA, "('1')");
        recio::write(e.NDA, "5X,A56,3X,'SEITE',I6", TEXT.ZK1, e.NRS);
    } else if (e.NRS >= 0) {
        e.NRS = e.NRS + 1;
        recio::write(e.NDA, "6X,A56,3X,'SEITE',I6", TEXT.ZK1, e.NRS);
    } else if (e.KSU == 0) {
        recio::write(e.NDA, "6X,A56,3X,'SEITE'", TEXT.ZK1);
    } else {
        e.NRS = e.NRS - 1;
        recio::write(e.NDA, "('1')");
        recio::write(e.NDA, "5X,A56,3X,'SEITE'", TEXT.ZK1);
    }
    recio::write(e.NDA, "6X,A56,3X,'DATUM ',A10", TEXT.ZK2, TEXT.KDATUM);
    recio::write(e.NDA, "6X,A56,3X,'ZEIT   ',A8", TEXT.PNAM, TEXT.KZEIT);
    recio::write(e.NDA, "6X,A75//6X,A75/", TEXT.VERS, TEXT.PROJ);
    e.KSU = 7;
}

void DATUM(Chars<12>& STRDAT, Chars<10>& ZIFDAT) {
    static const char* const MONAT[12] = {"Jan-", "Feb-", "März", "Apr-", "Mai-", "Juni",
                                          "Juli", "Aug-", "Sep-", "Okt-", "Nov-", "Dez-"};
    clock::Date d = clock::today();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    ZIFDAT = buf;
    std::string s;
    char day[4];
    std::snprintf(day, sizeof day, "%02d", d.day);
    s = std::string(day) + "-" + MONAT[d.month - 1];
    char year[8];
    std::snprintf(year, sizeof year, "%04d", d.year);
    // The four-letter months get a hyphen before the year; the others end in one already and get a
    // trailing blank instead, so the text is always 12 characters.
    if (d.month == 3 || d.month == 6 || d.month == 7)
        s += std::string("-") + year;
    else
        s += std::string(year) + " ";
    STRDAT = s;
}

bool answer_yes() {
    Chars<80> answer;
    if (recio::read(EINAUS.KRW, "(A)", answer) != recio::Io::Ok) return false;
    return !answer.blank(1, 80);
}

void need_lines(int n) {
    if (EINAUS.KSU + n > EINAUS.KSGR) SEITNR();
}

void reserve_lines(int n) {
    need_lines(n);
    EINAUS.KSU += n;
}

namespace {
bool no_results = false;
}  // namespace

void note_no_results() {
    no_results = true;
}

bool take_no_results() {
    const bool noted = no_results;
    no_results = false;
    return noted;
}

std::string rendered(std::string_view layout, float V) {
    const std::vector<std::string> text = recio::render(layout, V);
    return text.empty() ? std::string() : text.front();
}

std::string significant_descriptor(float V, int W, int D, int digits) {
    int d = D;
    const float a = std::fabs(V);
    // DIGITS significant digits: the first one stands at the decimal place -floor(log10 |V|) (a value that
    // rounds up to the next power of ten shows one more); at most ten decimals.
    if (a >= 1.0e-9f && a < std::pow(10.0f, static_cast<float>(digits - 1 - D)))
        d = std::clamp(digits - 1 - static_cast<int>(std::floor(std::log10(a))), D, std::max(D, 10));
    // The field keeps its columns before the point, and a negative value that fills it one more for its
    // sign, so that it never runs into the text before it.
    char descriptor[24];
    std::snprintf(descriptor, sizeof descriptor, "F%d.%d", W + d - D, d);
    if (V < 0.0f) {
        std::string layout(descriptor);
        layout.insert(layout.begin(), '(');
        layout.push_back(')');
        if (rendered(layout, V).rfind('-', 0) == 0)
            std::snprintf(descriptor, sizeof descriptor, "F%d.%d", W + d - D + 1, d);
    }
    return descriptor;
}

std::string significant_field(float V, int W, int D, int digits) {
    std::string layout = significant_descriptor(V, W, D, digits);
    layout.insert(layout.begin(), '(');
    layout.push_back(')');
    return rendered(layout, V);
}

}  // namespace talvor
