#pragma once

class QWidget;

// Which controls of the options dialog a check box or radio button enables. The controls are
// found by name below `form`; the label of a labelled edit ("<edit>Label") follows its edit.
namespace hx::tools::option {

// Every rule once, from the values the controls hold now: the state the dialog opens with.
void ApplyEnableRules(QWidget& form);

// Each trigger applies its own rule whenever it changes.
void ConnectEnableRules(QWidget& form);

}  // namespace hx::tools::option
