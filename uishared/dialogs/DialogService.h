#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

// The one place where the programs ask the user something through a standard box or a file
// chooser, and where they run their own modal dialogs. Windows take it by reference, so a
// test answers every question without a box being shown.
namespace hx::uishared {

enum class BoxButton { Ok, Yes, No, Abort, YesToAll, Cancel };
enum class BoxIcon { None, Information, Question, Warning, Error };

struct BoxRequest {
    QWidget* owner = nullptr;
    QString title;  // empty: the application's name
    QString text;   // shown as plain text
    BoxIcon icon = BoxIcon::None;
    std::vector<BoxButton> buttons{BoxButton::Ok};
    BoxButton defaultButton = BoxButton::Ok;
    std::optional<BoxButton> unattendedAnswer;  // when nobody can answer; else the default
    std::optional<QPoint> position;             // top-left corner on the screen; empty: default
};

struct FileRequest {
    QWidget* owner = nullptr;
    QString title;
    QString folder;      // starting folder
    QString filter;      // "Description (*.ext)" entries separated by ";;"
    QString acceptText;  // text of the OK button; empty: the standard text
    bool multiple = false;
    QString defaultSuffix;  // added to a typed name without an extension; empty: none
};

// A font with its text colour, as the font chooser presets and gives them.
struct FontChoice {
    QFont font;
    QColor colour;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual BoxButton ShowBox(const BoxRequest& request) = 0;
    // The chosen files; empty when cancelled.
    virtual QStringList ChooseOpenFiles(const FileRequest& request) = 0;
    // The chosen file; empty when cancelled.
    virtual QString ChooseSaveFile(const FileRequest& request) = 0;
    // Runs a dialog of the program modally and gives its result (QDialog::Accepted or not).
    virtual int RunModal(QDialog& dialog) = 0;
    // The font chooser preset with `current`; empty when cancelled. A service without a font
    // or colour chooser gives nothing, as a cancelled one does.
    virtual std::optional<FontChoice> ChooseFont(QWidget* owner, const FontChoice& current);
    // The colour chooser preset with `current`; empty when cancelled.
    virtual std::optional<QColor> ChooseColour(QWidget* owner, const QColor& current);

    // Shorthands for the common kinds of box.
    void Message(QWidget* owner, const QString& text, BoxIcon icon = BoxIcon::None);
    bool AskYesNo(QWidget* owner, const QString& text, std::optional<QPoint> position = {});
};

// Real boxes and choosers. On a platform without a display (offscreen) nobody can answer,
// so a box prints its text to standard error and takes its default answer, and choosers
// give nothing: a run started by cron must never wait for a click.
class QtDialogService : public DialogService {
public:
    BoxButton ShowBox(const BoxRequest& request) override;
    QStringList ChooseOpenFiles(const FileRequest& request) override;
    QString ChooseSaveFile(const FileRequest& request) override;
    int RunModal(QDialog& dialog) override;
    // The desktop's font chooser has no colour: the text colour is chosen next, and cancelling
    // that keeps the colour.
    std::optional<FontChoice> ChooseFont(QWidget* owner, const FontChoice& current) override;
    std::optional<QColor> ChooseColour(QWidget* owner, const QColor& current) override;

    static bool NobodyCanAnswer();
};

// A point at a quarter of the owner's width and a third of its height from its top-left
// corner: where the main window places its questions.
QPoint QuestionPosition(const QWidget& owner);

}  // namespace hx::uishared
