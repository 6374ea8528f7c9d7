/*
 * Builds the panel of quick entries beside the day, branch, date and login texts, and turns clicks
 * and keys into commands. Entries either trigger a command or pop up a menu of the command table;
 * requests for the company window and the windows menu leave as signals for the owner to answer.
 * One event filter, installed on the panel and on its entries, catches the panel's own keys before
 * the frame's shortcuts do. Texts and enabled states are copies of the session and the command
 * table, so they change only when the refresh methods run.
 */
#include "commandpanel.h"

#include "session/commandtable.h"
#include "session/quickentry.h"
#include "widgets/appearance.h"

#include "session/frametexts.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlanta {

CommandPanel::CommandPanel(Session &session, CommandTable &commands, QWidget *parent)
    : QFrame(parent), mSession(session), mCommands(commands)
{
    setObjectName(QStringLiteral("CommandPanel"));
    // Without this a child widget does not paint the Window colour of its palette, and the white
    // texts would lose their blue ground.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x2E, 0x4A, 0x7A));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setMinimumWidth(230);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(2);

    auto *title = new QLabel(QStringLiteral("@ Accounting System @"), this);
    title->setObjectName(QStringLiteral("panelTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    title->setFont(titleFont);
    title->setMinimumHeight(40);
    title->setAutoFillBackground(true);
    QPalette tp = title->palette();
    tp.setColor(QPalette::Window, QColor(0x1F, 0x35, 0x5C));
    tp.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(tp);
    layout->addWidget(title);
    layout->addSpacing(6);

    // The order of these calls is the order on screen and the order in which takeFocus() searches.
    // The entries kept in locals are the ones refreshEntries() never enables or disables.
    QuickEntry *company = addEntry(QStringLiteral(" Company Info."), QStringLiteral("^C"), false);
    mLedgers = addEntry(QStringLiteral(" Ledgers/Accounts Info."), QStringLiteral("^L"), false);
    mVouchers = addEntry(QStringLiteral(" Voucher Entry "), QStringLiteral(" >>"), true);
    mOpening = addEntry(QStringLiteral(" Opening Balance"), QStringLiteral(" ^O"), false);
    QuickEntry *statements = addEntry(QStringLiteral(" Statements"), QStringLiteral(" >>"), true);
    mFinal = addEntry(QStringLiteral(" Final Reports"), QStringLiteral(" >>"), true);
    for (QuickEntry *e : std::as_const(mEntries))
        layout->addWidget(e);

    connect(company, &QuickEntry::activated, this, &CommandPanel::companyInfoRequested);
    connect(mLedgers, &QuickEntry::activated, this,
            [this] { mCommands.trigger(CommandId::AccountEditor); });
    connect(mOpening, &QuickEntry::activated, this,
            [this] { mCommands.trigger(CommandId::OpeningBalance); });
    connect(mVouchers, &QuickEntry::activated, this,
            [this] { popUp(QStringLiteral("Voucher Entry"), mVouchers); });
    connect(statements, &QuickEntry::activated, this,
            [this, statements] { popUp(QStringLiteral("AcStatement"), statements); });
    connect(mFinal, &QuickEntry::activated, this,
            [this] { popUp(QStringLiteral("Report"), mFinal); });

    layout->addStretch(1);

    const QFont base = font();
    mWeekDay = new QLabel(this);
    mWeekDay->setObjectName(QStringLiteral("weekDay"));
    mWeekDay->setAlignment(Qt::AlignCenter);
    QFont dayFont = nepaliFont(base, 1.6);
    dayFont.setBold(true);
    mWeekDay->setFont(dayFont);
    mBranch = new QLabel(this);
    mBranch->setObjectName(QStringLiteral("branch"));
    mBranch->setAlignment(Qt::AlignCenter);
    mBranch->setWordWrap(true);
    mBranch->setFont(nepaliFont(base, 1.15));
    layout->addWidget(mWeekDay);
    layout->addWidget(mBranch);
    layout->addSpacing(10);

    auto *facts = new QFormLayout;
    facts->setContentsMargins(14, 0, 10, 0);
    facts->setHorizontalSpacing(8);
    mDate = new QLabel(this);
    mDate->setObjectName(QStringLiteral("date"));
    mLogin = new QLabel(this);
    mLogin->setObjectName(QStringLiteral("login"));
    QFont bold = base;
    bold.setBold(true);
    mDate->setFont(bold);
    mLogin->setFont(bold);
    auto *dateLabel = new QLabel(QStringLiteral("Date:"), this);
    auto *loginLabel = new QLabel(QStringLiteral("Login:"), this);
    facts->addRow(dateLabel, mDate);
    facts->addRow(loginLabel, mLogin);
    layout->addLayout(facts);
    for (QLabel *l : {dateLabel, loginLabel})
        l->setObjectName(QStringLiteral("factLabel"));

    // addEntry() installs the same filter on each entry; this one covers the panel itself holding
    // the focus.
    installEventFilter(this);
    mClock = new QTimer(this);
    mClock->setInterval(100);
    // Notices midnight while the program stays open: when the name of today's week day differs
    // from the label, say Monday against Sunday, all texts are renewed, the date included. On
    // other ticks nothing is repainted.
    connect(mClock, &QTimer::timeout, this, [this] {
        const QString day = ShownText(WeekDayName(QDate::currentDate()));
        if (mWeekDay->text() != day) refreshTexts();
    });
    mClock->start();
    // The texts of the panel itself are white on its blue.
    setStyleSheet(QStringLiteral("QLabel#weekDay, QLabel#branch, QLabel#date, QLabel#login, "
                                 "QLabel#factLabel { color: white; }"));
    refreshTexts();
    refreshEntries();
}

// Creates an entry owned by the panel, wires its keys and highlight, and appends it to mEntries.
// The caller connects activated and places it in the layout.
QuickEntry *CommandPanel::addEntry(const QString &caption, const QString &hint, bool popup)
{
    auto *entry = new QuickEntry(caption, hint,
                                 popup ? QuickEntry::Kind::Popup : QuickEntry::Kind::Window, this);
    entry->installEventFilter(this);
    connect(entry, &QuickEntry::highlighted, this, [this, entry] { highlight(entry); });
    mEntries << entry;
    return entry;
}

// Gives the focus to the current entry if it is enabled, otherwise to the first enabled one. Focus
// already on a child of the panel stays where it is, and with no enabled entry nothing happens.
void CommandPanel::takeFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) return;
    QuickEntry *target = nullptr;
    for (QuickEntry *e : std::as_const(mEntries)) {
        // The first enabled entry is taken provisionally and replaced only by an enabled current
        // one. With A enabled, B disabled and C enabled and current, the target goes from A to C;
        // were B current instead, it would stay A.
        if (e->isEnabled() && (!target || e->isCurrent())) target = e;
        if (target && target->isCurrent()) break;
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

// Sets the mark on one entry and clears it on the rest, so at most one is current, which
// takeFocus() relies on.
void CommandPanel::highlight(QuickEntry *entry)
{
    for (QuickEntry *e : std::as_const(mEntries))
        e->setCurrent(e == entry);
}

void CommandPanel::popUp(const QString &menuName, QuickEntry *entry)
{
    QMenu *menu = mCommands.menu(menuName);
    // The menu opens with its corner at the entry's top right, beside the panel rather than over
    // it. popup() returns at once, without waiting for a choice.
    if (menu && entry->isEnabled()) menu->popup(entry->mapToGlobal(QPoint(entry->width(), 0)));
}

// Reads everything afresh. The clock calls this only when the day changes, so a new branch or user
// shows after another call, such as the one a mouse press makes.
void CommandPanel::refreshTexts()
{
    const QDate today = QDate::currentDate();
    mWeekDay->setText(ShownText(WeekDayName(today)));
    mBranch->setText(ShownText(BranchLabelText(mSession)));
    mDate->setText(PanelDateText(today));
    mLogin->setText(mSession.userName);
}

// Takes the state as it is at the moment of the call, so it must run again after the working set
// or the book changes. The two pop-up entries here need both an enabled working set and an open
// book.
void CommandPanel::refreshEntries()
{
    // Entries that lead to working windows follow the working set.
    mLedgers->setEnabled(mCommands.isAvailable(CommandId::AccountEditor, true));
    mOpening->setEnabled(mCommands.isAvailable(CommandId::OpeningBalance, true));
    mVouchers->setEnabled(mCommands.workingSetEnabled() && mSession.book != nullptr);
    mFinal->setEnabled(mCommands.workingSetEnabled() && mSession.book != nullptr);
}

bool CommandPanel::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Keys of the numeric pad carry an extra modifier; dropping it lets Ctrl with the pad's Del
    // count as Ctrl+Delete. The comparisons below are exact, so Ctrl+Shift+C is not taken.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlC = mods == Qt::ControlModifier && key->key() == Qt::Key_C;
    const bool ctrlDelete = mods == Qt::ControlModifier && key->key() == Qt::Key_Delete;
    const bool menuKey = mods == Qt::NoModifier && key->key() == Qt::Key_Menu;
    if (!ctrlC && !ctrlDelete && !menuKey) return false;
    // Qt asks with ShortcutOverride before it looks for a shortcut. Accepting it makes the key
    // arrive again as an ordinary KeyPress, and the command runs then, not here.
    if (event->type() == QEvent::ShortcutOverride) {
        // The panel's keys win over the frame's shortcuts while the panel has the focus.
        event->accept();
        return true;
    }
    if (ctrlC) {
        emit companyInfoRequested();
    } else if (ctrlDelete) {
        mCommands.trigger(CommandId::DeleteRecords);
    } else {
        // The menu key has no pointer position, so the menu opens at the centre of the focused
        // child, or of the panel when no child has the focus.
        QWidget *focus = QApplication::focusWidget();
        const QPoint at = focus && isAncestorOf(focus) ? focus->mapToGlobal(focus->rect().center())
                                                       : mapToGlobal(rect().center());
        emit windowsMenuRequested(at);
    }
    // Consuming the key also keeps it from passing up from an entry to the panel, where this same
    // filter would run the command a second time.
    return true;
}

void CommandPanel::contextMenuEvent(QContextMenuEvent *event)
{
    emit windowsMenuRequested(event->globalPos());
}

void CommandPanel::mousePressEvent(QMouseEvent *event)
{
    refreshTexts();
    QFrame::mousePressEvent(event);
}

} // namespace vorlanta
