// The voucher register of "Print Voucher" on a demo book: the time and the peak memory of
// previewing it (reading the vouchers into the report, laying out its pages and drawing each
// page once, as leafing through the preview does) and of exporting it as PDF, for the
// vouchers of one day beside all the vouchers of the book. Each case runs in a process of its
// own, so that each peak is its own, and reads the book as the desktop does (through SQLite's
// page cache, not mapped). The last column is the part of the resident memory that maps files
// (the program's libraries and fonts).
//
//   cmake --build build-rel --target bench_voucher_register
//   build-rel/bench_voucher_register DATA ENAME YEAR [DAY]
//
// DATA holds a demo book, made once with
//   build-rel/vorlanta-cli --data DATA demo ENAME YEAR --vouchers 250000
// DAY is a stored date of the book (default: the date of its first voucher).

#include "benchbook.h"
#include "reports/output/pagedreport.h"
#include "reports/output/pdfwriter.h"
#include "reports/output/reportfonts.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/datafolder.h"
#include "session/heaptuning.h"
#include "vouchers/voucherregisterreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace vorlanta;

namespace {

// A memory figure of this process from /proc/self/status, in megabytes: "VmHWM" is the peak
// resident memory so far, "RssFile" the part of it now resident that maps files (the book,
// which SQLite maps into memory and the system can drop at any time).
double statusMb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toDouble() /
                   1024.0;
    }
    return -1;
}

// One case in this process: prints "ms peakMB pages rows mappedMB cpuMs".
int runCase(const QString &bookPath, const QString &scope, const QString &day, bool pdf)
{
    holdMemoryAsDesktop(); // reads its books and hands memory back as the desktop does
    Book book;
    if (const auto failed = book.open(bookPath); !failed) {
        std::fprintf(stderr, "%s\n", qPrintable(failed.message));
        return 1;
    }
    ReportFonts::ensureLoaded();
    QElapsedTimer t;
    t.start();
    const double cpu0 = bench::cpuMs();
    VoucherRegisterRequest r;
    r.mergeAllBranches = true;
    r.scope = scope == QLatin1String("all") ? VoucherRegisterRequest::Scope::All
                                            : VoucherRegisterRequest::Scope::OnDate;
    r.date = day;
    Result<ReportTable> built = VoucherRegisterReport::build(book, r);
    if (!built) {
        std::fprintf(stderr, "%s\n", qPrintable(built.outcome().message));
        return 1;
    }
    const ReportTable table = std::move(*built);
    book.releaseCachedPages(); // as Print Voucher does before laying the pages out
    const PagedReport paged(table, PageFormat::a4Portrait());
    if (pdf) {
        QTemporaryDir dir;
        if (const Outcome written = PdfWriter::write(paged, QStringLiteral("register"),
                                                     dir.filePath(QStringLiteral("register.pdf")));
            !written) {
            std::fprintf(stderr, "%s\n", qPrintable(written.message));
            return 1;
        }
    }
    // Every page of a preview is drawn once, as leafing through the whole preview does (an
    // export has drawn each page into its file).
    if (!pdf) {
        for (int p = 0; p < paged.pageCount(); ++p)
            paged.page(p);
    }
    std::printf("%.0f %.1f %d %d %.1f %.0f\n", t.nsecsElapsed() / 1e6, statusMb("VmHWM:"),
                paged.pageCount(), table.rowCount(), statusMb("RssFile:"), bench::cpuMs() - cpu0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 6 && QByteArray(argv[1]) == "--case") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv); // fonts for the layout and the PDF
        return runCase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QString::fromLocal8Bit(argv[4]), QByteArray(argv[5]) == "pdf");
    }
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_voucher_register DATA ENAME YEAR [DAY]\n");
        return 2;
    }
    const QString bookPath = DataFolder(QString::fromLocal8Bit(argv[1]))
                                 .bookPath(QString::fromLocal8Bit(argv[2]),
                                           QString::fromLocal8Bit(argv[3]));
    QString day = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (day.isEmpty()) {
        Book book;
        if (!book.open(bookPath)) return 1;
        QSqlQuery q(book.db());
        q.exec(QStringLiteral("SELECT min(date) FROM Master WHERE vtype <> 'Opening Balance'"));
        if (q.next()) day = q.value(0).toString();
    }
    std::printf("%-34s %10s %10s %10s %8s %9s %12s\n", "(each in a process of its own)", "ms",
                "cpu ms", "peak MB", "pages", "rows", "mapped MB");
    for (const char *scope : {"day", "all"}) {
        for (const char *what : {"preview", "pdf"}) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--case"), bookPath, QString::fromLatin1(scope), day,
                     QString::fromLatin1(what)});
            p.waitForFinished(-1);
            const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
            const QString name = QStringLiteral("%1, %2")
                                     .arg(QString::fromLatin1(scope) == QLatin1String("day")
                                              ? QStringLiteral("one day (") + day + QLatin1Char(')')
                                              : QStringLiteral("all vouchers"),
                                          QString::fromLatin1(what) == QLatin1String("pdf")
                                              ? QStringLiteral("PDF export")
                                              : QStringLiteral("preview"));
            if (p.exitCode() != 0 || f.size() < 6) {
                std::printf("%-34s failed: %s\n", qPrintable(name),
                            p.readAllStandardError().constData());
                continue;
            }
            std::printf("%-34s %10s %10s %10s %8s %9s %12s\n", qPrintable(name), f[0].constData(),
                        f[5].constData(), f[1].constData(), f[2].constData(), f[3].constData(),
                        f[4].constData());
            std::fflush(stdout);
        }
    }
    return 0;
}
