#include "nepalilineedit.h"

#include "widgets/appearance.h"
#include "widgets/messages.h"

#include "session/appsettings.h"
#include "text/legacytext.h"
#include "text/showntext.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <memory>

namespace vorlanta {

namespace {
bool isDevanagari(QChar c)
{
    return c.unicode() >= 0x0900 && c.unicode() <= 0x097F;
}
} // namespace

NepaliLineEdit::NepaliLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setFont(nepaliFont(font()));
    mLegacyKeys = sLegacyDefault;
    // Whatever changes the text by another road (input method, paste, cut, undo) re-derives the
    // stored form from what is shown.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &shown) {
        if (mSyncing) return;
        const QString previous = mStored;
        mStored = shown == mShownStored ? mAnchorStored : UnicodeToLegacy(shown);
        if (mMaxStored > 0 && mStored.size() > mMaxStored) {
            mStored = previous;
            showStored(static_cast<int>(mStored.size()));
        }
    });
}

void NepaliLineEdit::setStoredText(const QString &stored)
{
    mStored = stored;
    mAnchorStored = stored;
    mSyncing = true;
    // An empty marker shows as an empty box and is handed back unchanged while untouched.
    mShownStored = ShownText(stored);
    setText(mShownStored);
    mSyncing = false;
}

QString NepaliLineEdit::storedText() const
{
    return mStored;
}

void NepaliLineEdit::setLegacyKeyboard(bool on)
{
    if (mLegacyKeys == on) return;
    mLegacyKeys = on;
    emit legacyKeyboardToggled(on);
}

void NepaliLineEdit::setLegacyKeyboardEverywhere(bool on)
{
    sLegacyDefault = on;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<NepaliLineEdit *>(w)) box->setLegacyKeyboard(on);
    }
}

QString NepaliLineEdit::typingModeText(bool legacy)
{
    return legacy ? QStringLiteral("Typing: old keyboard") : QStringLiteral("Typing: देवनागरी");
}

void NepaliLineEdit::bindKeyboardSetting(const QList<NepaliLineEdit *> &boxes,
                                         AppSettings &settings)
{
    const bool on = settings.legacyKeyboard();
    // The typing mode still changes for this run when it cannot be remembered; the reason is
    // shown once, not for every box that follows the change.
    auto reported = std::make_shared<bool>(false);
    for (NepaliLineEdit *box : boxes) {
        box->setLegacyKeyboard(on);
        connect(box, &NepaliLineEdit::legacyKeyboardToggled, box,
                [box, boxes, reported, &settings](bool now) {
            if (const Outcome o = settings.setLegacyKeyboard(now); !o && !*reported) {
                *reported = true;
                showOutcome(box, o);
            }
            for (NepaliLineEdit *other : boxes)
                other->setLegacyKeyboard(now);
        });
    }
}

int NepaliLineEdit::legacyIndexFor(int shownPosition) const
{
    // The old encoding stores glyphs in visual order, so a shown position has no fixed partner;
    // take the longest stored prefix whose rendering still ends at or before it.
    int best = 0;
    for (int k = 1; k <= mStored.size(); ++k) {
        if (LegacyToUnicode(mStored.left(k)).size() <= shownPosition) best = k;
    }
    return best;
}

void NepaliLineEdit::showStored(int legacyCursor)
{
    mSyncing = true;
    mAnchorStored = mStored;
    mShownStored = LegacyToUnicode(mStored);
    setText(mShownStored);
    setCursorPosition(static_cast<int>(LegacyToUnicode(mStored.left(legacyCursor)).size()));
    mSyncing = false;
}

void NepaliLineEdit::replaceStored(int from, int to, const QString &insert)
{
    QString next = mStored;
    next.replace(from, to - from, insert);
    if (mMaxStored > 0 && next.size() > mMaxStored) return;
    mStored = next;
    showStored(from + static_cast<int>(insert.size()));
    emit textEdited(text());
}

void NepaliLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool printable = plain && !typed.isEmpty() && typed.at(0).isPrint();
    if (isReadOnly() ||
        !(printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!mLegacyKeys) {
        // Devanagari and ordinary keys go in as typed; only the filtered keys are turned into
        // the sign their stored code draws, so the box shows what will be stored.
        const QString filtered = ApplyKeyFilter(typed);
        if (printable && filtered != typed) {
            insert(LegacyToUnicode(filtered));
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (printable && std::any_of(typed.begin(), typed.end(), isDevanagari)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    int from = legacyIndexFor(cursorPosition());
    int to = from;
    if (hasSelectedText()) {
        from = legacyIndexFor(selectionStart());
        to = legacyIndexFor(selectionStart() + static_cast<int>(selectedText().size()));
        if (selectionStart() + selectedText().size() >= text().size())
            to = static_cast<int>(mStored.size());
    } else if (event->key() == Qt::Key_Backspace) {
        if (from == 0) return;
        --from;
    } else if (event->key() == Qt::Key_Delete) {
        if (to >= mStored.size()) return;
        ++to;
    }
    replaceStored(from, to, printable ? ApplyKeyFilter(typed) : QString());
}

void NepaliLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->addSeparator();
    QAction *legacy = menu->addAction(tr("Type with the old font's keyboard"));
    legacy->setCheckable(true);
    legacy->setChecked(mLegacyKeys);
    connect(legacy, &QAction::toggled, this, &NepaliLineEdit::setLegacyKeyboard);
    menu->exec(event->globalPos());
    delete menu;
}

} // namespace vorlanta
