/*
 * Runs a typed SQL statement on a worker thread and delivers its rows to the grid, the clipboard
 * and a new workbook. pressExport() builds a new analyser and result for the run, and the worker
 * fills that result while progress text is posted back to the window's thread. When the thread has
 * finished, done() takes over there and reads the result without a lock, since nothing writes it
 * any more. mWorker doubles as the running flag: it is set from the start of a run until just
 * before done().
 */
#include "queryanalyserwindow.h"

#include "session/frame.h"
#include "session/session.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace vorlanta {

// Flat, read-only table over one result that it shares with the window. Without a result it has no
// rows and no columns, which is how a failed run empties the grid.
class QueryResultModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setResult(std::shared_ptr<QueryResult> r)
    {
        // The swap has to sit between the two reset calls, because row count, column count and
        // headers can all change at once and the view drops its old indexes only on a reset.
        beginResetModel();
        mResult = std::move(r);
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override
    {
        // A valid parent means the view asks for children of a cell, and a table has none.
        return p.isValid() || !mResult ? 0 : int(mResult->rows.size());
    }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() || !mResult ? 0 : int(mResult->fields.size());
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!mResult || role != Qt::DisplayRole) return {};
        // The row must exist, but value() lets a row shorter than the header show an empty cell.
        return mResult->rows.at(i.row()).value(i.column());
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) return mResult ? mResult->fields.value(s) : QVariant();
        // Row headers count from 1, so section 0 is shown as 1.
        return s + 1;
    }

private:
    std::shared_ptr<QueryResult> mResult;
};

QueryAnalyserWindow::QueryAnalyserWindow(Session &session, QWidget *parent)
    : QWidget(parent), mSession(session), mPrompter(Prompter::boxes(this)),
      mOpenFile([](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
    setObjectName(QStringLiteral("frmQuery"));
    setWindowTitle(QStringLiteral("Query Analyser"));
    mTyping = new QCheckBox(QStringLiteral("I will &type SQL statement"));
    mTyping->setObjectName(QStringLiteral("typing"));
    mStatement = new QPlainTextEdit;
    mStatement->setObjectName(QStringLiteral("statement"));
    // Tab moves on to the buttons instead of being typed into the statement.
    mStatement->setTabChangesFocus(true);
    mStatement->setVisible(false);
    mStatement->setMaximumHeight(120);
    // Unticking clears the text as well as hiding it. The clearing fires textChanged, which
    // disables Export, so a hidden statement cannot be run.
    connect(mTyping, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) mStatement->clear();
        mStatement->setVisible(on);
        if (on) mStatement->setFocus();
    });
    connect(mStatement, &QPlainTextEdit::textChanged, this, [this] {
        mExport->setEnabled(!running() && !mStatement->toPlainText().trimmed().isEmpty());
    });

    mExport = new QPushButton(QStringLiteral("&Export to Excel"));
    mExport->setObjectName(QStringLiteral("export"));
    mExport->setEnabled(false);
    connect(mExport, &QPushButton::clicked, this, &QueryAnalyserWindow::pressExport);
    mCancel = new QPushButton(QStringLiteral("C&ancel"));
    mCancel->setObjectName(QStringLiteral("cancel"));
    mCancel->setEnabled(false);
    connect(mCancel, &QPushButton::clicked, this, &QueryAnalyserWindow::pressCancel);
    mClose = new QPushButton(QStringLiteral("&Close"));
    mClose->setObjectName(QStringLiteral("close"));
    connect(mClose, &QPushButton::clicked, this, [this] {
        // Inside the frame the parent is the MDI subwindow, which must be closed itself or its
        // empty border would stay. Standing alone, the window closes directly.
        if (auto *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
    });
    mProgress = new QProgressBar;
    mProgress->setRange(0, 1);
    mProgress->setValue(0);
    mProgress->setTextVisible(false);
    mStatus = new QLabel;
    mStatus->setObjectName(QStringLiteral("status"));
    mGrid = new QTableView;
    mGrid->setObjectName(QStringLiteral("grid"));
    mModel = new QueryResultModel(this);
    mGrid->setModel(mModel);
    mGrid->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mTyping);
    layout->addWidget(mStatement);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mExport);
    buttons->addWidget(mCancel);
    buttons->addStretch();
    buttons->addWidget(mClose);
    layout->addLayout(buttons);
    layout->addWidget(mProgress);
    layout->addWidget(mStatus);
    layout->addWidget(mGrid, 1);
    resize(720, 480);
}

QueryAnalyserWindow::~QueryAnalyserWindow()
{
    // Close stays enabled during a run, so the window can be destroyed while the worker still uses
    // it through its captured pointer. The worker is therefore told to cancel and waited for
    // before any member goes. It is deleted here because the finished handler, bound to this
    // window, will not run any more.
    if (mWorker) {
        mAnalyser->cancel();
        mWorker->wait();
        delete mWorker;
    }
}

