#pragma once

#include <QString>

namespace hx::uishared {

class DialogService;

// The box text of a single-instance lock that could not be taken safely, with its reason.
QString UnsafeInstanceLockText(int error);

// A single-instance lock that could not be taken safely means no run, since a second
// instance could then run beside this one: says so on standard error ("<program>: ...") and
// in a warning box. The program then ends with exit status 2.
void ReportUnsafeInstanceLock(DialogService& dialogs, const char* program, int error);

}  // namespace hx::uishared
