/*
 * Shortens the paths in result lines, and appends text to the result pane while keeping its end in
 * view. `AppendResultLines` finds or creates one `EndFollower` per pane, found again by its object
 * name. It pins the vertical bar to its maximum at each range change until a user scroll action
 * turns following off; each append turns it back on.
 */
#include "mainwin/ResultPane.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>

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
        // actionTriggered fires for user scroll actions but not for setValue, so only the user can
        // stop the following.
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

QString ShortenLinePaths(const QString& line,
                         const std::function<QString(const QString&)>& shorten) {
    static const QString kArrow = QStringLiteral(" --> ");
    static const QString kReason = QStringLiteral(" --- ");
    const bool error = line.startsWith(QLatin1String("Error:"));
    QString head = line, tail;
    if (error) {
        const qsizetype cut = line.lastIndexOf(kReason);
        // The system text after the last " --- " is set aside unshortened, so a " --> " or "/"
        // inside it is never touched.
        if (cut >= 0) head = line.left(cut), tail = line.mid(cut);
    }
    const qsizetype arrow = head.indexOf(kArrow);
    if (!error && arrow < 0) return line;
    QStringList sides =
        arrow < 0 ? QStringList{head} : QStringList{head.left(arrow), head.mid(arrow + 5)};
    for (QString& side : sides) {
        const qsizetype slash = side.indexOf('/');
        if (slash >= 0) side = side.left(slash) + shorten(side.mid(slash));
    }
    return sides.join(kArrow) + tail;
}

void AppendResultLines(QPlainTextEdit& pane, const QString& lines) {
    EndFollower& follower = EndFollower::Of(pane);
    pane.appendPlainText(lines);
    follower.Follow();
}

}  // namespace hx::mainwin
