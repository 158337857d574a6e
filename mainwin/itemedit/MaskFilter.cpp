#include "mainwin/itemedit/MaskFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace hx::mainwin {

QString MaskToFileFilter(const QString& mask) {
    const QStringList parts = mask.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (trimmed.isEmpty()) continue;
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        // Qt reads the last bracket of an entry as its patterns: one without them, or with a
        // bracket of its own inside, would not filter as the user meant.
        if (description.isEmpty() || patterns.isEmpty() ||
            patterns.join(' ').contains(QRegularExpression(QStringLiteral("[()]")))) {
            continue;
        }
        filters << description + QStringLiteral(" (") + patterns.join(' ') + ')';
    }
    if (filters.isEmpty()) return QStringLiteral("すべてのファイル (*)");
    return filters.join(QStringLiteral(";;"));
}

}  // namespace hx::mainwin
