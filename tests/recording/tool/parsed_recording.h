// A recording's text parsed whole, for the tests of what the tool makes of
// it; a text that does not parse fails the test.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "recording_parser.h"

namespace tq560::recording {

inline Recording parsed(const std::string& text) {
    std::istringstream in(text);
    auto result = parseRecording(in);
    EXPECT_TRUE(std::holds_alternative<Recording>(result)) << text;
    return std::holds_alternative<Recording>(result) ? std::get<Recording>(result) : Recording{};
}

}  // namespace tq560::recording
