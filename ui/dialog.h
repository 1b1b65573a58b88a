// A dialog built from a template, with the life the platform gives it:
// creation (which may fail with -1: then no window shows), the controls,
// DoDataExchange, OnInitDialog (true puts the focus on the first tab stop),
// shown, the modal run, and destruction after the run.
//
// Handlers address controls by id and never see a toolkit signal or a window
// message: clicks and selection changes arrive as commands (OnCommand),
// scroll bar actions as OnHScroll with the platform's scroll codes, timer
// ticks as OnTimer, the system menu as OnSysCommand. Enter is the OK command
// (or the focused push button), Escape and the close box the Cancel command.
// Changes made through these operations raise no selection-change event;
// only the user's do.
//
// One declaration for every back end; each back end defines Dialog::Native
// (its window and controls) and the operations that touch them.
//
// Message handlers and the dialog's own overrides keep the platform's names
// (OnInitDialog, OnTimer, ...); the operations are named for what they do.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bound_controls.h"
#include "dialog_template.h"
#include "dialog_units.h"
#include "geometry.h"
#include "native.h"
#include "system_menu.h"
#include "win_constants.h"

namespace ui {

class DialogWindow;
class PaintContext;

// The system's icon size and the like; 0 for what is not known here.
int systemMetric(int index);

class Dialog {
public:
    // The back end's window and controls behind the dialog.
    struct Native;

    explicit Dialog(const DialogTemplate& dialogTemplate);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog modally; returns the result given to endDialog, or -1
    // when creation failed.
    int doModal();
    // Creates and shows the dialog without a modal run; false when creation
    // failed. destroyWindow ends it.
    bool create();
    void destroyWindow();
    // Ends the modal run with `result` (before the run starts: it never does).
    void endDialog(int result);
    bool hasEnded() const { return ended_; }

    int templateId() const { return template_.id; }
    const DialogTemplate& dialogTemplate() const { return template_; }
    // Null while the dialog has no window.
    NativeWindow window() const;
    NativeWindow item(int id) const;
    BaseUnits baseUnits() const { return baseUnits_; }
    static Dialog* fromWindow(NativeWindow window);
    // Every dialog made and not yet destroyed, the newest last.
    static const std::vector<Dialog*>& live();
    Native& native() const { return *native_; }

    // --- Controls by id; an id the dialog lacks changes nothing. ---
    // Setting the text a control already holds changes nothing on screen.
    void setItemText(int id, std::string_view text);
    std::string itemText(int id) const;
    void setCaption(std::string_view text);
    std::string caption() const;
    void enableItem(int id, bool enable);
    bool isItemEnabled(int id) const;
    // Checks `checkId` and clears every other button of first..last.
    void checkRadioButton(int first, int last, int checkId);
    void checkButton(int id, int state);
    int isButtonChecked(int id) const;

    int comboSetCurSel(int id, int pos);
    int comboGetCurSel(int id) const;
    void comboResetContent(int id);
    int comboAddString(int id, std::string_view text);
    int comboCount(int id) const;
    std::string comboEntry(int id, int pos) const;

    int listInsertColumn(int id, int col, std::string_view heading, ColumnAlign align, int width);
    int listInsertItem(int id, int pos, std::string_view text);
    bool listSetItemText(int id, int row, int col, std::string_view text);
    void listDeleteAllItems(int id);
    int listItemCount(int id) const;
    std::string listItemText(int id, int row, int col) const;

    void setScrollRange(int id, int min, int max);
    int setScrollPos(int id, int pos);
    int scrollPos(int id) const;
    // {min, max}; {0, 0} for an id that is no scroll bar.
    std::pair<int, int> scrollRange(int id) const;

    // Fills the inside of colour patch `id`; the colour stays until the next
    // fill. A fill with the colour the patch shows changes nothing on screen.
    void fillSolid(int id, COLORREF colour);
    // The colour painted inside the patch, read from its rendered pixels.
    std::optional<COLORREF> patchColour(int id) const;

    // --- Window timers ---
    void setTimer(int id, int periodMs);
    bool killTimer(int id);
    bool isTimerRunning(int id) const;
    std::optional<int> timerPeriod(int id) const;
    std::vector<int> runningTimers() const;

    // --- Focus, icon, system menu ---
    // Id of the control holding the focus within the dialog.
    std::optional<int> focusedItemId() const;
    void setItemFocus(int id);
    void setIcon(const Icon& icon, bool big);
    Icon icon(bool big) const { return big ? bigIcon_ : smallIcon_; }
    // Null when the dialog has no system menu.
    SystemMenu* systemMenu() { return systemMenu_.get(); }
    bool isIconic() const;
    Rect clientRect() const;

    // --- What the platform delivers; tests deliver the same way. Each is a
    // step of the user's (steps.h) on its way to the handler. ---
    void tick(int timerId);
    void sendCommand(int id, int code);
    void sendSysCommand(unsigned id, long lParam = 0);
    void sendHScroll(int scrollBarId, int code, int thumbPosition);
    Icon queryDragIcon() { return OnQueryDragIcon(); }

protected:
    // Default creation processing: -1 when the template cannot make a window.
    virtual int OnCreate();
    virtual void DoDataExchange() {}
    // Default initialisation: combo boxes get their entries from the
    // template, then DoDataExchange; true.
    virtual bool OnInitDialog();
    virtual void OnOK() { endDialog(IDOK); }
    virtual void OnCancel() { endDialog(IDCANCEL); }
    virtual void OnDestroy() {}
    // The window's command table; false sends the command on to the
    // defaults (IDOK, IDCANCEL) and then to the application.
    virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }
    // Default: close is Cancel, minimise and restore act on the window.
    virtual void OnSysCommand(unsigned id, long lParam);
    // Default: the platform paints the dialog.
    virtual void OnPaint();
    virtual void OnIconEraseBkgnd(PaintContext& dc);
    virtual Icon OnQueryDragIcon() { return icon(true); }
    virtual void OnTimer(int /*id*/) {}
    virtual void OnHScroll(int /*code*/, int /*thumbPosition*/, int /*scrollBarId*/) {}

    void sendIconEraseBkgnd(PaintContext& dc) { OnIconEraseBkgnd(dc); }

    // Binds a control object to control `id`; false when the dialog has no
    // such control or it is of another kind.
    template <class T>
    bool ddxControl(int id, T& control) {
        const ControlTemplate* found = template_.find(id);
        NativeWindow handle = item(id);
        if (!found || !handle || !T::accepts(found->kind)) return false;
        control.id_ = id;
        control.handle_ = handle;
        return true;
    }

private:
    friend class DialogWindow;

    bool createWindow();
    void destroy();
    // Each back end's constructor and destructor keep live() up to date.
    void enlist();
    void delist();
    // A tick of the window's own timer: held back while a replay ticks.
    void clockTick(int timerId);
    int defaultButtonId() const;

    const DialogTemplate& template_;
    std::unique_ptr<Native> native_;
    std::unique_ptr<SystemMenu> systemMenu_;
    Icon bigIcon_;
    Icon smallIcon_;
    BaseUnits baseUnits_{};
    int result_ = 0;
    bool ended_ = false;
    bool created_ = false;
};

}  // namespace ui
