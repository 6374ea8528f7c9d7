#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace vorlanta::cli {

// A one-line progress report on standard error for long work, redrawn in place. It shows only
// when standard error is a terminal (or VORLANTA_PROGRESS is set), so scripts and logs get
// nothing but the result.
class ProgressLine
{
public:
    ProgressLine(QTextStream &err, QString label);
    ~ProgressLine();

    // `done` of `total` steps; a total of 0 shows the count alone.
    void update(qint64 done, qint64 total = 0);
    // A free text in place of the count (a stage of the work).
    void show(const QString &text);
    // The name of a new stage of the work, drawn at once however soon after the last.
    void stage(const QString &text);
    // Clears the line; called by the destructor too.
    void finish();

    static bool enabledFor(int fd);

private:
    void draw(const QString &text, bool force);

    QTextStream &mErr;
    QString mLabel;
    bool mEnabled;
    bool mDrawn = false;
    int mWidth = 0;
    QElapsedTimer mSinceDraw;
};

} // namespace vorlanta::cli
