// Common set-up of the tests of the data-file readers: the data file as lines in memory (unit 1), the
// report captured on unit 4, the control window scripted on unit 5, MN units, 66 lines per page.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/records.h"
#include "materials/records.h"
#include "platform/record_io.h"
#include "platform/text.h"

namespace talvor::testing {

class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recio::resetUnits();
        console_ = std::make_unique<recio::ScriptedConsole>();
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        recio::attachConsole(5, *console_);
        EINAUS = Einaus{};
        EINAUS.NDA = 4;
        EINAUS.KSGR = 66;
        EINAUS.NRS = 1;
        EINAUS.KSU = 10;
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        STEU.KPNR = 3;
        EINH = Einh{};
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
        EINH.NDK = "MN";
        SICH = Sich{};
        DEHN = Dehn{};
    }
    void TearDown() override { recio::resetUnits(); }

    // The data file from the current position on.
    static void data(std::vector<std::string> lines) { recio::openMemoryInput(1, std::move(lines)); }
    // Lines of the data file read so far.
    static std::size_t linesRead() { return recio::position(1); }
    static const std::vector<std::string>& report() { return recio::memoryRecords(4); }
    std::vector<std::string> window() const { return console_->lines(); }

    // The faulty-line echo shows the whole 80 columns of the line.
    static std::string columns80(const std::string& line) { return utf8_fixed(line, 80); }

  private:
    std::unique_ptr<recio::ScriptedConsole> console_;
};

}  // namespace talvor::testing
