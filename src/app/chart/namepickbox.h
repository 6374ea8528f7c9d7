#pragma once

#include "widgets/nepalilineedit.h"

#include <QList>
#include <QString>

class QCompleter;
class QStringListModel;

namespace vorlanta {

// A box for a chart name typed with a pick list: the list shows the names (Devanagari) that
// begin with what is typed, capitalisation aside; Enter takes the highlighted one and moves on,
// the arrow keys move in the list.
class NamePickBox : public NepaliLineEdit
{
    Q_OBJECT
public:
    explicit NamePickBox(QWidget *parent = nullptr);

    // Stored names offered, in order.
    void setChoices(const QStringList &storedNames);
    const QStringList &choices() const { return mChoices; }
    // The stored name the box holds: the offered name it shows, else what was typed.
    QString chosenName() const;
    // The offered name that begins with the text (capitalisation aside), else the first one;
    // empty when nothing is offered.
    QString bestMatch() const;

private:
    QStringList mChoices;
    QStringList mShown;
    QStringListModel *mModel = nullptr;
    QCompleter *mCompleter = nullptr;
};

} // namespace vorlanta
