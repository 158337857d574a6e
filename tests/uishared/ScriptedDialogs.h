#pragma once

#include <QDialog>
#include <QFileInfo>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "uishared/dialogs/DialogService.h"

namespace hx::test {

// A dialog service that shows nothing: it records every box and answers from a script.
class ScriptedDialogs : public uishared::DialogService {
public:
    std::vector<uishared::BoxRequest> boxes;
    std::deque<uishared::BoxButton> answers;  // empty: the box's default button
    // Acts on a dialog of the program as a user would; empty: cancel.
    std::function<int(QDialog&)> onModal;
    // Answers of the file choosers, in order; none left: cancelled.
    std::deque<QStringList> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    std::vector<uishared::FileRequest> fileRequests;
    // Answers of the font and colour choosers, in order; none left: cancelled. The presets
    // they were opened with are kept.
    std::deque<uishared::FontChoice> fontAnswers;
    std::deque<QColor> colourAnswers;
    std::vector<uishared::FontChoice> fontPresets;
    std::vector<QColor> colourPresets;
    // Looks at the window behind a box while the box is up.
    std::function<void(const uishared::BoxRequest&)> onBox;

    uishared::BoxButton ShowBox(const uishared::BoxRequest& request) override {
        boxes.push_back(request);
        if (onBox) onBox(request);
        if (answers.empty()) return request.defaultButton;
        uishared::BoxButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QStringList ChooseOpenFiles(const uishared::FileRequest& request) override {
        fileRequests.push_back(request);
        if (openFileAnswers.empty()) return {};
        QStringList answer = openFileAnswers.front();
        openFileAnswers.pop_front();
        return answer;
    }
    QString ChooseSaveFile(const uishared::FileRequest& request) override {
        fileRequests.push_back(request);
        if (saveFileAnswers.empty()) return {};
        QString answer = saveFileAnswers.front();
        saveFileAnswers.pop_front();
        // As the real chooser does with a name typed without an extension.
        if (!request.defaultSuffix.isEmpty() && !answer.isEmpty() &&
            QFileInfo(answer).suffix().isEmpty()) {
            answer += '.' + request.defaultSuffix;
        }
        return answer;
    }
    int RunModal(QDialog& dialog) override { return onModal ? onModal(dialog) : QDialog::Rejected; }
    std::optional<uishared::FontChoice> ChooseFont(QWidget*,
                                                   const uishared::FontChoice& current) override {
        fontPresets.push_back(current);
        return Take(fontAnswers);
    }
    std::optional<QColor> ChooseColour(QWidget*, const QColor& current) override {
        colourPresets.push_back(current);
        return Take(colourAnswers);
    }

    template <class T>
    static std::optional<T> Take(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }

    QStringList texts() const {
        QStringList list;
        for (const auto& box : boxes)
            list << box.text;
        return list;
    }
};

}  // namespace hx::test
