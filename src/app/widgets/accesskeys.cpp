/*
 * Finds and repairs conflicts among the Alt+letter keys of a window. CheckAccessKeys feeds visible
 * captions through a KeyTable and returns the clashing and missing keys without changing anything.
 * AssignAccessKeys rewrites captions so that keys are distinct where letters allow, but handles
 * only menu bar entries, push buttons, check boxes, radio buttons and labels with a buddy. Both
 * read a key with AccessKeyOf, which returns it in upper case, so keys passed in as taken must be
 * upper case too.
 */
#include "accesskeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>

namespace vorlanta {

namespace {

// Gives the caption as the user reads it. Doubled ampersands are parked as \x01 while single ones
// are removed: "Save && E&xit" becomes "Save & Exit".
QString plain(QString caption)
{
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.trimmed();
}

// The keys of one scope with the caption that owns each. The first owner stays, so three captions
// on S give two clashes, both naming the first. The report is held by reference and must outlive
// the table.
class KeyTable
{
public:
    KeyTable(AccessKeyReport &report, const QString &scope) : mReport(report), mScope(scope) {}

    void take(QChar key, const QString &owner) { mOwners.insert(key, owner); }

    void add(const QString &caption, bool needsKey)
    {
        const QString name = plain(caption);
        if (name.isEmpty()) return;
        const QChar key = AccessKeyOf(caption);
        if (key.isNull()) {
            // A caption without a letter ("<<", ">") cannot carry a key; Tab reaches it.
            const bool hasLetter =
                std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
            if (needsKey && hasLetter) mReport.missing << mScope + name;
            return;
        }
        if (const auto it = mOwners.constFind(key); it != mOwners.constEnd())
            mReport.clashes << QStringLiteral("%1%2: %3 / %4").arg(mScope, key, *it, name);
        else
            mOwners.insert(key, name);
    }

private:
    AccessKeyReport &mReport;
    QString mScope;
    QHash<QChar, QString> mOwners;
};

void checkMenu(const QMenu *menu, AccessKeyReport &report, const QString &path)
{
    // Each menu gets its own table, since its letters compete only while it is open; S may occur
    // in two menus. Entries are added as not needing a key, so only clashes are reported.
    KeyTable keys(report, path + QStringLiteral(" > "));
    for (const QAction *a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        keys.add(a->text(), false);
        if (a->menu()) checkMenu(a->menu(), report, path + QStringLiteral(" > ") + plain(a->text()));
    }
}

// An Alt+letter shortcut of an action is an access key as well (tool bar buttons show none).
QChar altKeyOf(const QAction *a)
{
    // The first match wins. Sequences of several strokes and combinations with a further modifier,
    // such as Alt+Shift+P, do not count. Qt's codes for A to Z and 0 to 9 equal the characters, so
    // the result is upper case like that of AccessKeyOf.
    for (const QKeySequence &k : a->shortcuts()) {
        if (k.count() != 1) continue;
        const QKeyCombination c = k[0];
        if (c.keyboardModifiers() != Qt::AltModifier) continue;
        const int key = int(c.key());
        if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
            return QChar(key);
    }
    return {};
}

// A caption's text with `&` before the first free letter, or the caption unchanged.
QString withFreeKey(const QString &caption, const QSet<QChar> &used)
{
    const QString name = plain(caption);
    // Word beginnings are tried first, then the remaining letters from left to right. With S
    // taken, "Save voucher" becomes "Save &voucher"; with V taken as well, "S&ave voucher".
    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i).isLetterOrNumber() && (i == 0 || !name.at(i - 1).isLetterOrNumber()))
            candidates << i;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i).isLetterOrNumber() && !candidates.contains(i)) candidates << i;
    }
    for (qsizetype i : candidates) {
        const QChar c = name.at(i);
        // Only ASCII letters and digits are given out, so a caption wholly in another script comes
        // back unchanged.
        if (c.unicode() > 0x7F || used.contains(c.toUpper())) continue;
        // The name is already stripped, so its real ampersands are doubled again around the new
        // mark. "Profit & Loss" with P taken becomes "Profit && &Loss".
        QString escaped = name.left(i);
        escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
        QString rest = name.mid(i);
        rest.replace(QLatin1Char('&'), QLatin1String("&&"));
        return escaped + QLatin1Char('&') + rest;
    }
    return caption;
}

} // namespace