QueryAnalyserWindow *QueryAnalyserWindow::open(Frame &frame)
{
    auto *w = new QueryAnalyserWindow(frame.session());
    w->setAttribute(Qt::WA_DeleteOnClose);
    frame.openChild(w, ChildRole::Working);
    w->mTyping->setFocus();
    return w;
}

void QueryAnalyserWindow::typeStatement(const QString &sql)
{
    // Ticking first shows the box; the text is then set in full, replacing what was typed before.
    mTyping->setChecked(true);
    mStatement->setPlainText(sql);
}

void QueryAnalyserWindow::showRunning(bool on)
{
    // A range of 0 to 0 makes Qt draw the busy bar; 0 to 1 with value 1 shows it full when the run
    // is over.
    mProgress->setRange(0, on ? 0 : 1); // a moving bar while the engine works
    mProgress->setValue(on ? 0 : 1);
    mCancel->setEnabled(on);
    mExport->setEnabled(!on && !mStatement->toPlainText().trimmed().isEmpty());
    mTyping->setEnabled(!on);
    mStatement->setReadOnly(on);
    // Override cursors form a stack, so each call with true needs exactly one later call with
    // false.
    if (on)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QueryAnalyserWindow::pressExport()
{
    // The method is public and can be called without the button, so the disabled button alone
    // would not stop a second run.
    if (running()) return;
    const QString sql = mStatement->toPlainText();
    if (sql.trimmed().isEmpty()) {
        mPrompter.show(Outcome::failure(QueryAnalyser::emptyMessage()));
        return;
    }
    mStatus->setText(QStringLiteral("Preparing to export..."));
    mAnalyser = std::make_shared<QueryAnalyser>(mSession.book ? mSession.book->path() : QString());
    // A new result each time, because the grid still shows the previous one while the worker
    // writes this one.
    mResult = std::make_shared<QueryResult>();
    auto outcome = std::make_shared<Outcome>();
    auto analyser = mAnalyser;
    auto result = mResult;
    // The shared pointers are copied into the closure, so analyser, result and outcome live as
    // long as the worker needs them.
    mWorker = QThread::create([analyser, result, outcome, sql, this] {
        Result<QueryResult> read = analyser->run(sql, [this](qint64 rows) {
            // This callback runs on the worker thread, where widgets must not be touched, so the
            // label update is queued to the window's own thread.
            QMetaObject::invokeMethod(this, [this, rows] {
                mStatus->setText(QStringLiteral("%1 records read...").arg(rows));
            });
            return true;
        });
        *outcome = read.outcome();
        *result = std::move(*read);
    });
    // Connected before start(), so even a very short run cannot finish unnoticed. mWorker is
    // cleared before done(), which makes running() false for whatever done() triggers.
    connect(mWorker, &QThread::finished, this, [this, outcome] {
        mWorker->deleteLater();
        mWorker = nullptr;
        done(*outcome);
    });
    showRunning(true);
    mWorker->start();
}

void QueryAnalyserWindow::pressCancel()
{
    if (mAnalyser && running()) mAnalyser->cancel();
}

void QueryAnalyserWindow::done(const Outcome &outcome)
{
    showRunning(false);
    if (!outcome.ok) {
        // A failed run empties the grid but leaves the clipboard and the last workbook path as
        // they were.
        mModel->setResult(nullptr);
        mStatus->setText(QString());
        mPrompter.show(outcome);
        emit finished();
        return;
    }
    mModel->setResult(mResult);
    // Filled before the workbook is written, so the rows can be pasted even if writing fails.
    QApplication::clipboard()->setText(mResult->toTabText());
    const QString dir = mSession.folder.tempDir();
    QDir().mkpath(dir);
    // The time down to milliseconds keeps names of successive runs apart: a run at 14:25:30.123
    // gives a name ending in _142530123.xlsx.
    const QString path = dir + QStringLiteral("/Query_%1.xlsx")
                                   .arg(QDateTime::currentDateTime().toString(
                                       QStringLiteral("yyyyMMdd_hhmmsszzz")));
    if (const Outcome written = mResult->writeXlsx(path); !written) {
        mPrompter.show(written);
    } else {
        mLastWorkbook = path;
        if (mOpenFile) mOpenFile(path);
    }
    mStatus->setText(QStringLiteral("%1 records exported to %2")
                         .arg(mResult->rows.size())
                         .arg(QDir::toNativeSeparators(path)));
    emit finished();
}

void QueryAnalyserWindow::keyPressEvent(QKeyEvent *event)
{
    // During a run Escape only asks for cancellation and the window stays open; otherwise it takes
    // the same path as the Close button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (running())
            pressCancel();
        else
            mClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlanta
