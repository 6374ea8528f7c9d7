#pragma once

#include "prompter.h"

#include <QDialog>

class QCheckBox;
class QTreeWidget;

namespace vorlanta {

class NepaliLineEdit;

// "Find": walks a tree in display order and selects, one after the other, the nodes whose
// name equals the text (whole word) or begins with it, capitalisation aside.
class FindNodeDialog : public QDialog
{
    Q_OBJECT
public:
    // `storedRole` holds each node's name in its stored form.
    FindNodeDialog(QTreeWidget *tree, int storedRole, QWidget *parent = nullptr);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    // Text in its stored form.
    void setText(const QString &stored);
    void setWholeWord(bool on);
    // Runs the search with what the boxes hold.
    void find();

protected:
    void changeEvent(QEvent *event) override;

private:
    QTreeWidget *mTree;
    int mStoredRole;
    Prompter mPrompter;
    NepaliLineEdit *mText = nullptr;
    QCheckBox *mWholeWord = nullptr;
};

} // namespace vorlanta
