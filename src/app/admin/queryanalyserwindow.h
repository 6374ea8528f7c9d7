#pragma once

#include "admin/queryanalyser.h"
#include "chart/prompter.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

namespace vorlanta {

class Frame;
class QueryResultModel;
struct Session;

// "Query Analyser": a typed statement runs on a read-only connection of its own (on a worker
// thread, so it can be cancelled); its rows go to the grid, to a new workbook in Temp/ opened
// with the desktop's spreadsheet program, and to the clipboard.
class QueryAnalyserWindow : public QWidget
{
    Q_OBJECT
public:
    explicit QueryAnalyserWindow(Session &session, QWidget *parent = nullptr);
    ~QueryAnalyserWindow() override;
    static QueryAnalyserWindow *open(Frame &frame);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    // What opens the finished workbook (the desktop's program unless a test says otherwise).
    void setFileOpener(std::function<void(const QString &)> f) { mOpenFile = std::move(f); }
    void typeStatement(const QString &sql);
    void pressExport();
    void pressCancel();
    bool running() const { return mWorker != nullptr; }
    QString lastWorkbook() const { return mLastWorkbook; }
    QTableView *grid() const { return mGrid; }

signals:
    void finished();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showRunning(bool on);
    void done(const Outcome &outcome);

    Session &mSession;
    Prompter mPrompter;
    std::function<void(const QString &)> mOpenFile;
    std::shared_ptr<QueryAnalyser> mAnalyser;
    std::shared_ptr<QueryResult> mResult;
    QThread *mWorker = nullptr;
    QString mLastWorkbook;
    QCheckBox *mTyping = nullptr;
    QPlainTextEdit *mStatement = nullptr;
    QPushButton *mExport = nullptr, *mCancel = nullptr, *mClose = nullptr;
    QProgressBar *mProgress = nullptr;
    QLabel *mStatus = nullptr;
    QTableView *mGrid = nullptr;
    QueryResultModel *mModel = nullptr;
};

} // namespace vorlanta
