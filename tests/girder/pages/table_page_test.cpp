// The short-form table: its page numbering per call of the girder analysis, the critical-load paragraph of
// a final pass, and the conditional lines of a page.
#include "girder/pages/table_page.h"

#include <gtest/gtest.h>

#include <string>

#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

class TablePage : public GirderTest {
  protected:
    void SetUp() override {
        GirderTest::SetUp();
        recio::openMemoryOutput(9, recio::Carriage::Printer);
        EINAUS.NTB = 9;
    }
    static Lines table() {
        Lines t;
        for (const auto& l : recio::memoryRecords(9)) t.push_back(rtrim(l));
        return t;
    }
    // The lines of one page of values written by TABELL alone.
    static Lines page(const TableValues& V) {
        const std::size_t t0 = recio::memoryRecords(9).size();
        const int NDA = EINAUS.NDA;
        TABELL(V);
        EINAUS.NDA = NDA;
        const Lines t = table();
        return Lines(t.begin() + static_cast<std::ptrdiff_t>(t0), t.end());
    }
    // Indices of the lines holding the text.
    static std::vector<std::size_t> where(const Lines& lines, const std::string& text) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) at.push_back(i);
        return at;
    }
};

// A call with its given-load pass and the final pass of a maximum-load iteration writes two pages, the
// first without and the second with a page-eject record; only the second has the critical-load paragraph.
// The next call starts again at page 1, without an eject record. The report's own page numbers go on.
TEST_F(TablePage, PagesOfTheCalls) {
    input(t_beam(2));
    // Pause, picture, the maximum load, no stops; the final pass with its pause and picture.
    steuki({"", "", "j", "", "", ""});
    ASSERT_GT(EINAUS.NDA, 0);
    const int NRS = EINAUS.NRS;
    Lines t = table();
    std::vector<std::size_t> pages = where(t, "SEITE");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], 0u);
    EXPECT_TRUE(t[0].ends_with("SEITE     1"));
    EXPECT_EQ(t[pages[1] - 1], "1");
    EXPECT_TRUE(t[pages[1]].ends_with("SEITE     2"));
    const std::vector<std::size_t> paragraph = where(t, "krit Mq = (");
    ASSERT_EQ(paragraph.size(), 1u);
    EXPECT_GT(paragraph[0], pages[1]);
    EXPECT_EQ(where(t, "FÜR EINE ITERATION DES BIEGEMOMENTS BEI EINER TRÄGERLÄNGE  14.00 m").size(), 1u);
    EXPECT_EQ(where(t, "Der geforderte Mindestfaktor").size(), 1u);  // the given-load page only
    EXPECT_EQ(EINAUS.KSU, EINAUS.KSGR);
    EXPECT_GT(NRS, 2);

    // The next load case.
    g.reset();
    steuki({"", "", ""});
    t = table();
    pages = where(t, "SEITE");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(t[pages[2]].ends_with("SEITE     1"));
    EXPECT_NE(t[pages[2] - 1], "1");
    EXPECT_GT(EINAUS.NRS, NRS);
}

// Without a table file nothing is written and neither page number nor line count changes.
TEST_F(TablePage, TableFileOff) {
    input(t_beam(2));
    EINAUS.NTB = -9;
    EINAUS.NRS = 4;
    EINAUS.KSU = 30;
    GirderAnalysis& a = call();
    a.K3 = 3;
    a.LKRL = true;
    EXPECT_EQ(a.table_page(), Stage::ReturnRules);
    EXPECT_EQ(EINAUS.NRS, 4);
    EXPECT_EQ(EINAUS.KSU, 30);
    EXPECT_TRUE(table().empty());
}

