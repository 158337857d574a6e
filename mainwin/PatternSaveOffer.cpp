/*
 * Builds the window caption and display name from a pattern path, and offers to save a changed
 * pattern. An unchanged pattern returns at once. The Patsavechk setting or a session end skips the
 * question. Otherwise a Yes/No box decides whether `write` runs.
 */
#include "mainwin/PatternSaveOffer.h"

#include <QApplication>
#include <QFileInfo>

#include "common/pattern/PatternChangeTracker.h"
#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin {

QString PatternDisplayName(const QString& patternPath) {
    QString name = QFileInfo(patternPath).fileName();
    // Drops the last four characters, taken as the extension: "/p/Work.hxp" gives "Work", and a
    // name of four characters or fewer becomes empty.
    name.chop(4);
    return name;
}

QString PatternTitle(const QString& patternPath) {
    return QString::fromUtf8(kBareTitle) + QStringLiteral(" - バックアップパターン(") +
           PatternDisplayName(patternPath) + ')';
}

SaveOfferResult ConfirmSaveModifiedPattern(const SaveOffer& offer) {
    if (!offer.changes.Modified()) return SaveOfferResult::Unchanged;
    if (!offer.withoutAsking && !offer.store.ReadBool(common::behaviour::kPatsavechk, false)) {
        QApplication::beep();
        uishared::BoxRequest request;
        request.owner = &offer.owner;
        request.text = offer.displayName + QStringLiteral("は更新されています。保存しますか？");
        request.icon = uishared::BoxIcon::Question;
        request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No};
        request.defaultButton = uishared::BoxButton::Yes;
        request.position = uishared::QuestionPosition(offer.owner);
        if (offer.dialogs.ShowBox(request) != uishared::BoxButton::Yes)
            return SaveOfferResult::Declined;
    }
    // Reached after a Yes, with Patsavechk set, or when nobody may be asked; the result lets the
    // caller tell a failed write from a declined one.
    return offer.write() ? SaveOfferResult::Saved : SaveOfferResult::SaveFailed;
}

}  // namespace hx::mainwin
