/*
 * Handles the pattern page's fields. The size field is checked as it changes and again when it is
 * left, a folder field is filled from the browse dialog, and the volume label is read from the
 * first destination's volume. Edits go through fields_ and are marked through marks_.
 */
#include "mainwin/commands/PatternPageCommands.h"

#include "common/pattern/Pattern.h"
#include "mainwin/pattern/PatternPageRules.h"
#include "platform/ErrorText.h"
#include "platform/Volumes.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

// volumes starts at the system's volumes. Being public, it can be pointed elsewhere before
// ReadVolumeLabel runs.
PatternPageCommands::PatternPageCommands(const PatternContext& context, PatternPageFields& fields,
                                         PatternMarks& marks, WindowBoxes& boxes)
    : volumes(&platform::SystemVolumes()),
      context_(context),
      fields_(fields),
      marks_(marks),
      boxes_(boxes) {}

void PatternPageCommands::SizeMessage() {
    boxes_.WarnBeep();
    boxes_.Dialogs().Message(boxes_.Owner(), QString::fromUtf8(kSizeMessage));
}

// Every edit marks the options changed. Invalid text only draws the warning and stays in the
// field.
void PatternPageCommands::SizeChanged() {
    marks_.MarkOptionsModified();
    if (SizeTextInvalid(fields_.FieldText(PageField::Size))) SizeMessage();
}

void PatternPageCommands::SizeLeft() {
    // On leaving, invalid text is replaced by the fallback. That replacement is itself a change,
    // so it is marked.
    if (!SizeTextInvalid(fields_.FieldText(PageField::Size))) return;
    fields_.SetFieldText(PageField::Size, QString::fromUtf8(kSizeFallback));
    marks_.MarkOptionsModified();
    SizeMessage();
}

void PatternPageCommands::ChooseFolder(const QString& caption, PageField field) {
    // The field's current text is the dialog's start folder; cancelling leaves the field as it
    // was.
    if (std::optional<QString> folder = boxes_.BrowseFolder(caption, fields_.FieldText(field)))
        fields_.SetFieldText(field, *folder);
}

void PatternPageCommands::ReadVolumeLabel() {
    const std::vector<common::DestinationRow>& destinations = context_.shown.destinations;
    if (destinations.empty()) return;
    // Only the first destination counts. An empty list or an empty path leaves the field
    // unchanged, with no message.
    const std::string& path = destinations.front().path;
    // A network share has no label to read here.
    if (path.empty() || path.starts_with('\\') || path.starts_with("//")) return;
    Result<platform::VolumeFacts> facts = volumes->Describe(path);
    if (!facts) {
        boxes_.Dialogs().Message(boxes_.Owner(),
                                 QString::fromStdString(platform::ErrorText(facts.error())),
                                 uishared::BoxIcon::Error);
        return;
    }
    fields_.SetFieldText(PageField::VolumeLabel, QString::fromStdString(facts->label));
}

}  // namespace hx::mainwin::commands
