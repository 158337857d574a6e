#pragma once

#include <QIcon>
#include <functional>

namespace hx::mainwin {

// An icon whose pictures are made by `make` only when first drawn or asked about: a window
// built for a run from the command line, never shown, then reads no image file at its start.
QIcon DeferredIcon(std::function<QIcon()> make);

}  // namespace hx::mainwin