// The paragraph of a final pass needs the critical load of that pass.
TEST_F(TablePage, ParagraphOnlyWithTheCriticalLoadOfThePass) {
    input(t_beam(2));
    GirderAnalysis& a = call();
    a.K3 = 3;
    a.SFR = 1.0f;
    a.SFU = 1.0f;
    for (bool LKRL : {false, true}) {
        a.LKRL = LKRL;
        const std::size_t t0 = table().size();
        EXPECT_EQ(a.table_page(), Stage::ReturnRules);
        const Lines t = table();
        EXPECT_EQ(where(Lines(t.begin() + static_cast<std::ptrdiff_t>(t0), t.end()), "krit Mq").size(),
                  LKRL ? 1u : 0u);
        EXPECT_EQ(EINAUS.NDA, 4);
    }
    // A section that refuses the iterated moment: no critical load, the line that none was found.
    a.SFU = 0.95f;
    const std::size_t t0 = table().size();
    EXPECT_EQ(a.table_page(), Stage::ReturnRules);
    const Lines all = table();
    const Lines t(all.begin() + static_cast<std::ptrdiff_t>(t0), all.end());
    EXPECT_TRUE(where(t, "krit Mq").empty());
    EXPECT_EQ(where(t, "      ***> Keine kritische Last gefunden: M_Rd/M_Ed,res = 0.950 < 1 <***").size(),
              1u);
    // A girder that fails under its permanent loads: the paragraph says so, also without a critical load.
    a.LKRL = false;
    a.LPERM = 1;
    a.MPERM = 484.549f;
    const std::size_t t1 = table().size();
    EXPECT_EQ(a.table_page(), Stage::ReturnRules);
    const Lines all1 = table();
    EXPECT_TRUE(
        has_block(Lines(all1.begin() + static_cast<std::ptrdiff_t>(t1), all1.end()),
                  {"      ***> Der Träger versagt bereits unter ständiger Last <***",
                   "           My in L/2 =    484.549 kNm aus g1 + g2 mit ihren Teilsicherheitsbeiwerten:",
                   "           keine kritische Last q,kr"}));
}

// The conditional lines of a page: the "keine" block below NINT(100 M_Rd/M_Ed,res) = 99, the eta warning
// below INT(100 eta) = 100, the twist warning either way round, and the strut block by code, only when
// the support checks ran for the pass.
TEST_F(TablePage, ConditionalLines) {
    input(t_beam(2));
    const std::string keine =
        "      **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****";
    const std::string eta = "     > Teilsicherheit Eta,yk = 0.99900 ist kleiner Eins oder fast Eins <";
    TableValues V;
    V.K3 = 1;
    V.ETKI = 1.5f;
    V.SFU = 0.985f;
    V.checked = true;
    V.KDIN = 1;
    EXPECT_FALSE(has(page(V), keine));
    V.SFU = 0.984f;
    EXPECT_TRUE(has(page(V), keine));
    V.ETKI = 0.999f;
    EXPECT_TRUE(has(page(V), eta));
    V.TET2 = -0.14f;
    EXPECT_TRUE(
        has(page(V), "     > Berechnete Verdrehung-0.14000 wird grösser als 0,13rad (etwa 7,5 Grad) <"));

    V.TOMST = 1.0f;
    V.TRDM1 = 10.0f;
    V.VLAG = 100.0f;
    V.VRDM = 500.0f;
    V.VTV1 = 0.05f;
    V.COTT = 1.2f;
    V.TRDM2 = 8.0f;
    V.VRDMTV = 400.0f;
    V.VTV = 0.08f;
    V.TOM2 = 1.0f;
    for (int KDIN : {0, 1, 2, 3}) {
        SCOPED_TRACE(KDIN);
        V.KDIN = KDIN;
        const Lines p = page(V);
        EXPECT_EQ(has(p, "Druckstrebentragfähigkeit nach DIN 1045-1:2008-08 Gl.(94)"), KDIN == 0);
        EXPECT_EQ(has(p, "Gl.(NA.6.29.1)"), KDIN == 1);
        EXPECT_EQ(has(p, "unter Beachtung der U H F B - Richtlinie"), KDIN >= 2);
        const std::string ratio =
            KDIN <= 1 ? "      (  1.000/ 10.000)^2 + ( 100.00/ 500.00)^2 = 0.05, soll <1, maximal =1 sein!"
                      : "      (  1.000/ 10.000) + ( 100.00/ 500.00) = 0.05, soll <1, maximal =1 sein!";
        EXPECT_TRUE(has(p, ratio));
        EXPECT_TRUE(has(p, "      kombinierte Torsion + Querkraft mit cot(theta)= 1.200"));
    }
    V.checked = false;
    V.TET2 = 0.0f;
    V.ETKI = 1.5f;
    V.SFU = 1.5f;
    const Lines p = page(V);
    EXPECT_FALSE(has(p, "Druckstrebentragfähigkeit"));
    EXPECT_FALSE(has(p, "Torsionsmoment an der Gabel"));
    EXPECT_EQ(p.back(), "      mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m = 0.0000 m");
}

}  // namespace
}  // namespace talvor::testing
