#include "ORMUX.h"

#include "ORMUXDlg.h"

CORMUXApp::CORMUXApp(tq560::Device& device, tq560::MonotonicClock clock)
    : ui::Application(nullptr), device_(device), clock_(std::move(clock)) {}

bool CORMUXApp::InitInstance() {
    // ActiveX hosting and the 3-D control look are Windows framework
    // switches with nothing to switch here.
    CORMUXDlg dlg(device_, clock_);
    setMainWindow(&dlg);
    dlg.doModal();
    setMainWindow(nullptr);
    return false;
}

bool CORMUXApp::routeCommand(int id) {
    if (id != ui::kIdHelp) return false;
    OnHelp();
    return true;
}
