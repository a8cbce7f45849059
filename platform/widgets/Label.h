#pragma once

#include <QColor>
#include <QLabel>
#include <functional>

namespace platform {

// A label that draws its caption without background and can take clicks; as a
// focusable button it also takes the keyboard.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void place(int x, int y, int w, int h) { setGeometry(x, y, w, h); }
    void place(const QRect& r) { setGeometry(r); }
    void setFontPixels(int pixels, bool bold = false);
    void setFontPoints(int points, bool bold = false);
    void setFontFamily(const QString& family);
    // Width of the type in percent of its normal width.
    void setFontStretch(int percent);
    void setColor(QColor c);
    // Sets the caption and, when it changed, tells assistive technology that
    // the value shown changed, as far as the label's exposure lets it (QLabel
    // tells only of a name change, and only while the label has no name of
    // its own). Hides QLabel::setText: call it through a Label.
    void setText(const QString& text);
    // Takes the size its caption needs.
    void autoSize() { adjustSize(); }
    // A button the keyboard reaches: Tab brings the focus (a click does not,
    // so the keys stay where they were), a dotted frame in the caption's
    // colour shows it, and Space or Return click it.
    void setFocusableButton(bool on);

    std::function<void()> onClick;
    std::function<void()> onMouseMove;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool pressed_ = false;
};

} // namespace platform
