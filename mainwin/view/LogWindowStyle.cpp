#include "mainwin/view/LogWindowStyle.h"

#include <QApplication>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "common/settings/SettingsStore.h"
#include "uishared/look/FontStyleText.h"
#include "uishared/look/StoredColour.h"

namespace hx::mainwin {

namespace {

constexpr int kLargestFontSize = 500;

void SetColour(QWidget& widget, QPalette::ColorRole role, std::uint32_t stored) {
    // A system colour is the desktop's, not whatever this widget was given before.
    QColor colour = uishared::look::ColourFromStored(stored, QApplication::palette(&widget), role);
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Reads one group of values, in order, until one fails.
class GroupReader {
public:
    explicit GroupReader(common::DirectKey key) : key_(std::move(key)) {}

    void Integer(std::string_view name, const std::function<void(std::int32_t)>& apply) {
        if (failed_) return;
        Result<std::int32_t> value = key_.ReadInteger(name);
        if (!value.ok()) {
            failed_ = true;
            return;
        }
        apply(*value);
    }
    void Text(std::string_view name, const std::function<void(const QString&)>& apply) {
        if (failed_) return;
        Result<std::string> value = key_.ReadText(name);
        if (!value.ok()) {
            failed_ = true;
            return;
        }
        apply(QString::fromStdString(*value));
    }

    // The colour, size and name of `prefix`'s group to the widgets, in that order.
    void ColoursAndFont(std::string_view prefix, std::initializer_list<QWidget*> widgets) {
        const std::string p(prefix);
        Integer(p + "BackColor", [&](std::int32_t v) {
            for (QWidget* w : widgets)
                SetColour(*w, QPalette::Base, static_cast<std::uint32_t>(v));
        });
        Integer(p + "FontColor", [&](std::int32_t v) {
            for (QWidget* w : widgets)
                SetColour(*w, QPalette::Text, static_cast<std::uint32_t>(v));
        });
        Integer(p + "FontSize", [&](std::int32_t v) {
            if (v < 1 || v > kLargestFontSize) return;
            for (QWidget* w : widgets) {
                QFont font = w->font();
                font.setPointSize(v);
                w->setFont(font);
            }
        });
        Text(p + "FontName", [&](const QString& name) {
            for (QWidget* w : widgets) {
                QFont font = w->font();
                font.setFamily(name);
                w->setFont(font);
            }
        });
    }
    void Style(std::string_view name, std::initializer_list<QWidget*> widgets) {
        Text(name, [&](const QString& text) {
            for (QWidget* w : widgets) {
                QFont font = w->font();
                uishared::look::ApplyFontStyle(font, uishared::look::FontStyleFromText(text));
                w->setFont(font);
            }
        });
    }

private:
    common::DirectKey key_;
    bool failed_ = false;
};

}  // namespace

void LoadLogWindowStyle(const common::SettingsStore& store, QWidget& pane, QWidget& mainList,
                        QWidget& subList) {
    GroupReader paneGroup(store.OpenKey("logWin"));
    paneGroup.ColoursAndFont("log", {&pane});
    paneGroup.Style("logFontStyle", {&pane});

    GroupReader lists(store.OpenKey("logWin"));
    lists.ColoursAndFont("lst", {&mainList});
    lists.ColoursAndFont("lst", {&subList});
    lists.Style("lstFontStyle", {&mainList, &subList});
}

}  // namespace hx::mainwin
