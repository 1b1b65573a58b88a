// Form1: one button per board function, results in a memo and three edit
// boxes, and a timer that shows the running count.
#pragma once

#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>

#include "device.h"
#include "form_hooks.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tq560 {

// Stands between "TQ560 Testing Program" and "Device Open OK!" in the caption.
inline constexpr const char* kMakersMark = "TQ Lab 2026";

class TForm1 : public QWidget {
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

private:
    static constexpr int kChannels = 16;
    using Codes = std::array<std::int32_t, kChannels>;

    void showCodes(const Codes& code);
    std::array<QPushButton*, 8> buttons() const;

    Device& device_;
    FormHooks hooks_;
    std::int32_t h_ = -1;
};

}  // namespace tq560
