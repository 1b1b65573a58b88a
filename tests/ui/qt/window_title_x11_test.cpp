// What the window system is given as a dialog's title: a dialog whose
// template has an empty caption has an empty title bar, not the program's
// name. Runs on an X server (with_xvfb.sh).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "dialog.h"

namespace {

ui::DialogTemplate templateWithCaption(const char* caption) {
    using K = ui::ControlKind;
    return ui::DialogTemplate{
        132,
        79,
        63,
        "宋体",
        10,
        caption,
        ui::ws::kTitleBar | ui::ws::kModalFrame,
        {{1, K::PushButton, "OK", 20, 42, 38, 14, ui::cs::kTabStop | ui::cs::kDefaultButton}}};
}

class TitledDialog : public ui::Dialog {
public:
    using ui::Dialog::Dialog;
    ~TitledDialog() override { destroyWindow(); }
};

// A text property of the window as the X server holds it; nullopt when unset.
std::optional<std::string> textProperty(QWidget& window, const char* name) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const auto atomCookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, atomCookie, nullptr);
    if (!atom) return std::nullopt;
    const auto cookie = xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()),
                                         atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    free(atom);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply) return std::nullopt;
    std::optional<std::string> text;
    if (reply->type != XCB_ATOM_NONE) {
        text = std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    free(reply);
    return text;
}

struct TitleCase {
    const char* caption;
    std::string shown;  // on the title bar
};

TEST(WindowTitleOnX11, TheWindowSystemGetsTheCaptionAsItStands) {
    ASSERT_NE(qGuiApp->nativeInterface<QNativeInterface::QX11Application>(), nullptr)
        << "needs the xcb platform";
    for (const TitleCase& c : {TitleCase{"", ""}, TitleCase{"Recording", "Recording"}}) {
        SCOPED_TRACE(std::string("caption \"") + c.caption + "\"");
        const ui::DialogTemplate t = templateWithCaption(c.caption);
        TitledDialog dlg(t);
        ASSERT_TRUE(dlg.create());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.window()));
        EXPECT_EQ(textProperty(*dlg.window(), "_NET_WM_NAME"), c.shown);
        EXPECT_EQ(textProperty(*dlg.window(), "WM_NAME"), c.shown);

        // Set again at run time, the captions go the same way.
        dlg.setCaption("Later");
        EXPECT_EQ(textProperty(*dlg.window(), "_NET_WM_NAME"), std::string("Later"));
        dlg.setCaption(c.caption);
        EXPECT_EQ(textProperty(*dlg.window(), "_NET_WM_NAME"), c.shown);
        EXPECT_EQ(dlg.caption(), c.caption);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
