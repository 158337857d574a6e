/*
 * Puts a Japanese label before the kilobyte text of a byte count. The full-width spaces pad both
 * labels to six characters, so the two values line up.
 */
#include "uishared/dialogs/MemoryLines.h"

#include "engine/listtext/ReportTexts.h"

namespace hx::uishared {

QString PhysicalMemoryLine(std::uint64_t totalBytes) {
    return QStringLiteral("物理メモリ　") +
           QString::fromStdString(engine::KilobyteText(totalBytes));
}

QString AvailableMemoryLine(std::uint64_t availableBytes) {
    return QStringLiteral("利用可能　　") +
           QString::fromStdString(engine::KilobyteText(availableBytes));
}

}  // namespace hx::uishared
