/*
 * Searches a tree for nodes by name. find() folds the typed text and each node's stored name in
 * the same way, walks the tree from the top, opens the path to a match and asks whether to go on.
 * Declining leaves that match selected, and a later search starts from the top again.
 */
#include "findnodedialog.h"

#include "chart/chartrules.h"
#include "widgets/nepalilineedit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vorlanta {

// The tree is borrowed, so it must outlive the dialog's searches.
FindNodeDialog::FindNodeDialog(QTreeWidget *tree, int storedRole, QWidget *parent)
    : QDialog(parent), mTree(tree), mStoredRole(storedRole), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("Find"));
    setWindowTitle(QStringLiteral("Find"));
    mText = new NepaliLineEdit;
    mText->setObjectName(QStringLiteral("text"));
    mWholeWord = new QCheckBox(QStringLiteral("Find whole word only. "));
    mWholeWord->setObjectName(QStringLiteral("wholeWord"));
    auto *findButton = new QPushButton(QStringLiteral("Find"));
    findButton->setObjectName(QStringLiteral("find"));
    findButton->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(findButton, &QPushButton::clicked, this, &FindNodeDialog::find);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter item name to find.")));
    layout->addWidget(mText);
    layout->addWidget(mWholeWord);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(findButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    mText->setFocus();
}

void FindNodeDialog::setText(const QString &stored)
{
    mText->setStoredText(stored);
}

void FindNodeDialog::setWholeWord(bool on)
{
    mWholeWord->setChecked(on);
}

void FindNodeDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) mText->setFocus();
}

void FindNodeDialog::find()
{
    const QString wanted = ChartRules::foldName(mText->storedText().trimmed());
    // Text that folds to nothing skips the walk, since an empty prefix would match every node.
    if (!wanted.isEmpty()) {
        mTree->collapseAll();
        const bool whole = mWholeWord->isChecked();
        const QString question = whole ? QStringLiteral("Record found. Do you find next ? ")
                                       : QStringLiteral("Record Found. Do you find next ? ");
        for (QTreeWidgetItemIterator it(mTree); *it; ++it) {
            const QString name = ChartRules::foldName((*it)->data(0, mStoredRole).toString());
            // Without whole word, "cash" finds "Cash" and "Cash in hand" but not "Petty cash".
            const bool match = whole ? name == wanted : name.startsWith(wanted);
            if (!match) continue;
            // Everything was collapsed above, so the ancestors are opened one by one up to the
            // root.
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                p->setExpanded(true);
            (*it)->setExpanded(true);
            mTree->setCurrentItem(*it);
            mTree->scrollToItem(*it);
            // Declining returns here and so skips the completion message.
            if (!mPrompter.question(question, true)) return;
        }
    }
    mPrompter.inform(QStringLiteral("Record Search Completed."));
}

} // namespace vorlanta
