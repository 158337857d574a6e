#pragma once

#include <QMessageBox>
#include <utility>
#include <vector>

#include "uishared/dialogs/DialogService.h"

namespace hx::uishared {

// The standard box that a request shows: its title (the application's title when the request
// names none), its text as plain text, its icon, and its buttons in the request's order with
// the standard texts of the user-interface language. The desktop's own button order would
// put Yes to all before No and Abort; the questions keep theirs.
class RequestBox {
public:
    explicit RequestBox(const BoxRequest& request);
    RequestBox(const RequestBox&) = delete;
    RequestBox& operator=(const RequestBox&) = delete;

    QMessageBox& box() { return box_; }
    // The buttons from left to right, with their texts as shown.
    QList<QAbstractButton*> Buttons() const;
    // After the box closed: the button chosen. Closed without a button, a box with one button
    // counts it as chosen, else its escape button, else its last.
    BoxButton Answer() const;

private:
    QMessageBox box_;
    std::vector<std::pair<QAbstractButton*, BoxButton>> made_;
};

}  // namespace hx::uishared
