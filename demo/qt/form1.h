// Form1: one button per board function, results in a memo and three edit
// boxes, and a timer that shows the running count.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "device.h"
#include "form1_handlers.h"
#include "form1_window.h"
#include "form_hooks.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tq560 {

// The form built from Qt widgets; its handlers are Form1Handlers'.
class TForm1 : public QWidget, public Form1Window, private Form1Controls {
    Q_OBJECT

public:
    // Opens the board (FormCreate) before returning; the destructor closes it.
    explicit TForm1(Device& device, FormHooks hooks = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Children of the form; Qt's parent ownership deletes them.
    QPlainTextEdit* memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLineEdit* Edit1;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QLineEdit* Edit2;
    QPushButton* Button7;
    QPushButton* Button8;
    QLineEdit* Edit3;
    QTimer* Timer1;

    void FormCreate(QObject* Sender);
    void Formdestroy(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);

    ui::NativeWindow formWindow() const override;
    ui::NativeWindow buttonWindow(int button) const override;
    bool isButtonEnabled(int button) const override;
    bool isTimer1Running() const override;
    void tickTimer1() override;
    std::string captionText() const override;
    std::string editText(int edit) const override;
    std::string memoText() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* button(int number) const;

    void setCaption(const std::string& text) override;
    void setEditText(int edit, const std::string& text) override;
    void setButtonEnabled(int button, bool enabled) override;
    void setTimer1Enabled(bool enabled) override;
    void clearMemo() override;
    void appendMemoLine(const std::string& line) override;
    void beep() override;

    FormHooks hooks_;
    Form1Handlers handlers_;
};

}  // namespace tq560
