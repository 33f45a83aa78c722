#pragma once

#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "input/grid_data.h"
#include "tests/ui/program_fixture.h"
#include "ui/form1.h"

// The main window shown as at start-up, with scripted dialogs, and the
// user's ways of working it: keys into its boxes, clicks on its buttons.
class MainWindowDriver : public ProgramFixture {
protected:
    void SetUp() override {
        form = ShowActive<Form1>(WindowKey::MainWindow);
        ASSERT_NE(form, nullptr);
    }

    QLineEdit* Box(const QString& name) const {
        auto* box = form->findChild<QLineEdit*>(name);
        EXPECT_NE(box, nullptr) << name.toStdString();
        return box;
    }
    QPushButton* Button(const char* name) const {
        auto* button = form->findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    QLabel* Label(const char* name) const {
        auto* label = form->findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    QLineEdit* Grid(const char* column, int row) const {
        return Box(QString("%1(%2)").arg(column).arg(row));
    }
    std::string Text(const QString& name) const { return Box(name)->text().toStdString(); }

    // Replaces a box's text by keys, as a user does.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, text);
        }
    }
    void Enter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void EnterDoseCount(const QString& text) {
        Type(Box("txtN0"), text);
        Enter(Box("txtN0"));
    }

    // "6" and Enter, "Use these data" and Run on the example in the grid.
    void RunTheExample() {
        EnterDoseCount("6");
        Click(Button("Command12"));
        Click(Button("Command2"));
    }

    void TypeRows(const std::vector<GridRowTexts>& rows) {
        EnterDoseCount(QString::number(rows.size()));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            Type(Grid("txtDose", row), QString::fromStdString(rows[row].dose));
            Type(Grid("txtSampsize", row), QString::fromStdString(rows[row].sampleSize));
            Type(Grid("txtDeadno", row), QString::fromStdString(rows[row].deadCount));
        }
    }

    Form1* form = nullptr;
};
