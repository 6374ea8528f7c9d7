#include "progressline.h"

#include <unistd.h>

namespace vorlanta::cli {

namespace {
// Often enough to look alive, seldom enough to cost nothing beside the work.
constexpr qint64 kRedrawMs = 100;
} // namespace

bool ProgressLine::enabledFor(int fd)
{
    // VORLANTA_PROGRESS asks for the lines whatever the output is: for a program that runs
    // this one and shows its progress, and for tests that wait for the work to be under way.
    return isatty(fd) == 1 || qEnvironmentVariableIsSet("VORLANTA_PROGRESS");
}

ProgressLine::ProgressLine(QTextStream &err, QString label)
    : mErr(err), mLabel(std::move(label)), mEnabled(enabledFor(STDERR_FILENO))
{
    mSinceDraw.start();
}

ProgressLine::~ProgressLine()
{
    finish();
}

void ProgressLine::update(qint64 done, qint64 total)
{
    if (!mEnabled) return;
    if (total > 0) {
        const int percent = static_cast<int>(done * 100 / total);
        draw(QStringLiteral("%1% (%2 of %3)").arg(percent).arg(done).arg(total), done >= total);
    } else {
        draw(QString::number(done), false);
    }
}

void ProgressLine::show(const QString &text)
{
    if (mEnabled) draw(text, false);
}

void ProgressLine::stage(const QString &text)
{
    if (mEnabled) draw(text, true);
}

void ProgressLine::draw(const QString &text, bool force)
{
    if (!force && mDrawn && mSinceDraw.elapsed() < kRedrawMs) return;
    const QString line = mLabel + QStringLiteral(": ") + text;
    // Spaces wipe what a longer line before left behind.
    mErr << '\r' << line << QString(std::max(0, mWidth - int(line.size())), QLatin1Char(' '));
    mErr.flush();
    mWidth = int(line.size());
    mDrawn = true;
    mSinceDraw.restart();
}

void ProgressLine::finish()
{
    if (!mDrawn) return;
    mErr << '\r' << QString(mWidth, QLatin1Char(' ')) << '\r';
    mErr.flush();
    mDrawn = false;
}

} // namespace vorlanta::cli
