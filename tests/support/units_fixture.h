// Common set-up of tests that read data records or write report lines: the data file as lines in memory
// (unit 1), the report captured on unit 4 with printer carriage control, the control window scripted on
// unit 5, fresh unit and page-header records, 66 lines per page.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/record_io.h"
#include "platform/text.h"

namespace talvor::testing {

class UnitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recio::resetUnits();
        console = recio::ScriptedConsole();
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        recio::attachConsole(5, console);
        EINAUS = Einaus{};
        EINAUS.NDA = 4;
        EINAUS.KSGR = 66;
        TEXT = Text{};
        ZLZA = Zlza{};
    }
    void TearDown() override { recio::resetUnits(); }

    // Force unit MN (EINH.KEH = 1) or kN (EINH.KEH = 2) with its scale of the force tolerances.
    static void use_mn() {
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
        EINH.NDK = Chars<2>("MN");
    }
    static void use_kn() {
        EINH.KEH = 2;
        EINH.FKR = 10.0f;
        EINH.NDK = Chars<2>("kN");
    }

    // The report lines that contain a text.
    static std::vector<std::string> report_lines_with(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& l : report())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

    // Answers of the control window for the statements that follow.
    void answers(std::vector<std::string> lines) { console = recio::ScriptedConsole(std::move(lines)); }
    // The data file from the current position on.
    static void data(std::vector<std::string> lines) { recio::openMemoryInput(1, std::move(lines)); }
    // Lines of the data file read so far.
    static std::size_t linesRead() { return recio::position(1); }
    // The report lines written so far.
    static const std::vector<std::string>& report() { return recio::memoryRecords(4); }
    // The control-window lines written so far.
    std::vector<std::string> window() const { return console.lines(); }
    // The faulty-line echo shows the whole 80 columns of the line.
    static std::string columns80(const std::string& line) { return utf8_fixed(line, 80); }

    recio::ScriptedConsole console;  // the control window
};

}  // namespace talvor::testing
