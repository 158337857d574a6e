/*
 * Applies stored colours and fonts from the logWin direct key to the result pane and the two
 * lists. Each GroupReader reads values in a fixed order and stops at the first value that fails to
 * read, leaving later widgets' looks unchanged. The pane and the lists use separate readers, so a
 * failure in the pane's group does not stop the lists' group. In the lists' group, a failure
 * during the source list's pass also skips the destination list's pass and the shared style.
 */
#include "mainwin/view/LogWindowStyle.h"

#include <QApplication>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "common/settings/PaneStyleSettings.h"
#include "common/settings/SettingsStore.h"
#include "uishared/look/FontStyleText.h"
#include "uishared/look/StoredColour.h"

namespace hx::mainwin {

namespace {

// Sizes above this many points are ignored.
constexpr int kLargestFontSize = 500;

// The application palette for this widget supplies any system colour, so the widget's earlier
// colours play no part; only the given role changes.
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

    // After a failure, apply is never called again for this reader.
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

    // The colour, size and name of the group to the widgets, in that order.
    void ColoursAndFont(const common::panestyle::StyleGroup& group,
                        std::initializer_list<QWidget*> widgets) {
        // The stored integer's bit pattern is kept by the unsigned cast, so negative values pass
        // through unchanged in bits.
        Integer(group.backColor.name, [&](std::int32_t v) {
            for (QWidget* w : widgets)
                SetColour(*w, QPalette::Base, static_cast<std::uint32_t>(v));
        });
        Integer(group.fontColor.name, [&](std::int32_t v) {
            for (QWidget* w : widgets)
                SetColour(*w, QPalette::Text, static_cast<std::uint32_t>(v));
        });
        Integer(group.fontSize.name, [&](std::int32_t v) {
            // An out-of-range size is skipped without failing, so the font name is still read.
            if (v < 1 || v > kLargestFontSize) return;
            for (QWidget* w : widgets) {
                QFont font = w->font();
                font.setPointSize(v);
                w->setFont(font);
            }
        });
        Text(group.fontName.name, [&](const QString& name) {
            for (QWidget* w : widgets) {
                QFont font = w->font();
                font.setFamily(name);
                w->setFont(font);
            }
        });
    }
    // Only the style flags change; the family and size already set stay.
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
    // Once set, failed_ stays set for the reader's lifetime.
    bool failed_ = false;
};

}  // namespace

void LoadLogWindowStyle(const common::SettingsStore& store, QWidget& pane, QWidget& mainList,
                        QWidget& subList) {
    using common::panestyle::kLists;
    using common::panestyle::kPane;
    // Each group opens its own key, so each has its own failure state.
    GroupReader paneGroup(store.OpenKey(common::kLogWinKey));
    paneGroup.ColoursAndFont(kPane, {&pane});
    paneGroup.Style(kPane.fontStyle.name, {&pane});

    GroupReader lists(store.OpenKey(common::kLogWinKey));
    lists.ColoursAndFont(kLists, {&mainList});
    // The same group values are read a second time, for the destination list.
    lists.ColoursAndFont(kLists, {&subList});
    lists.Style(kLists.fontStyle.name, {&mainList, &subList});
}

}  // namespace hx::mainwin
