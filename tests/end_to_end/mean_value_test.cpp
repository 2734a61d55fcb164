// The mean-value method in whole runs: the uniform factor gamma_R of record Nr.6 inside the material laws
// (columns 71-80 not 0) and on the resistances (columns 71-80 blank) gives the same verdicts, for a
// reinforced and for a prestressed girder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

struct Verdicts {
    std::vector<double> ratios;    // M_Rd/M_Ed,res of every evaluation, in report order
    std::vector<double> stirrups;  // the stirrups of shear alone at the support [cm^2/m], in report order
};

// Runs a fixture with its record Nr.6 as it is or with columns 71-80 blanked, and reads the verdicts.
Verdicts run(const std::string& name, std::size_t nr6, bool inLaw) {
    TempDir dir;
    {
        std::ifstream in(source("tests/end_to_end/fixtures/" + name + ".TVR"));
        std::ofstream out(dir.work() / (name + ".TVR"));
        std::size_t i = 0;
        for (std::string line; std::getline(in, line); ++i) {
            if (i == nr6 && !inLaw) line = line.substr(0, 70);
            out << line << '\n';
        }
    }
    std::vector<std::string> answers = {"", "", "", name};
    answers.resize(44);
    const RunResult r = run_program(dir.work(), answers);
    EXPECT_EQ(r.status, 0) << r.transcript;
    Verdicts v;
    bool shear = false;
    for (const std::string& line : split_lines(slurp(dir.work() / (name + ".ERG")))) {
        if (line.find("Verhältnis M_Rd/M_Ed,res =") != std::string::npos)
            v.ratios.push_back(number_after(line, "Verhältnis M_Rd/M_Ed,res ="));
        if (line.find("für Querkraft allein") != std::string::npos) shear = true;
        if (shear && line.find("erforderliche Bügelbewehrung Asw/s =") != std::string::npos) {
            v.stirrups.push_back(number_after(line, "Asw/s ="));
            shear = false;
        }
    }
    return v;
}

}  // namespace

TEST(MeanValueMethod, BothPlacementsOfGammaRGiveTheSameVerdicts) {
    // The edge beam 25/100 of the user guide's record Nr.6 with bars only (gamma,R 1.3 inside the laws
    // gave 1.345 with the undivided steel, against 1.085 on the resistances), and the prestressed girder
    // of the mean-value fixture with creep. Moving gamma,R into the laws changes the verdicts only where
    // the laws are nonlinear, within 1 %; the stirrups for shear at the support are the same.
    const struct {
        const char* name;
        std::size_t nr6;  // the line of record Nr.6
    } girders[] = {{"RANDMW", 5}, {"C30MW", 6}};
    for (const auto& g : girders) {
        SCOPED_TRACE(g.name);
        const Verdicts law = run(g.name, g.nr6, true);
        const Verdicts res = run(g.name, g.nr6, false);
        ASSERT_FALSE(res.ratios.empty());
        ASSERT_EQ(law.ratios.size(), res.ratios.size());
        for (std::size_t i = 0; i < res.ratios.size(); ++i)
            EXPECT_NEAR(law.ratios[i] / res.ratios[i], 1.0, 0.01) << law.ratios[i] << " " << res.ratios[i];
        ASSERT_FALSE(res.stirrups.empty());
        ASSERT_EQ(law.stirrups.size(), res.stirrups.size());
        for (std::size_t i = 0; i < res.stirrups.size(); ++i) {
            EXPECT_GE(law.stirrups[i], res.stirrups[i]);
            EXPECT_LE(law.stirrups[i], 1.01 * res.stirrups[i]);
        }
    }
}

// Any value other than 0 in columns 71-80 of record Nr.6 puts gamma,R into the laws: a flag of 2 gives the
// report of a flag of 1, line for line, the material-factor lines of the given-load report included.
TEST(MeanValueMethod, AnyFlagOtherThanZeroPutsGammaRIntoTheLaws) {
    std::string reports[2];
    const char* flags[2] = {"        1.", "        2."};
    for (int k = 0; k < 2; ++k) {
        TempDir dir;
        {
            std::ifstream in(source("tests/end_to_end/fixtures/RANDMW.TVR"));
            std::ofstream out(dir.work() / "RANDMW.TVR");
            std::size_t i = 0;
            for (std::string line; std::getline(in, line); ++i) {
                if (i == 5) line = line.substr(0, 70) + flags[k];
                out << line << '\n';
            }
        }
        std::vector<std::string> answers = {"", "", "", "RANDMW"};
        answers.resize(44);
        EXPECT_EQ(run_program(dir.work(), answers).status, 0);
        reports[k] = mask_date_and_time(slurp(dir.work() / "RANDMW.ERG"));
    }
    EXPECT_NE(reports[0].find("Teilsicherheitsbeiwerte für Werkstoffe Beton = 1.30 und Bewehrung = 1.30"),
              std::string::npos);
    EXPECT_EQ(reports[0], reports[1]);
}
