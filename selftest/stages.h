// The stages, in the order the self-test runs them. Each takes from the
// wiring what it tests; the self-test (self_test.h) leaves out what the
// wiring or the board type does not allow.
#pragma once

#include <stdexcept>
#include <string>

#include "stage.h"
#include "wiring.h"

namespace tq560::selftest {

// TQ560_OpenDevice gave -1.
struct NoBoard : std::runtime_error {
    NoBoard() : std::runtime_error("no board: TQ560_OpenDevice returned -1") {}
};

// Opens the board (NoBoard when it does not) and has it name itself.
class OpenStage final : public Stage {
public:
    std::string name() const override { return "board"; }
    void run(Board& board, Findings& findings) override;
};

// Register 6 reads back 8- and 16-bit patterns; its value is put back.
class RegisterStage final : public Stage {
public:
    std::string name() const override { return "register 6"; }
    void run(Board& board, Findings& findings) override;
};

// Each looped digital line: good, stuck at 0 or 1, or shorted to which line,
// from walking ones and zeros.
class DigitalStage final : public Stage {
public:
    explicit DigitalStage(const Wiring& wiring) : wiring_(wiring) {}
    std::string name() const override { return "digital lines"; }
    void run(Board& board, Findings& findings) override;

private:
    const Wiring& wiring_;
};

// Each analog output -> input pair in every output range, input range and
// wiring it reaches: offset, gain, linearity and noise, from a sweep read by
// scans.
class AnalogStage final : public Stage {
public:
    explicit AnalogStage(const Wiring& wiring) : wiring_(wiring) {}
    std::string name() const override { return "analog pairs"; }
    void run(Board& board, Findings& findings) override;

private:
    const Wiring& wiring_;
};

// Inputs wired to a known voltage read it, within its tolerance.
class KnownVoltageStage final : public Stage {
public:
    explicit KnownVoltageStage(const Wiring& wiring) : wiring_(wiring) {}
    std::string name() const override { return "known voltages"; }
    void run(Board& board, Findings& findings) override;

private:
    const Wiring& wiring_;
};

// A scan reads what single readings of the same channels read. `outputs`:
// the analog outputs may be driven (not on a TQ560L).
class ScanStage final : public Stage {
public:
    ScanStage(const Wiring& wiring, bool outputs) : wiring_(wiring), outputs_(outputs) {}
    std::string name() const override { return "scan"; }
    void run(Board& board, Findings& findings) override;

private:
    const Wiring& wiring_;
    bool outputs_;
};

// The frequency measurement reads the source; then the counter counts its
// edges over a measured time, at the frequency measured.
class CounterStage final : public Stage {
public:
    explicit CounterStage(const Wiring& wiring) : wiring_(wiring) {}
    std::string name() const override { return "counter"; }
    void run(Board& board, Findings& findings) override;

private:
    const Wiring& wiring_;
};

// A stage the board type or the wiring leaves out, saying so where it would
// have run.
class SkippedStage final : public Stage {
public:
    SkippedStage(std::string name, std::string channel, std::string why)
        : name_(std::move(name)), channel_(std::move(channel)), why_(std::move(why)) {}
    std::string name() const override { return name_; }
    void run(Board&, Findings& findings) override {
        findings.verdicts.push_back(notTested(*this, channel_, why_));
    }

private:
    std::string name_, channel_, why_;
};

}  // namespace tq560::selftest
