// Control objects that DoDataExchange binds to a dialog's controls: the
// control's id and its window, valid while the dialog's window lives. Each
// kind accepts only the template kinds it can stand for.
#pragma once

#include "dialog_template.h"
#include "native.h"
#include "win_constants.h"

namespace ui {

class Dialog;

class BoundControl {
public:
    int id() const { return id_; }
    NativeWindow handle() const { return handle_; }
    bool isBound() const { return handle_ != nullptr; }

private:
    friend class Dialog;
    int id_ = kNoId;
    NativeWindow handle_ = nullptr;
};

template <ControlKind... Kinds>
class ControlOf : public BoundControl {
public:
    static constexpr bool accepts(ControlKind kind) { return ((kind == Kinds) || ...); }
};

using ButtonControl =
    ControlOf<ControlKind::PushButton, ControlKind::CheckBox, ControlKind::RadioButton>;
using ScrollBarControl = ControlOf<ControlKind::HScrollBar>;
using ListControl = ControlOf<ControlKind::ListView>;
using ComboBoxControl = ControlOf<ControlKind::ComboBox>;

}  // namespace ui
