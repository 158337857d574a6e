/*
 * A pair of auto-repeating arrow buttons steps position_ within minimum_ to maximum_ and writes
 * the result into the buddy line edit. Each step first rereads the buddy, so a number typed by
 * hand is where the step starts. SetRange belongs before SetPosition, because a position is
 * clamped to the range in force at the time.
 */
#include "tools/option/UpDownArrows.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/settings/DecimalText.h"

namespace hx::tools {

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        layout->addWidget(arrow);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownArrows::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // Narrowing the range pulls the position in, but the buddy's text stays as it is until the
    // next SetPosition or step.
    position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDownArrows::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    if (buddy_) buddy_->setText(QString::number(position_));
}

void UpDownArrows::Step(int delta) {
    if (buddy_) {
        if (auto typed = common::ParseDecimalInt32(buddy_->text().toStdString())) {
            // A typed number outside the range is clamped first. For example, with the range 0 to
            // 59 and the text "75", a step of +1 starts from 59, reaches 60 and wraps to 0. Text
            // that does not parse leaves the last position.
            position_ = static_cast<int>(std::clamp<std::int32_t>(*typed, minimum_, maximum_));
        }
    }
    int next = position_ + delta;
    // Each check wraps to the opposite end, so one step past either end lands on the other.
    if (next > maximum_) next = minimum_;
    if (next < minimum_) next = maximum_;
    SetPosition(next);
}

}  // namespace hx::tools
