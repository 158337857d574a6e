#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace hx::tools {

// Two small arrows beside a line edit that step the number in it, wrapping from one end of the
// range to the other. The edit stays a plain text field: a letter typed into it stays there,
// where a spin box would drop it.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* edit) { buddy_ = edit; }
    void SetRange(int minimum, int maximum);
    // Clamped into the range, shown in the buddy as a plain decimal number.
    void SetPosition(int position);
    int Position() const { return position_; }
    // One step up (+1) or down (-1) from the number in the buddy, or from the last position
    // when the buddy holds no number.
    void Step(int delta);

private:
    QLineEdit* buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0, maximum_ = 100, position_ = 0;
};

}  // namespace hx::tools
