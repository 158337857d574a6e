#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/pattern/Pattern.h"

namespace hx::tools {

// The wizard's work on a copy of the shown pattern's sources, destination and login: nothing
// reaches the main window before Finish.
class BackupWizard {
public:
    enum class Added { Nothing, Duplicate, Added };

    BackupWizard(std::vector<common::SourceItemRow> sources,
                 const std::vector<common::DestinationRow>& destinations);

    // A checked source with fresh settings; a path the list has (in any case) is refused.
    Added AddSource(const QString& path);
    void RemoveSource(int row);
    void SetChecked(int row, bool checked);
    // A destination chosen here is taken as given and has no login.
    void ChooseDestination(const QString& folder);

    // Moves to the next step, or gives the message that keeps it where it is.
    std::optional<QString> Next();
    void Back();
    int Step() const { return step_; }

    const std::vector<common::SourceItemRow>& Sources() const { return sources_; }
    const QString& Destination() const { return destination_; }
    // The destination list as finishing writes it: one row, with the wizard's login.
    std::vector<common::DestinationRow> FinishedDestinations() const;

private:
    std::vector<common::SourceItemRow> sources_;
    QString destination_;
    common::DestinationRow logon_;  // the login fields only
    int step_ = 0;
};

// A folder chosen as a source: with its closing "/", the root left as it is.
QString SourceFolderText(const QString& folder);

}  // namespace hx::tools
