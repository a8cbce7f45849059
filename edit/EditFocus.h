#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace edit {

// The keyboard on the edit screen: Tab and Shift+Tab go round the controls of
// the page shown, in the order given, and never to the game screen beneath;
// closing the screen gives the keyboard back to where it was before.
class EditFocus : public QObject {
    Q_OBJECT
public:
    explicit EditFocus(QWidget* window);

    // `controls` are the page now shown; `had` held the focus before the page
    // changed. It keeps the focus if the page has it, else the first control
    // takes it.
    void showPage(const std::vector<QWidget*>& controls, QWidget* had);
    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void step(std::ptrdiff_t at, bool forward);

    std::vector<QWidget*> controls_;
    QPointer<QWidget> before_;
    bool open_ = false;
};

} // namespace edit
