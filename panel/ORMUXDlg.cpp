/*
 * Takes the test panel through its life: it opens the board, sets up the controls, dispatches
 * commands and timers, and closes the board. OnCreate must come before OnInitDialog, which already
 * writes to the opened handle and reads the chosen board type. Both leave their results in
 * panelState, the state shared with the sampling, output and counter handlers. After that, clicks
 * arrive through OnCommand and its table, while OnTimer drives the periodic reads until OnDestroy
 * releases the handle.
 */
#include "ORMUXDlg.h"

#include <QAbstractButton>

#include "SEL.h"
#include "c_format.h"
#include "combo_box.h"
#include "list_ctrl.h"
#include "message_box.h"
#include "panel_resources.h"
#include "panel_state.h"
#include "resources.h"
#include "scroll_bar.h"

CAboutDlg::CAboutDlg() : ui::Dialog(aboutTemplate()) {}

// The added 1 rounds an odd gap up: a client 37 wide and an icon 32 wide give (37 - 32 + 1) / 2 =
// 3, while a client 36 wide gives 5 / 2 = 2.
QPoint minimisedIconOrigin(const QRect& client, int iconWidth, int iconHeight) {
    return QPoint((client.width() - iconWidth + 1) / 2, (client.height() - iconHeight + 1) / 2);
}

CORMUXDlg::CORMUXDlg(tq560::Device& device, tq560::MonotonicClock clock)
    : ui::Dialog(panelTemplate()),
      device_(device),
      clock_(std::move(clock)),
      m_hIcon(ui::loadIcon(kIdrMainFrame)) {}

// By the time the base destructor runs, virtual calls no longer reach this class, so a window
// destroyed there would leave the board handle open.
CORMUXDlg::~CORMUXDlg() {
    // Destruction must reach OnDestroy while this object is still whole.
    destroyWindow();
}

std::span<const ui::CommandEntry<CORMUXDlg>> CORMUXDlg::GetMessageMap() {
    // Window messages (system command, paint, drag icon, creation, timer,
    // destruction, horizontal scroll) arrive through the virtual handlers;
    // this table holds the control notifications between them.
    using D = CORMUXDlg;
    // The third argument is handed to the handler. Output bit 0 is on 1048 and bit n on 1032 + n,
    // the mapping outputBoxOfBit uses to read the box back, so both must change together. The
    // output range radios pass their own id, which OnOutputRange looks up.
    static constexpr ui::CommandEntry<D> kMap[] = {
        ui::onSelChange(1051, &D::OnSelchangeStartChannel),
        ui::onSelChange(1052, &D::OnSelchangeStopChannel),
        ui::onClicked(1006, &D::OnStopSampling),
        ui::onClicked(1048, &D::OnDigitalOutputBit, 0),
        ui::onClicked(1033, &D::OnDigitalOutputBit, 1),
        ui::onClicked(1034, &D::OnDigitalOutputBit, 2),
        ui::onClicked(1035, &D::OnDigitalOutputBit, 3),
        ui::onClicked(1036, &D::OnDigitalOutputBit, 4),
        ui::onClicked(1037, &D::OnDigitalOutputBit, 5),
        ui::onClicked(1038, &D::OnDigitalOutputBit, 6),
        ui::onClicked(1039, &D::OnDigitalOutputBit, 7),
        ui::onClicked(1040, &D::OnDigitalOutputBit, 8),
        ui::onClicked(1041, &D::OnDigitalOutputBit, 9),
        ui::onClicked(1042, &D::OnDigitalOutputBit, 10),
        ui::onClicked(1043, &D::OnDigitalOutputBit, 11),
        ui::onClicked(1044, &D::OnDigitalOutputBit, 12),
        ui::onClicked(1045, &D::OnDigitalOutputBit, 13),
        ui::onClicked(1046, &D::OnDigitalOutputBit, 14),
        ui::onClicked(1047, &D::OnDigitalOutputBit, 15),
        ui::onClicked(1070, &D::OnInputRange, 0),
        ui::onClicked(1071, &D::OnInputRange, 1),
        ui::onClicked(1072, &D::OnInputRange, 2),
        ui::onClicked(1073, &D::OnInputRange, 3),
        ui::onClicked(1060, &D::OnInputMode, 0),
        ui::onClicked(1061, &D::OnInputMode, 1),
        ui::onClicked(1074, &D::OnOutputRange, 1074),
        ui::onClicked(1075, &D::OnOutputRange, 1075),
        ui::onClicked(1078, &D::OnOutputRange, 1078),
        ui::onClicked(1079, &D::OnOutputRange, 1079),
        ui::onClicked(1064, &D::OnStartCounting),
        ui::onClicked(1065, &D::OnStopCounting),
        ui::onClicked(1066, &D::OnMeasureFrequency),
        ui::onClicked(1081, &D::OnStartScanSampling),
        ui::onClicked(1005, &D::OnStartChannelSampling),
    };
    return kMap;
}

bool CORMUXDlg::OnCommand(int id, int code) {
    return ui::routeCommand<CORMUXDlg>(GetMessageMap(), *this, id, code);
}

void CORMUXDlg::DoDataExchange() {
    ddxControl(1012, m_scrollBar1012);
    ddxControl(1011, m_scrollBar1011);
    ddxControl(1060, m_button1060);
    ddxControl(1070, m_button1070);
    ddxControl(1041, m_check1041);
    ddxControl(1040, m_check1040);
    ddxControl(1039, m_check1039);
    ddxControl(1038, m_check1038);
    ddxControl(1037, m_check1037);
    ddxControl(1036, m_check1036);
    ddxControl(1035, m_check1035);
    ddxControl(1034, m_check1034);
    ddxControl(1047, m_check1047);
    ddxControl(1046, m_check1046);
    ddxControl(1045, m_check1045);
    ddxControl(1044, m_check1044);
    ddxControl(1043, m_check1043);
    ddxControl(1042, m_check1042);
    ddxControl(1033, m_check1033);
    ddxControl(1048, m_check1048);
    ddxControl(1000, m_list1000);
    ddxControl(1052, m_combo1052);
    ddxControl(1051, m_combo1051);
}

