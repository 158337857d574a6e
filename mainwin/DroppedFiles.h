#pragma once

#include <QStringList>

class QMimeData;

namespace hx::mainwin {

// The local files and folders a drop carries, in the order the drop gives them; an existing
// folder gets a trailing "/". Links to anything other than a local file, and names that are
// not valid in the system's encoding (a string cannot hold them), are left out.
QStringList DroppedSourcePaths(const QMimeData& data);

// What adding dropped sources asks of the window.
class DroppedSourceSink {
public:
    virtual ~DroppedSourceSink() = default;
    // Adds a checked source row; a path already listed gives its message.
    virtual void AddSourceItem(const QString& path) = 0;
    // Lets the window redraw between two sources.
    virtual void ProcessPendingMessages() = 0;
};

// Adds every path as a source, in order; a duplicate does not stop the ones after it.
void AddDroppedSources(const QStringList& paths, DroppedSourceSink& sink);

}  // namespace hx::mainwin
