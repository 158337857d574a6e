/*
 * Builds the shorthand boxes on top of the abstract ShowBox and provides the Qt service that shows
 * real boxes, file choosers and font and colour choosers. Each QtDialogService entry first asks
 * NobodyCanAnswer, so on the offscreen platform nothing is shown. Boxes print their text to
 * standard error and return an answer, and choosers return empty. The base font and colour
 * choosers return nothing, so a service that does not override them acts like a cancelled chooser.
 */
#include "uishared/dialogs/DialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>

#include "platform/StandardError.h"
#include "uishared/dialogs/FileChooser.h"
#include "uishared/dialogs/RequestBox.h"

namespace hx::uishared {

// Keeps the request's default buttons: a single Ok.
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
    // Every answer but Yes counts as no. Offscreen there is no unattended answer, so the default
    // Yes is returned and this gives true.
    return ShowBox(request) == BoxButton::Yes;
}

bool QtDialogService::NobodyCanAnswer() {
    // Only the exact platform name "offscreen" counts as unattended.
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

BoxButton QtDialogService::ShowBox(const BoxRequest& request) {
    if (NobodyCanAnswer()) {
        platform::WriteStandardError(request.text.toStdString());
        // An unattended answer wins over the default. A Yes/No box with default Yes and no
        // unattended answer returns Yes.
        return request.unattendedAnswer.value_or(request.defaultButton);
    }
    RequestBox box(request);
    // Moved before exec, so the box opens at that screen point.
    if (request.position) box.box().move(*request.position);
    box.box().exec();
    return box.Answer();
}

QStringList QtDialogService::ChooseOpenFiles(const FileRequest& request) {
    if (NobodyCanAnswer()) return {};
    QFileDialog dialog(request.owner, request.title, request.folder, request.filter);
    PrepareFileChooser(dialog);
    // Either mode accepts only files that already exist.
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.acceptText.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.acceptText);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString QtDialogService::ChooseSaveFile(const FileRequest& request) {
    if (NobodyCanAnswer()) return {};
    QFileDialog dialog(request.owner, request.title, request.folder, request.filter);
    PrepareFileChooser(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The chooser asks nothing when the chosen file already exists.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.acceptText.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.acceptText);
    // Guards the front() below against a chooser that was accepted with no selection.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

int QtDialogService::RunModal(QDialog& dialog) {
    // Offscreen, a dialog counts as rejected without being shown.
    if (NobodyCanAnswer()) return QDialog::Rejected;
    return dialog.exec();
}

std::optional<FontChoice> DialogService::ChooseFont(QWidget*, const FontChoice&) {
    return std::nullopt;
}

std::optional<QColor> DialogService::ChooseColour(QWidget*, const QColor&) {
    return std::nullopt;
}

std::optional<FontChoice> QtDialogService::ChooseFont(QWidget* owner, const FontChoice& current) {
    if (NobodyCanAnswer()) return std::nullopt;
    bool ok = false;
    // The current colour is kept until the colour chooser gives another one.
    FontChoice chosen{QFontDialog::getFont(&ok, current.font, owner), current.colour};
    if (!ok) return std::nullopt;
    // Cancelling the colour step keeps the chosen font and the old colour.
    if (auto colour = ChooseColour(owner, current.colour)) chosen.colour = *colour;
    return chosen;
}

std::optional<QColor> QtDialogService::ChooseColour(QWidget* owner, const QColor& current) {
    if (NobodyCanAnswer()) return std::nullopt;
    QColor colour = QColorDialog::getColor(current, owner);
    // QColorDialog::getColor gives an invalid colour when it is cancelled.
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

QPoint QuestionPosition(const QWidget& owner) {
    QRect frame = owner.frameGeometry();
    // A frame at (100, 50) that is 800×600 gives (300, 250).
    return {frame.left() + frame.width() / 4, frame.top() + frame.height() / 3};
}

}  // namespace hx::uishared
