#include "uishared/dialogs/RequestBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>

namespace hx::uishared {

namespace {

// Room beside a box's title for the frame's icon and buttons, in title-font line heights.
constexpr int kTitleBarRoom = 6;

QMessageBox::StandardButton ToStandard(BoxButton button) {
    switch (button) {
        case BoxButton::Ok:
            return QMessageBox::Ok;
        case BoxButton::Yes:
            return QMessageBox::Yes;
        case BoxButton::No:
            return QMessageBox::No;
        case BoxButton::Abort:
            return QMessageBox::Abort;
        case BoxButton::YesToAll:
            return QMessageBox::YesToAll;
        case BoxButton::Cancel:
            return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::None:
            return QMessageBox::NoIcon;
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The text the standard button has in the user-interface language ("はい(&Y)").
QString StandardText(QMessageBox& box, BoxButton button) {
    QAbstractButton* standard = box.addButton(ToStandard(button));
    QString text = standard->text();
    box.removeButton(standard);
    delete standard;
    return text;
}

// Where Escape and the window's close button lead: Cancel, else Abort, else No, as the
// standard boxes choose.
std::optional<BoxButton> EscapeButton(const std::vector<BoxButton>& buttons) {
    for (BoxButton escape : {BoxButton::Cancel, BoxButton::Abort, BoxButton::No}) {
        if (std::find(buttons.begin(), buttons.end(), escape) != buttons.end()) return escape;
    }
    if (buttons.size() == 1) return buttons.front();
    return std::nullopt;
}

}  // namespace

RequestBox::RequestBox(const BoxRequest& request) : box_(request.owner) {
    box_.setTextFormat(Qt::PlainText);
    box_.setWindowTitle(request.title.isEmpty() ? QApplication::applicationName() : request.title);
    box_.setText(request.text);
    box_.setIcon(ToIcon(request.icon));
    const std::optional<BoxButton> escape = EscapeButton(request.buttons);
    for (BoxButton kind : request.buttons) {
        // One role for all: the button box keeps the order in which buttons of a role come.
        QPushButton* button = box_.addButton(StandardText(box_, kind), QMessageBox::ActionRole);
        made_.emplace_back(button, kind);
        if (kind == request.defaultButton) box_.setDefaultButton(button);
        if (escape && kind == *escape) box_.setEscapeButton(button);
    }
    // The window manager writes the title beside the frame's icon and buttons, in its own
    // (often bold) font; the standard box leaves room for little more than the title, so a
    // box with a short text had its title cut. The button row spans the box: its width is
    // the box's least.
    if (auto* row = box_.findChild<QDialogButtonBox*>()) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const QFontMetrics metrics(font);
        row->setMinimumWidth(metrics.horizontalAdvance(box_.windowTitle()) +
                             kTitleBarRoom * metrics.height());
    }
}

QList<QAbstractButton*> RequestBox::Buttons() const {
    QList<QAbstractButton*> buttons;
    for (const auto& made : made_)
        buttons << made.first;
    return buttons;
}

BoxButton RequestBox::Answer() const {
    for (const auto& [button, kind] : made_) {
        if (box_.clickedButton() == button) return kind;
    }
    if (made_.size() == 1) return made_.front().second;
    for (const auto& [button, kind] : made_) {
        if (box_.escapeButton() == button) return kind;
    }
    return made_.empty() ? BoxButton::Ok : made_.back().second;
}

}  // namespace hx::uishared
