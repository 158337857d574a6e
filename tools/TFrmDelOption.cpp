/*
 * Edits the deletion tool's options. The constructor loads DeletionOptions from the store into
 * three check boxes and the log-name edit, and UpdateControls enables them according to the trash
 * box. OK builds a fresh DeletionOptions from all four controls, writes it and accepts; Cancel
 * rejects without writing.
 */
#include "tools/TFrmDelOption.h"

#include "tools/deltool/UnneededDeletion.h"
#include "ui_TFrmDelOption.h"
#include "uishared/ToolHost.h"

namespace hx::tools {

TFrmDelOption::TFrmDelOption(uishared::ToolHost& host, QWidget* parent)
    : QDialog(parent), host_(host), ui_(std::make_unique<Ui::TFrmDelOption>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const DeletionOptions options = ReadDeletionOptions(host_.Store());
    ui_->CheckBox1->setChecked(options.BlRecycle);
    ui_->CheckBox2->setChecked(options.BlRecycleLog);
    ui_->CheckBox3->setChecked(options.BlRecycleDlg);
    ui_->EdtDelLog->setText(QString::fromStdString(options.RecycleLogName));
    UpdateControls();
    // Connected to clicked rather than toggled, so the setChecked calls above trigger nothing;
    // that is why UpdateControls is called once by hand first.
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TFrmDelOption::UpdateControls);
    connect(ui_->CheckBox2, &QCheckBox::clicked, this,
            [this] { ui_->EdtDelLog->setEnabled(ui_->CheckBox2->isChecked()); });
    connect(ui_->BtOk, &QPushButton::clicked, this, &TFrmDelOption::BtOkClick);
    connect(ui_->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmDelOption::~TFrmDelOption() = default;

void TFrmDelOption::UpdateControls() {
    const bool recycle = ui_->CheckBox1->isChecked();
    // With the trash on, the log box and log name are disabled and the trash question is enabled;
    // with it off, the reverse holds.
    ui_->EdtDelLog->setEnabled(!recycle);
    ui_->CheckBox2->setEnabled(!recycle);
    ui_->CheckBox3->setEnabled(recycle);
}

void TFrmDelOption::BtOkClick() {
    DeletionOptions options;
    options.BlRecycle = ui_->CheckBox1->isChecked();
    options.BlRecycleLog = ui_->CheckBox2->isChecked();
    options.BlRecycleDlg = ui_->CheckBox3->isChecked();
    options.RecycleLogName = ui_->EdtDelLog->text().toStdString();
    // The store reports a value it could not write itself.
    (void)WriteDeletionOptions(host_.Store(), options);
    accept();
}

}  // namespace hx::tools
