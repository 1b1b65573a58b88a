// The test panel (template 102) and its about box (template 100).
//
// The panel's handlers live with their sections: analog_input.cpp,
// analog_output.cpp, digital_io.cpp and counter.cpp; start-up, creation,
// initialisation, the system menu, painting, the timer dispatch and
// destruction are here.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QRect>
#include <span>

#include "command_map.h"
#include "device.h"
#include "dialog.h"
#include "monotonic_clock.h"

namespace ui {
class ComboBox;
class ListCtrl;
class ScrollBar;
}  // namespace ui
class QAbstractButton;

class CAboutDlg : public ui::Dialog {
public:
    CAboutDlg();
};

// Where a minimised window draws its icon: centred, with signed division
// truncating toward zero.
QPoint minimisedIconOrigin(const QRect& client, int iconWidth, int iconHeight);

class CORMUXDlg : public ui::Dialog {
public:
    explicit CORMUXDlg(tq560::Device& device,
                       tq560::MonotonicClock clock = tq560::systemMonotonicClock());
    ~CORMUXDlg() override;

    // The panel's control notifications, in the order of its event table.
    static std::span<const ui::CommandEntry<CORMUXDlg>> GetMessageMap();

    // Writes doWord to the board and shows it in box 1049.
    void UpdateDigitalOutput();
    // Reads the input word, shows it in box 1050 and colours the indicators.
    void UpdateDigitalInput();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    // An OK command (Enter) never ends the panel.
    void OnOK() override {}
    bool OnCommand(int id, int code) override;

    // The events, in the order of the panel's event table.
    void OnSysCommand(unsigned id, long lParam) override;
    void OnPaint() override;
    QIcon OnQueryDragIcon() override;
    int OnCreate() override;
    void OnSelchangeStartChannel();    // combo box 1051
    void OnSelchangeStopChannel();     // combo box 1052
    void OnStopSampling();             // 1006
    void OnTimer(int id) override;     // the dispatch
    void OnDigitalOutputBit(int bit);  // 1048, then 1033 to 1047
    void OnDestroy() override;
    void OnInputRange(int adRange);                                         // 1070 to 1073
    void OnInputMode(int adMode);                                           // 1060, 1061
    void OnHScroll(int code, int thumbPosition, int scrollBarId) override;  // 1011, 1012
    void OnOutputRange(int radioId);  // 1074, 1075, 1078, 1079
    void OnStartCounting();           // 1064
    void OnStopCounting();            // 1065
    void OnMeasureFrequency();        // 1066
    void OnStartScanSampling();       // 1081
    void OnStartChannelSampling();    // 1005

    tq560::Device& device() { return device_; }
    const tq560::MonotonicClock& clock() const { return clock_; }

private:
    // What the dispatch runs for timers 1 to 4.
    void channelByChannelTick();
    void digitalInputTick();
    void counterTick();
    void scanTick();

    tq560::Device& device_;
    tq560::MonotonicClock clock_;
    QIcon m_hIcon;

    // Bound control objects, in the order of their binding.
    ui::ScrollBar* m_scrollBar1012 = nullptr;
    ui::ScrollBar* m_scrollBar1011 = nullptr;
    QAbstractButton* m_button1060 = nullptr;
    QAbstractButton* m_button1070 = nullptr;
    QAbstractButton* m_check1041 = nullptr;
    QAbstractButton* m_check1040 = nullptr;
    QAbstractButton* m_check1039 = nullptr;
    QAbstractButton* m_check1038 = nullptr;
    QAbstractButton* m_check1037 = nullptr;
    QAbstractButton* m_check1036 = nullptr;
    QAbstractButton* m_check1035 = nullptr;
    QAbstractButton* m_check1034 = nullptr;
    QAbstractButton* m_check1047 = nullptr;
    QAbstractButton* m_check1046 = nullptr;
    QAbstractButton* m_check1045 = nullptr;
    QAbstractButton* m_check1044 = nullptr;
    QAbstractButton* m_check1043 = nullptr;
    QAbstractButton* m_check1042 = nullptr;
    QAbstractButton* m_check1033 = nullptr;
    QAbstractButton* m_check1048 = nullptr;
    ui::ListCtrl* m_list1000 = nullptr;
    ui::ComboBox* m_combo1052 = nullptr;
    ui::ComboBox* m_combo1051 = nullptr;
};
