#pragma once

#include <QRect>
#include <QWidget>
#include <memory>

namespace Ui {
class TFrmhide;
}

namespace hx::mainwin {

// The security window's bounds over a main window with `mainBounds` (its outer bounds): below
// the menu and tool bar, 95 pixels from its top, as wide as it and down to its bottom.
QRect SecurityWindowBounds(const QRect& mainBounds);

// A press of `button` at client height `y` in a window `height` pixels high starts a move of the
// window: the left button in the upper half.
bool StartsWindowMove(Qt::MouseButton button, int y, int height);

// "簡易セキュリティウィンドウ": an empty, opaque window kept above the others, which the main
// window lays over its lists and result pane so that they cannot be read. It has no frame and
// no buttons; it is dragged by its upper half and closed with Alt+F4 (or by the main window).
// It holds the keyboard while it is open, so that Alt+F4 closes it and not the program; the
// main window's command keys still reach their commands. A closed window deletes itself; the
// command makes a new one.
class TFrmhide : public QWidget {
    Q_OBJECT
public:
    explicit TFrmhide(QWidget* owner);
    ~TFrmhide() override;

signals:
    void Shown();   // it is open (`SecurityWindowShown`)
    void Closed();  // it closed (`FormClose`)

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeFocus();
    bool TriggerOwnersCommand(const QKeyEvent& event);

    std::unique_ptr<Ui::TFrmhide> ui_;
};

}  // namespace hx::mainwin
