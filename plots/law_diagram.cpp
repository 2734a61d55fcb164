/*
 * Draws a concrete law diagram as a plot child. BILD2F checks its arguments, copies the one or two
 * sampled curves from the float arrays XZ, YZ into columns 1 and 2 of the double work arrays, and
 * picks the strain axis from the largest strain copied. It then opens the child with the curves as
 * series and writes the legend pair, the title, the concrete class line and the axis captions over
 * the graph. All of these are placed by the system font height.
 */
#include "plots/law_diagram.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "frame/records.h"
#include "platform/graphics.h"
#include "platform/intrinsics.h"
#include "platform/screen.h"
#include "plots/plot_layout.h"
#include "plots/records.h"

namespace talvor {

namespace {

// Child captions by code family WINTIT.
constexpr std::array<std::string_view, 8> USCH = {
    "Betonwerkstoffverhalten nach DIN 1045-1:2008-08",
    "Betonwerkstoffverhalten nach DIN EN 1992-1-1:2011-01",
    "Betonwerkstoffverhalten nach DIN 1045:1988 oder DIN 4227:1988",
    "Betonwerkstoffverhalten mit Sonderbeton nach DIN 1045-1:2008-08",
    "Betonwerkstoffverhalten mit Sonderbeton nach DIN EN 1992-1-1:2011-01",
    "Betonwerkstoffverhalten mit Sonderbeton nach DIN 1045 oder 4227:1988",
    "Sonderbeton mit extern eingegebenen Polynomkoeffizienten",
    "Betonwerkstoffverhalten nach DIN EN 1992-1-1:2011-01 UHFB-Richtlinie",
};

// Plot titles by description row NTX, for the newer codes and the special concretes: their laws are
// normalised to f_cm or f_cd.
constexpr std::array<std::string_view, 10> TITL = {
    "für Verformungen: Hyperbel mit Maximum = f_cm",
    "für Verformungen: Hyperbel mit Maximum = f_cd",
    "für Verformungen: Parabel-Rechteck mit Maximum = f_cd",
    "für GZT: Parabel-Rechteck mit Maximum = f_cd",
    "für GZT: Hyperbel mit Maximum = f_cm",
    "für GZT: Hyperbel mit Maximum = f_cd",
    "für Verformungen: eingegebener Verlauf mit Maximum=f_cm",
    "für GZT: eingegebener Verlauf mit Maximum = f_cd",
    "für Verformungen: linearer Verlauf, Maximum=f_cm (UHFB)",
    "für GZT: linearer Verlauf mit Maximum = f_cd (UHFB)",
};

// Plot titles of the code families of DIN 1045:1988 (WINTIT 2 and 5) by the law drawn: their deformation
// law is Grasser's hyperbola normalised to Beta,P (curves 1 and 2), their ultimate law the
// parabola-rectangle law normalised to Beta,R (curves 3 and 4); the state follows the child, upper for
// deformations, lower for the ultimate limit state.
constexpr std::array<std::string_view, 4> TITL_1988 = {
    "für Verformungen: Hyperbel mit Maximum = Beta,P",
    "für Verformungen: Parabel-Rechteck mit Maximum = Beta,R",
    "für GZT: Hyperbel mit Maximum = Beta,P",
    "für GZT: Parabel-Rechteck mit Maximum = Beta,R",
};

// These axis captions are drawn by draw_axis_texts and not by the graph, whose own axis titles are
// switched off below.
constexpr std::string_view YAXE = "normierte Spannung [-]";
constexpr std::string_view XAXE = "Verzerrung in [o/oo]";
// Legend texts for the law (column IA) and its polynomial (column IE), shown only when both curves
// are drawn.
constexpr std::string_view TXRT = "Originalverlauf nach DIN";
constexpr std::string_view TXBL = "Polynomapproximation";

// Strain axis by the largest strain drawn [per mille]: the first row whose bound it does not exceed.
struct StrainAxis {
    // bound is compared with the float XMAX; xmax and dx are the axis end and tick step handed to
    // the graph.
    float bound;
    double xmax, dx;
};
constexpr std::array<StrainAxis, 13> STRAIN_AXES = {{{3.0f, 3.0, 0.5},
                                                     {3.5f, 3.5, 0.5},
                                                     {4.0f, 4.0, 0.5},
                                                     {5.0f, 5.0, 0.5},
                                                     {7.5f, 7.5, 0.5},
                                                     {10.0f, 10.0, 0.5},
                                                     {11.0f, 11.0, 1.0},
                                                     {12.0f, 12.0, 1.0},
                                                     {13.0f, 13.0, 1.0},
                                                     {14.0f, 14.0, 1.0},
                                                     {15.0f, 15.0, 1.0},
                                                     {20.0f, 20.0, 1.0},
                                                     {25.0f, 25.0, 1.0}}};

}  // namespace

void BILD2F(int WINTIT, int NTX, Mat<double> XDATA, Mat<double> YDATA, Mat<const float> XZ,
            Mat<const float> YZ, const Chars<32>& LEGBKL, int IA, int IE, int NDIM, int LDIM,
            Vec<const int> NXV, int IPLD, int NOU) {
    // IE <= IA + 1 caps the curves at two, which the two-element NPP and series arrays rely on; IE
    // <= LDIM keeps the columns inside XZ, YZ and NXV.
    if (WINTIT < 0 || WINTIT > 7 || NTX < 1 || NTX > 10 || (NOU != 1 && NOU != 2) || IA < 1 || IE < IA ||
        IE > IA + 1 || IE > LDIM)
        throw ProgrammingError("BILD2F: WINTIT " + std::to_string(WINTIT) + ", NTX " + std::to_string(NTX) +
                               ", IA " + std::to_string(IA) + ", IE " + std::to_string(IE) + ", NOU " +
                               std::to_string(NOU));
    Mat<double> XD = declared(XDATA, IPLD, LDIM, "BILD2F XDATA");
    Mat<double> YD = declared(YDATA, IPLD, LDIM, "BILD2F YDATA");
    Mat<const float> X = declared(XZ, NDIM, LDIM, "BILD2F XZ");
    Mat<const float> Y = declared(YZ, NDIM, LDIM, "BILD2F YZ");
    const Qwplot& q = QWPLOT;

    // The curves into the plot arrays; XMAX is the largest strain drawn.
    float XMAX = 0.0f;
    // NPLO numbers the target columns from 1, so the curves land in columns 1 and 2 of XDATA,
    // YDATA whatever IA is.
    int NPLO = 0;
    std::array<int, 2> NPP{};
    for (int k = IA; k <= IE; ++k) {
        ++NPLO;
        const int n = NXV(k);
        // A point count must fit both the source rows NDIM and the target rows IPLD; zero points
        // leave that series empty.
        if (n < 0 || n > IPLD || n > NDIM)
            throw ProgrammingError("BILD2F: " + std::to_string(n) + " points in column " + std::to_string(k));
        for (int j = 1; j <= n; ++j) {
            XD(j, NPLO) = static_cast<double>(X(j, k));
            YD(j, NPLO) = static_cast<double>(Y(j, k));
            // XMAX starts at 0, so with no points or only negative strains the first axis row (0
            // to 3) is taken.
            XMAX = std::max(XMAX, X(j, k));
        }
        NPP[static_cast<std::size_t>(NPLO - 1)] = n;
    }

    graphics::Graph g;
    g.width = q.PLOPIX;
    g.height = q.PLOPIY;
    // When XMAX exceeds 25 no row matches, so g.x keeps its default and the y tick stays 0.
    g.y = {true, 0.0, 1.03, 0.0};
    for (const StrainAxis& a : STRAIN_AXES) {
        if (XMAX <= a.bound) {
            g.x = {true, 0.0, a.xmax, a.dx};
            g.y.tick = 0.1;
            break;
        }
    }
    g.grid = true;
    g.axisTitles = false;
    // This one font height sizes the graph's margins, the text rows and the centring below.
    const int h = screen::system_font_height();
    g.room = curve_plot_room(q.PLOPIX, q.PLOPIY, h);

    graphics::Series s[2];
    // With two curves the law is red and the polynomial blue with different settings; a lone law
    // is red with the polynomial's settings.
    if (IA != IE) {
        s[0].style = {RED, 2, 0, graphics::Link::Smooth, 0, 0};
        s[1].style = {BLUE, 2, 2, graphics::Link::Smooth, 11, 2};
    } else {
        s[0].style = {RED, 2, 2, graphics::Link::Smooth, 11, 2};
    }
    for (int k = 1; k <= NPLO; ++k) {
        graphics::Series& sk = s[k - 1];
        sk.x = XD.col(k);
        sk.y = YD.col(k);
        sk.n = NPP[static_cast<std::size_t>(k - 1)];
    }
    // Only the NPLO filled series are passed; NOU picks the upper (PLOYO) or lower (PLOYU)
    // position.
    graphics::open_child(CONTRL.CTRL_MDI, q.PLOX, NOU == 1 ? q.PLOYO : q.PLOYU,
                         USCH[static_cast<std::size_t>(WINTIT)], g,
                         std::span<const graphics::Series>(s, static_cast<std::size_t>(NPLO)));

    const TextRows rows = curve_text_rows(q.PLOPIY, h);
    if (IA != IE) draw_legend_pair(TXRT, TXBL, q.PLOPIX, rows.row1, h);
    const bool old_code = WINTIT == 2 || WINTIT == 5;
    // The old-code index is 2*(NOU-1), plus 1 from IA 3 on: NOU 2 with IA 3 gives entry 3, the GZT
    // parabola-rectangle title. NTX is not used for these families.
    const std::string_view title =
        old_code ? TITL_1988[static_cast<std::size_t>(2 * (NOU - 1) + (IA >= 3 ? 1 : 0))]
                 : TITL[static_cast<std::size_t>(NTX - 1)];
    // Centring counts characters, not bytes, so umlauts in the title do not shift it.
    graphics::text(centred(q.PLOPIX, static_cast<int>(utf8_length(title)), h), rows.row0, title, BLACK);
    // Trailing blanks are dropped so the class line is centred by its visible length.
    const std::string_view klasse = LEGBKL.trimmed_view();
    graphics::text(centred(q.PLOPIX, static_cast<int>(utf8_length(klasse)), h), rows.row2, klasse, BLACK);
    draw_axis_texts(XAXE, YAXE, q.PLOPIX, q.PLOPIY, h);
}

}  // namespace talvor
