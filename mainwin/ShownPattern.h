#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "common/pattern/Pattern.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// The shown pattern: the main window's model, bound to the widgets that show and edit it. A
// change of a list row or an option control, whoever makes it, reaches the model at once as the
// widget holds it (row by row for the lists), so the `Show` functions only fill the widgets;
// only `ShowOptions` takes the options over once, when it has filled every control. The status
// line has no change signal: it changes through `ShowStatusLine` only.
class ShownPattern : public QObject {
public:
    // Made right after the form, before anything else listens to its controls, so whoever
    // reacts to a control's change finds it in the model already.
    ShownPattern(Ui::TFrmMain& ui, QLabel& statusLine);

    const common::Pattern& Model() const { return model_; }

    // The widgets show `pattern`. The model is then what they hold: a value a control cannot
    // take is in it as the control keeps it, as it would be saved.
    void Show(const common::Pattern& pattern);
    void ShowSources(const std::vector<common::SourceItemRow>& rows);
    void ShowDestinations(const std::vector<common::DestinationRow>& rows);
    void ShowOptions(const common::PatternOptionValues& options);
    void ShowStatusLine(const std::string& text);

private:
    template <class Row>
    void Follow(QTreeWidget& list, std::vector<Row>& rows, Row (*read)(const QTreeWidgetItem&));
    void FollowOptions();
    void ReadOptions();

    Ui::TFrmMain& ui_;
    bool showingOptions_ = false;  // the controls are being filled: read them once, at the end
    QLabel& statusLine_;
    common::Pattern model_;
};

}  // namespace hx::mainwin