QChar AccessKeyOf(const QString &caption)
{
    // A doubled ampersand is skipped as a pair, so "Save && E&xit" yields X. A lone ampersand at
    // the very end marks nothing, and a caption without a mark gives a null QChar.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

AccessKeyReport CheckAccessKeys(const QWidget *window, const QSet<QChar> &taken,
                                const QString &takenBy)
{
    AccessKeyReport report;
    KeyTable keys(report, {});
    // Keys held outside the window go in first, so a clash names takenBy as the owner.
    for (QChar c : taken)
        keys.take(c, takenBy);
    // isVisibleTo asks whether a widget would show once the window does, so the check also works
    // before the window is on screen.
    const auto shown = [window](const QWidget *w) { return w->isVisibleTo(window); };

    for (const QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (!shown(bar)) continue;
        for (const QAction *a : bar->actions()) {
            if (!a->isVisible()) continue;
            keys.add(a->text(), true);
            if (a->menu()) checkMenu(a->menu(), report, plain(a->text()));
        }
    }
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // Tool buttons of scroll bars, tab bars and the like carry no caption.
        if (!shown(b) || qobject_cast<const QTabBar *>(b->parentWidget())) continue;
        // A push button is a command; check boxes and radio buttons are choices that Tab
        // reaches, so only their keys must not clash.
        keys.add(b->text(), qobject_cast<const QPushButton *>(b) != nullptr);
    }
    for (const QLabel *l : window->findChildren<QLabel *>()) {
        if (shown(l) && l->buddy() && l->textFormat() != Qt::RichText) keys.add(l->text(), false);
    }
    for (const QGroupBox *g : window->findChildren<QGroupBox *>()) {
        if (shown(g)) keys.add(g->title(), false);
    }
    QList<const QAction *> actions(window->actions().cbegin(), window->actions().cend());
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!shown(w) || qobject_cast<const QMenu *>(w)) continue;
        for (const QAction *a : w->actions())
            actions << a;
    }
    // One action can sit on several widgets; counting it once keeps it from clashing with itself.
    QSet<const QAction *> counted;
    for (const QAction *a : actions) {
        const QChar key = altKeyOf(a);
        if (key.isNull() || counted.contains(a)) continue;
        counted << a;
        // The shortcut is dressed up as a caption so that add can read it: Print on Alt+P becomes
        // "&P Print".
        keys.add(QStringLiteral("&") + key + QLatin1Char(' ') + plain(a->text()), false);
    }
    for (const QTabBar *t : window->findChildren<QTabBar *>()) {
        if (!shown(t)) continue;
        for (int i = 0; i < t->count(); ++i)
            keys.add(t->tabText(i), true);
    }
    return report;
}

void AssignAccessKeys(QWidget *window, const QSet<QChar> &taken)
{
    // Actions, buttons and labels share no common text interface, so each is wrapped in a getter
    // and a setter.
    struct Entry
    {
        std::function<QString()> text;
        std::function<void(const QString &)> setText;
        bool needsKey;
    };
    QList<Entry> entries;
    const auto shown = [window](const QWidget *w) { return w->isVisibleTo(window); };
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (!shown(bar)) continue;
        for (QAction *a : bar->actions()) {
            if (a->isVisible())
                entries.append({[a] { return a->text(); }, [a](const QString &t) { a->setText(t); },
                                true});
        }
    }
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!shown(b) || qobject_cast<QTabBar *>(b->parentWidget())) continue;
        // Tool buttons show their action's text without a key; their keys are shortcuts.
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QCheckBox *>(b) &&
            !qobject_cast<QRadioButton *>(b))
            continue;
        entries.append({[b] { return b->text(); }, [b](const QString &t) { b->setText(t); },
                        qobject_cast<QPushButton *>(b) != nullptr});
    }
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (shown(l) && l->buddy() && l->textFormat() != Qt::RichText)
            entries.append({[l] { return l->text(); }, [l](const QString &t) { l->setText(t); },
                            false});
    }
    QSet<QChar> used = taken;
    for (QAction *a : window->actions()) {
        if (const QChar k = altKeyOf(a); !k.isNull()) used << k;
    }
    // These pointers lead into entries, which must not grow from here on.
    QList<Entry *> toAssign;
    for (Entry &e : entries) {
        const QString text = e.text();
        if (plain(text).isEmpty()) continue;
        const QChar key = AccessKeyOf(text);
        // Existing keys are settled before new ones are handed out. With "Save" and "&Send", Send
        // keeps S and Save becomes "S&ave"; a single pass would have given S to Save first.
        if (!key.isNull() && !used.contains(key)) {
            used << key;
        } else if (!key.isNull() || e.needsKey) {
            toAssign << &e;
        }
    }
    for (Entry *e : toAssign) {
        const QString next = withFreeKey(e->text(), used);
        // An unchanged text means no letter was free, since a new mark would always differ from
        // the old caption.
        if (next == e->text()) {
            // No letter left: no key at all rather than one that reaches something else.
            if (!AccessKeyOf(next).isNull()) {
                QString bare = plain(next);
                // plain has undoubled the literal ampersands, so they are doubled again to stay
                // visible and not turn into a mark.
                e->setText(bare.replace(QLatin1Char('&'), QLatin1String("&&")));
            }
            continue;
        }
        e->setText(next);
        // The new key counts as used at once, so the next entry cannot receive it as well.
        used << AccessKeyOf(next);
    }
}

} // namespace vorlanta
