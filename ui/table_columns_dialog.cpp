#include "ui/table_columns_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "presentation/table_import.h"
#include "ui/table_columns_controls.h"
#include "ui/window_layout.h"

namespace {

using enum TableColumnsControl;

template <class W>
W* Made(W* widget, TableColumnsControl role) {
    const TableColumnsControlName& control = Control(role);
    widget->setObjectName(control.objectName);
    SetAccessibleTexts(widget, control.accessibleName, control.accessibleDescription);
    return widget;
}

QLabel* Label(QWidget* parent, TableColumnsControl role, QWidget* buddy) {
    auto* label = Made(new QLabel(Control(role).caption, parent), role);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TableColumnsDialog::TableColumnsDialog(TableImportLogic& table, QWidget* parent)
    : QDialog(parent), table_(table) {
    setObjectName("dlgTableColumns");
    setWindowTitle("Columns of a table");
    setAccessibleName("Columns of a table");
    where_ = Made(new QLabel(this), Where);
    where_->setWordWrap(true);
    sheetBox_ = Made(new QComboBox(this), Sheet);
    sheetBox_->setToolTip("The sheet of the workbook that holds the table");
    sheetLabel_ = Label(this, SheetLabel, sheetBox_);
    preview_ = Made(new QTableWidget(this), Preview);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setTabKeyNavigation(false);
    preview_->setWordWrap(false);
    preview_->verticalHeader()->setDefaultSectionSize(22);
    preview_->setMinimumHeight(220);

    auto* roles = new QGridLayout;
    for (std::size_t i = 0; i < kTableRoles.size(); ++i) {
        const TableRole role = kTableRoles[i];
        auto* box = Made(new QComboBox(this), BoxOfRole(role));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(18);
        roleBoxes_[i] = box;
        const int row = static_cast<int>(i) % 4;
        const int column = static_cast<int>(i) / 4 * 2;
        roles->addWidget(
            Label(this, static_cast<TableColumnsControl>(static_cast<int>(BoxOfRole(role)) - 1), box),
            row, column);
        roles->addWidget(box, row, column + 1);
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, role](int choice) { ChooseColumn(role, choice); });
    }
    roles->setColumnStretch(1, 1);
    roles->setColumnStretch(3, 1);

    replicatesBox_ = Made(new QComboBox(this), Replicates);
    for (const std::string& choice : ReplicateChoices()) replicatesBox_->addItem(Q(choice));
    replicatesBox_->setToolTip(
        "Rows of one dose: each a row of the fit (its heterogeneity chi-square then "
        "carries the scatter between batches), or summed into one");
    connect(replicatesBox_, &QComboBox::currentIndexChanged, this, [this](int choice) {
        if (!filling_)
            table_.SetReplicates(choice == 1 ? ReplicateRule::Pooled : ReplicateRule::Separate);
    });
    auto* replicates = new QHBoxLayout;
    replicates->addWidget(Label(this, ReplicatesLabel, replicatesBox_));
    replicates->addWidget(replicatesBox_);
    replicates->addStretch(1);

    problem_ = Made(new QLabel(this), Problem);
    problem_->setWordWrap(true);
    readButton_ = Made(new QPushButton(Control(Read).caption, this), Read);
    readButton_->setDefault(true);
    auto* cancel = Made(new QPushButton(Control(Cancel).caption, this), Cancel);
    connect(readButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sheetBox_, &QComboBox::currentIndexChanged, this, &TableColumnsDialog::ChooseSheet);

    auto* sheet = new QHBoxLayout;
    sheet->addWidget(sheetLabel_);
    sheet->addWidget(sheetBox_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(problem_, 1);
    buttons->addWidget(readButton_);
    buttons->addWidget(cancel);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(where_);
    whole->addLayout(sheet);
    whole->addWidget(preview_, 1);
    whole->addLayout(roles);
    whole->addLayout(replicates);
    whole->addLayout(buttons);

    setTabOrder(sheetBox_, preview_);
    QWidget* previous = preview_;
    for (QComboBox* box : roleBoxes_) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, replicatesBox_);
    setTabOrder(replicatesBox_, readButton_);
    setTabOrder(readButton_, cancel);
    resize(900, 600);
    ShowTable();
}

void TableColumnsDialog::ChooseSheet(int index) {
    if (filling_) return;
    const std::string problem = table_.ChooseSheet(index);
    if (!problem.empty()) {
        problem_->setText(Q(problem));
        problem_->setAccessibleName(Q(problem));
        readButton_->setEnabled(false);
        return;
    }
    ShowTable();
}

void TableColumnsDialog::ChooseColumn(TableRole role, int choice) {
    if (filling_) return;
    table_.SetColumn(role, choice - 1);
    ShowMapping();
}

void TableColumnsDialog::ShowTable() {
    filling_ = true;
    sheetBox_->clear();
    for (const std::string& sheet : table_.Sheets()) sheetBox_->addItem(Q(sheet));
    sheetBox_->setCurrentIndex(table_.SheetIndex());
    sheetBox_->setVisible(table_.Sheets().size() > 1);
    sheetLabel_->setVisible(table_.Sheets().size() > 1);
    where_->setText(Q(table_.Where()));
    where_->setAccessibleName(Q(table_.Where()));

    const std::vector<std::string> headings = table_.ColumnHeadings();
    const std::vector<std::vector<std::string>> rows = table_.Preview();
    preview_->clear();
    preview_->setColumnCount(static_cast<int>(headings.size()));
    preview_->setRowCount(static_cast<int>(rows.size()));
    QStringList headers;
    for (const std::string& heading : headings) headers << Q(heading);
    preview_->setHorizontalHeaderLabels(headers);
    QStringList rowNames;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rowNames << Q(rows[r][0]);
        for (std::size_t c = 1; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(Q(rows[r][c]));
            preview_->setItem(static_cast<int>(r), static_cast<int>(c) - 1, item);
        }
    }
    preview_->setVerticalHeaderLabels(rowNames);
    preview_->resizeColumnsToContents();

    QStringList choices;
    for (const std::string& choice : table_.ColumnChoices()) choices << Q(choice);
    for (QComboBox* box : roleBoxes_) {
        box->clear();
        box->addItems(choices);
    }
    replicatesBox_->setCurrentIndex(table_.Replicates() == ReplicateRule::Pooled ? 1 : 0);
    filling_ = false;
    ShowMapping();
}

void TableColumnsDialog::ShowMapping() {
    filling_ = true;
    for (std::size_t i = 0; i < kTableRoles.size(); ++i) {
        roleBoxes_[i]->setCurrentIndex(table_.ColumnOf(kTableRoles[i]) + 1);
    }
    filling_ = false;
    const std::string problem = table_.Problem();
    const QString text = problem.empty()
                             ? (table_.Remembered() ? QString("The columns as they were taken the "
                                                              "last time for this header.")
                                                    : QString("The columns as proposed from the "
                                                              "header's names."))
                             : Q(problem);
    problem_->setText(text);
    problem_->setAccessibleName(text);
    problem_->setStyleSheet(problem.empty() ? QString() : QString("color: #a00000;"));
    readButton_->setEnabled(problem.empty());
}
