#include "mainwin/ResultPane.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace hx::mainwin {

namespace {

// Scrolls the pane to its end whenever the scroll range changes, until the user scrolls.
class EndFollower : public QObject {
public:
    explicit EndFollower(QPlainTextEdit& pane) : QObject(&pane), bar_(*pane.verticalScrollBar()) {
        setObjectName(QString::fromLatin1(kName));
        connect(&bar_, &QScrollBar::rangeChanged, this, [this] {
            if (following_) bar_.setValue(bar_.maximum());
        });
        connect(&bar_, &QScrollBar::actionTriggered, this, [this] { following_ = false; });
    }

    static EndFollower& Of(QPlainTextEdit& pane) {
        auto* follower =
            pane.findChild<EndFollower*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
        return follower ? *follower : *new EndFollower(pane);
    }

    void Follow() {
        following_ = true;
        bar_.setValue(bar_.maximum());
    }

private:
    static constexpr const char* kName = "ResultPaneEndFollower";
    QScrollBar& bar_;
    bool following_ = true;
};

}  // namespace

void AppendResultLines(QPlainTextEdit& pane, const QString& lines) {
    EndFollower& follower = EndFollower::Of(pane);
    pane.appendPlainText(lines);
    follower.Follow();
}

}  // namespace hx::mainwin
