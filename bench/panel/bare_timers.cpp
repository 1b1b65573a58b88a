// The baseline of the panel's idle measurement (measure_idle_cpu.sh): one
// window with the panel's 100 ms timers and nothing else of the panel.
//
//   bare_timers <timers> <none|patches> [width height]
//
// With "patches" the first timer does the visible work an idle panel used to
// do on every tick: it fills 18 small colour patches and sets one text, each
// repainted; the other timers do nothing. With "none" no timer does anything,
// the floor of any Qt program with these timers.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class Patch : public QWidget {
public:
    using QWidget::QWidget;
    void fill(const QColor& colour) {
        colour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int timers = argc > 1 ? std::atoi(argv[1]) : 1;
    const bool patches = argc > 2 && std::strcmp(argv[2], "patches") == 0;
    const int width = argc > 4 ? std::atoi(argv[3]) : 497;
    const int height = argc > 4 ? std::atoi(argv[4]) : 548;

    QWidget window;
    window.setWindowTitle("bare_timers");
    window.setFixedSize(width, height);
    std::vector<Patch*> shown;
    for (int i = 0; i < 18; ++i) {
        auto* patch = new Patch(&window);
        patch->setGeometry(90 + (i % 9) * 26, 230 + (i / 9) * 24, 12, 16);
        shown.push_back(patch);
    }
    auto* word = new QLineEdit(&window);
    word->setReadOnly(true);
    word->setGeometry(20, 250, 48, 20);
    window.show();

    long ticks = 0;
    std::vector<std::unique_ptr<QTimer>> running;
    for (int i = 0; i < timers; ++i) {
        auto timer = std::make_unique<QTimer>();
        if (i == 0 && patches) {
            QObject::connect(timer.get(), &QTimer::timeout, [&] {
                ++ticks;
                for (std::size_t n = 0; n < shown.size(); ++n)
                    shown[n]->fill(n % 2 ? Qt::red : Qt::green);
                word->setText(QString::number(ticks % 2 ? 0x1234 : 0x1235, 16));
            });
        } else {
            QObject::connect(timer.get(), &QTimer::timeout, [&ticks] { ++ticks; });
        }
        timer->start(100);
        running.push_back(std::move(timer));
    }
    return QApplication::exec();
}
