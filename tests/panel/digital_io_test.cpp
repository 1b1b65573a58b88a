// The digital I/O section: output bits from the sixteen check boxes, the
// input word and its indicators from timer 2.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "c_format.h"
#include "panel_fixture.h"
#include "user_actions.h"

namespace {

using tq560::test::PanelTest;
using Calls = std::vector<std::string>;

constexpr ui::COLORREF kRed = 0x000000FF;
constexpr ui::COLORREF kGreen = 0x0000FF00;

// Output box of bit n, as laid out on the panel.
constexpr int kOutputBox[16] = {1048, 1033, 1034, 1035, 1036, 1037, 1038, 1039,
                                1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047};

std::string hex(std::int32_t word) { return tq560::cformat("0x%x", word); }

void expectIndicators(const CORMUXDlg& panel, std::uint32_t lowBits) {
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(panel.patchColour(1017 + n), (lowBits >> n) & 1U ? kRed : kGreen) << "bit " << n;
    }
}

TEST_F(PanelTest, EachOutputBoxDrivesItsOwnBit) {
    openPanel();
    // Checking bit 0 up to 15 sets one more low bit each time; clearing them
    // in the same order leaves only the high ones. A box wired to the wrong
    // bit breaks the run.
    std::int32_t word = 0;
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        device.calls.clear();
        ui::user::click(*panel, kOutputBox[n]);
        word |= 1 << n;
        EXPECT_EQ(panel->isButtonChecked(kOutputBox[n]), 1);
        EXPECT_EQ(device.calls, Calls{"TQ560_DO(7," + std::to_string(word) + ")"});
        EXPECT_EQ(panel->itemText(1049), hex(word));
        if (n == 0) {
            EXPECT_EQ(panel->itemText(1049), "0x1");  // 1048 alone
        }
    }
    EXPECT_EQ(panel->itemText(1049), "0xffff");
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        device.calls.clear();
        ui::user::click(*panel, kOutputBox[n]);
        word &= ~(1 << n);
        EXPECT_EQ(panel->isButtonChecked(kOutputBox[n]), 0);
        EXPECT_EQ(device.calls, Calls{"TQ560_DO(7," + std::to_string(word) + ")"});
        EXPECT_EQ(panel->itemText(1049), hex(word));
        if (n == 14) {
            EXPECT_EQ(panel->itemText(1049), "0x8000");  // 1047 alone
        }
    }
    EXPECT_EQ(panel->itemText(1049), "0x0");
    EXPECT_EQ(panelState.doWord, 0);
}

TEST_F(PanelTest, CheckingThenClearingABoxRestoresTheWord) {
    openPanel();
    ui::user::click(*panel, 1048);
    ui::user::click(*panel, 1040);
    device.calls.clear();
    ui::user::click(*panel, 1044);
    ui::user::click(*panel, 1044);
    EXPECT_EQ(device.calls, (Calls{"TQ560_DO(7,4353)", "TQ560_DO(7,257)"}));
    EXPECT_EQ(panel->itemText(1049), "0x101");
    EXPECT_EQ(panelState.doWord, 0x101);
}

TEST_F(PanelTest, TheInputWordShowsWholeAndItsLowSixteenBitsColourTheIndicators) {
    struct Case {
        std::int32_t word;
        const char* text;
        std::uint32_t lit;
    };
    const Case cases[] = {
        {0, "0x0", 0},
        {0x1, "0x1", 0x1},
        {0x8000, "0x8000", 0x8000},
        {0xFFFF, "0xffff", 0xFFFF},
        {0x12345, "0x12345", 0x2345},
        {-1, "0xffffffff", 0xFFFF},
        {static_cast<std::int32_t>(0xFFFF0000U), "0xffff0000", 0},
    };
    openPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        device.diWord = c.word;
        device.calls.clear();
        panel->tick(2);
        EXPECT_EQ(device.calls, Calls{"TQ560_DI(7)"});
        EXPECT_EQ(panelState.diWord, c.word);
        EXPECT_EQ(panel->itemText(1050), c.text);
        expectIndicators(*panel, c.lit);
    }
}

TEST_F(PanelTest, ColoursComeWithTheTickAndStayUntilTheNext) {
    for (int boardType : {0, 1}) {
        SCOPED_TRACE(boardType);
        panelState = PanelState{};
        openPanel(boardType);
        EXPECT_EQ(panel->timerPeriod(2), 100);
        for (int id : {1054, 1055, 1017, 1032}) EXPECT_EQ(panel->patchColour(id), std::nullopt);

        device.diWord = 0x0001;
        panel->tick(2);
        EXPECT_EQ(panel->patchColour(1054), kRed);
        EXPECT_EQ(panel->patchColour(1055), kGreen);
        expectIndicators(*panel, 0x0001);

        // The board changes; the patches, hidden and shown again, show the
        // last tick's reading until the next tick.
        device.diWord = 0x8000;
        ui::user::coverAndUncover(panel->window());
        expectIndicators(*panel, 0x0001);
        EXPECT_EQ(panel->itemText(1050), "0x1");

        panel->tick(2);
        expectIndicators(*panel, 0x8000);
        EXPECT_EQ(panel->itemText(1050), "0x8000");
        panel.reset();
    }
}

}  // namespace
