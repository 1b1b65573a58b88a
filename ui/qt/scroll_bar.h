// A horizontal scroll bar control as the platform has it: it never moves by
// itself. Every user action becomes a scroll notification with the platform's
// code, and the thumb stands where the program last put it:
// - an arrow or trough click is SB_LINE*/SB_PAGE* (repeated while held; in
//   the trough only until the thumb reaches the pointer), then SB_ENDSCROLL
//   on release;
// - a thumb drag is SB_THUMBTRACK with each tracked position, then
//   SB_THUMBPOSITION with the last one and SB_ENDSCROLL;
// - on a focused bar the arrow and page keys give the line and page codes,
//   Home and End SB_LEFT and SB_RIGHT, and releasing the key SB_ENDSCROLL
//   (up and page-up count as left, as on the platform).
#pragma once

#include <QScrollBar>
#include <QStyle>
#include <functional>
#include <utility>

namespace ui {

class ScrollBar : public QScrollBar {
public:
    using Notify = std::function<void(int code, int thumbPosition)>;

    explicit ScrollBar(QWidget* parent);

    void setNotify(Notify notify) { notify_ = std::move(notify); }

    // The position is kept within the range, as the platform does.
    void setScrollRange(int min, int max);
    // Returns the previous position.
    int setScrollPos(int pos);
    int scrollPos() const { return pos_; }
    int rangeMin() const { return minimum(); }
    int rangeMax() const { return maximum(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Press { None, Thumb, Step };

    void onAction(int action);
    bool pointerInPage(QStyle::SubControl page) const;
    void send(int code, int thumbPosition);

    Notify notify_;
    int pos_ = 0;
    int tracked_ = 0;
    Press press_ = Press::None;
    QPoint pointer_;
};

}  // namespace ui
