/*
 * Offers stored chart names in a completer by their shown text and turns the box's content back
 * into the stored name.
 */
#include "namepickbox.h"

#include "chart/chartrules.h"
#include "text/legacytext.h"
#include "text/showntext.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace vorlanta {

NamePickBox::NamePickBox(QWidget *parent) : NepaliLineEdit(parent)
{
    mModel = new QStringListModel(this);
    mCompleter = new QCompleter(mModel, this);
    mCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    mCompleter->setFilterMode(Qt::MatchStartsWith);
    mCompleter->setCompletionMode(QCompleter::PopupCompletion);
    mCompleter->popup()->setFont(font());
    setCompleter(mCompleter);
}

// mShown is built from the sorted mChoices, so the same index means the same name in both;
// chosenName and bestMatch depend on that.
void NamePickBox::setChoices(const QStringList &storedNames)
{
    mChoices = storedNames;
    SortByShownName(mChoices, [](const QString &s) { return s; });
    mShown.clear();
    for (const QString &s : std::as_const(mChoices))
        mShown << ShownText(s);
    mModel->setStringList(mShown);
}

// If two stored names look the same when shown, the first in sorted order is returned.
QString NamePickBox::chosenName() const
{
    const qsizetype i = mShown.indexOf(text());
    return i >= 0 ? mChoices.at(i) : storedText();
}

// Tries the exact shown text, then a folded prefix of the stored names, then a prefix of the shown
// ones, and falls back to the first choice.
QString NamePickBox::bestMatch() const
{
    if (mChoices.isEmpty()) return {};
    const QString shown = text();
    const qsizetype exact = mShown.indexOf(shown);
    if (exact >= 0) return mChoices.at(exact);
    const QString typed = ChartRules::foldName(storedText());
    for (const QString &c : mChoices) {
        if (ChartRules::foldName(c).startsWith(typed)) return c;
    }
    for (qsizetype i = 0; i < mShown.size(); ++i) {
        if (mShown.at(i).startsWith(shown, Qt::CaseInsensitive)) return mChoices.at(i);
    }
    return mChoices.first();
}

} // namespace vorlanta
