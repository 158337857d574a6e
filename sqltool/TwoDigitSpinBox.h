#pragma once

#include <QSpinBox>

namespace hx::sqltool {

// A minute field: its number always shows with two digits ("05").
class TwoDigitSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};

}  // namespace hx::sqltool