int CORMUXDlg::OnCreate() {
    if (ui::Dialog::OnCreate() == -1) return -1;
    // -1 marks a board that is not open; OnDestroy skips the close for it.
    panelState.hDevice = -1;
    panelState.hDevice = device_.TQ560_OpenDevice(0);
    if (panelState.hDevice == -1) {
        ui::messageBox("操作句柄无效，请检查硬件是否连接正确！");
        return -1;
    }
    // Asked here because OnInitDialog uses boardType to decide which controls to disable.
    CSEL selection;
    selection.doModal();
    return 0;
}

bool CORMUXDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();

    if (ui::SystemMenu* menu = systemMenu()) {
        const std::string about = ui::loadString(kIdsAboutBox);
        if (!about.empty()) {
            menu->appendSeparator();
            menu->appendItem(kIdmAboutBox, about);
        }
    }

    setIcon(m_hIcon, true);
    setIcon(m_hIcon, false);

    // These radios must agree with the state set below: 1072 is input range 2, 1074 is range 0 on
    // output 0, 1079 is range 1 on output 1, and 1060 is input mode 0.
    checkRadioButton(1070, 1073, 1072);
    checkRadioButton(1074, 1075, 1074);
    checkRadioButton(1078, 1079, 1079);
    checkRadioButton(1060, 1061, 1060);

    setItemText(1008, "0");
    setItemText(1009, "0Hz");

    panelState.daMode0 = 0;
    panelState.daMode1 = 1;
    device_.TQ560_DA_Mode(panelState.hDevice, panelState.daMode0, panelState.daMode1);

    setScrollRange(1011, 0, 4095);
    setScrollPos(1011, 0);
    device_.TQ560_DA_Data(panelState.hDevice, 0, 0);
    setItemText(1007, "0.000V");

    setScrollRange(1012, 0, 4095);
    // Output 1 starts in range 1, where the code for 0 V is 2048; output 0 starts in range 0,
    // where it is 0.
    setScrollPos(1012, 2048);
    device_.TQ560_DA_Data(panelState.hDevice, 1, 2048);
    setItemText(1063, "0.000V");

    panelState.adMode = 0;
    panelState.adRange = 2;
    panelState.startChannel = 0;
    panelState.stopChannel = 15;

    comboSetCurSel(1051, 0);
    comboSetCurSel(1052, 15);

    for (int id : {1006, 1065, 1073, 1060, 1061}) enableItem(id, false);

    listInsertColumn(1000, 0, "通道号", ui::ColumnAlign::Centre, 54);
    listInsertColumn(1000, 1, "采样数值", ui::ColumnAlign::Centre, 73);
    listInsertColumn(1000, 2, "电压值", ui::ColumnAlign::Centre, 77);

    // The row the list returns is kept, because the sampling code finds a channel's row through
    // rowIndex.
    for (int i = 0; i < 16; ++i) {
        panelState.rowIndex[static_cast<std::size_t>(i)] =
            listInsertItem(1000, i, tq560::cformat("%i", i));
    }

    panelState.diWord = 0;
    panelState.doWord = 0;

    // Timer 2 polls the digital inputs; timers 1, 3 and 4 wait until the user starts sampling or
    // counting.
    setTimer(2, 100);

    // Sends the doWord just cleared, so the outputs start at 0 and box 1049 shows 0x0.
    UpdateDigitalOutput();

    // Board type 1 is used without counting, frequency measurement or the output scroll bars.
    if (panelState.boardType == 1) {
        for (int id : {1064, 1066, 1011, 1012}) enableItem(id, false);
    }
    return true;
}

void CORMUXDlg::OnSysCommand(unsigned id, long lParam) {
    // Windows uses the low four bits of a system command itself, so the id is masked before the
    // comparison.
    if ((id & ui::kSysCommandMask) == kIdmAboutBox) {
        CAboutDlg about;
        about.doModal();
    } else {
        ui::Dialog::OnSysCommand(id, lParam);
    }
}

void CORMUXDlg::OnPaint() {
    if (!isIconic()) {
        ui::Dialog::OnPaint();
        return;
    }
    ui::PaintContext dc(*this);
    sendIconEraseBkgnd(dc);
    const int cx = ui::systemMetric(ui::SM_CXICON);
    const int cy = ui::systemMetric(ui::SM_CYICON);
    const QPoint at = minimisedIconOrigin(clientRect(), cx, cy);
    dc.drawIcon(at.x(), at.y(), m_hIcon);
}

QIcon CORMUXDlg::OnQueryDragIcon() { return m_hIcon; }

void CORMUXDlg::OnTimer(int id) {
    // Timers 1 and 4 exclude each other, since each sampling start kills the other's timer; 2 and
    // 3 can run beside either.
    if (id == 1) channelByChannelTick();
    if (id == 2) digitalInputTick();
    if (id == 3) counterTick();
    if (id == 4) scanTick();
    ui::Dialog::OnTimer(id);
}

void CORMUXDlg::OnDestroy() {
    ui::Dialog::OnDestroy();
    if (panelState.hDevice != -1) device_.TQ560_CloseDevice(panelState.hDevice);
}
