#pragma once

#include <QObject>
#include <functional>

namespace hx::uishared {
class DialogService;
}

// The number fields of the options dialog: a typed character other than a digit, backspace,
// "." or Enter beeps and shows the field's message, and is then entered all the same, so that
// the field keeps what the user typed.
namespace hx::tools::option {

class NumberKeyFilter : public QObject {
public:
    // Installs itself on the fields of `form`; `beep` sounds the warning.
    NumberKeyFilter(QWidget& form, uishared::DialogService& dialogs, std::function<void()> beep);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& form_;
    uishared::DialogService& dialogs_;
    std::function<void()> beep_;
};

}  // namespace hx::tools::option
