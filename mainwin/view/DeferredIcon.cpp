/*
 * Wraps a factory in a QIconEngine so that no picture exists until something first paints the icon
 * or asks about it. That first call runs the factory once, and every later call forwards to the
 * icon it made. Engine clones share the made icon, so QIcon copies do not run the factory again.
 */
#include "mainwin/view/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>
#include <optional>

namespace hx::mainwin {

namespace {

// Copies share what was made, so the pictures are made once.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : made_(std::make_shared<Made>(Made{std::move(make), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Centred in the rectangle, as the default engine draws.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Qt 6 passes the device pixel ratio, and it goes on to the made icon's scale-aware pixmap
        // call.
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Even asking whether the icon is null runs the factory.
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("hx-deferred"); }
    // The copy shares made_, so the clone and the original see one icon.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Made {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    const QIcon& Icon() {
        // A null icon from make is still stored, so make is never retried.
        if (!made_->icon) made_->icon = made_->make();
        return *made_->icon;
    }

    std::shared_ptr<Made> made_;
};

}  // namespace

// QIcon owns the engine from here on.
QIcon DeferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make)));
}

}  // namespace hx::mainwin
