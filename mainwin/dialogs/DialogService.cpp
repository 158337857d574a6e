/*
 * Shows the program's message boxes and file choosers with Qt widgets, and answers for them when
 * nobody can. Message and AskYesNo only fill a BoxRequest and pass it to ShowBox. Each
 * QtDialogService method first asks NobodyCanAnswer. On Qt's offscreen platform it shows nothing
 * and instead returns the unattended answer or default button (after printing the box text to
 * standard error), an empty choice, or a rejected dialog.
 */
#include "mainwin/dialogs/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace hx::mainwin {

namespace {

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
    // Reached only for a value outside the enumeration; such a button becomes Ok.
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
            // Qt calls its error icon Critical.
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void DialogService::Message(QWidget* owner, const QString& text, BoxIcon icon) {
    BoxRequest request;
    request.owner = owner;
    request.text = text;
    request.icon = icon;
    ShowBox(request);
}

bool DialogService::AskYesNo(QWidget* owner, const QString& text, std::optional<QPoint> position) {
    BoxRequest request;
    request.owner = owner;
    request.text = text;
    request.icon = BoxIcon::Question;
    request.buttons = {BoxButton::Yes, BoxButton::No};
    request.defaultButton = BoxButton::Yes;
    request.position = position;
    // Only Yes gives true. Yes is also the default button that a headless run falls back to when
    // no unattended answer is set.
    return ShowBox(request) == BoxButton::Yes;
}

bool QtDialogService::NobodyCanAnswer() {
    // The offscreen platform runs without a display, so no user can click anything.
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

BoxButton QtDialogService::ShowBox(const BoxRequest& request) {
    if (NobodyCanAnswer()) {
        std::fprintf(stderr, "%s\n", request.text.toUtf8().constData());
        return request.unattendedAnswer.value_or(request.defaultButton);
    }
    QMessageBox box(request.owner);
    // Plain text, so markup characters in a path or message are shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(request.title.isEmpty() ? QApplication::applicationName() : request.title);
    box.setText(request.text);
    box.setIcon(ToIcon(request.icon));
    std::vector<std::pair<QAbstractButton*, BoxButton>> made;
    for (BoxButton b : request.buttons) {
        QAbstractButton* button = box.addButton(ToStandard(b));
        made.emplace_back(button, b);
        // addButton makes a QPushButton for a standard button, so the cast holds.
        if (b == request.defaultButton) box.setDefaultButton(static_cast<QPushButton*>(button));
    }
    if (request.position) box.move(*request.position);
    box.exec();
    for (auto& [button, kind] : made) {
        // Matched by the button object, because the standard button codes are not kept.
        if (box.clickedButton() == button) return kind;
    }
    // Closed without a button: a box with one button counts it as chosen, else the last.
    return made.size() == 1 ? made.front().second : made.back().second;
}

QStringList QtDialogService::ChooseOpenFiles(const FileRequest& request) {
    if (NobodyCanAnswer()) return {};
    QFileDialog dialog(request.owner, request.title, request.folder, request.filter);
    // Uses Qt's own dialog, so the accept button's label can be changed; native dialogs ignore
    // that label.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.acceptText.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.acceptText);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString QtDialogService::ChooseSaveFile(const FileRequest& request) {
    if (NobodyCanAnswer()) return {};
    QFileDialog dialog(request.owner, request.title, request.folder, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt asks nothing about overwriting an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.acceptText.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.acceptText);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

int QtDialogService::RunModal(QDialog& dialog) {
    // Without a display, a dialog counts as cancelled without being shown.
    if (NobodyCanAnswer()) return QDialog::Rejected;
    return dialog.exec();
}

QPoint QuestionPosition(const QWidget& owner) {
    QRect frame = owner.frameGeometry();
    // The box goes a quarter of the way across and a third of the way down the frame; a frame at
    // (100, 100) sized 800×600 gives (300, 300).
    return {frame.left() + frame.width() / 4, frame.top() + frame.height() / 3};
}

}  // namespace hx::mainwin
