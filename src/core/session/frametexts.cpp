/*
 * Builds the texts of the main window's frame from the session and a date. Each function only
 * reads its arguments and returns text, so there is no order of calls to keep.
 */
#include "frametexts.h"

#include "session.h"

#include <QLocale>

namespace vorlanta {

QString WeekDayName(const QDate &day)
{
    // Qt counts Monday as 1 and Sunday as 7.
    static const char *const names[] = {"cfOtaf/", ";f]daf/", "d+unaf/", "aÚwaf/",
                                        "laxLaf/", "zÚqmaf/", "zlgaf/"};
    // The remainder turns Sunday's 7 into 0 and leaves Monday to Saturday at 1 to 6. An invalid
    // date takes index 0 as well.
    const int index = day.isValid() ? day.dayOfWeek() % 7 : 0;
    return QString::fromUtf8(names[index]);
}

QString NoBranchText()
{
    return QStringLiteral("sfof{no nf]* ePsf] %}g");
}

QString BranchLabelText(const Session &session)
{
    return session.branchId.isEmpty() && session.branchName.isEmpty() ? NoBranchText()
                                                                      : session.branchName;
}

QString PanelDateText(const QDate &day)
{
    return QLocale(QLocale::English).toString(day, QStringLiteral("d MMMM, yyyy"));
}

std::array<QString, 3> StatusPanelTexts(const Session &session)
{
    const QString &year = session.fiscalYear;
    // The century comes from the working date: one starting with "20" and the year "8182" give
    // "2081÷82".
    return {
        QStringLiteral("€ ") + session.companyName + QStringLiteral(", ") + session.firstHeading,
        QStringLiteral("cf=j=M ") + session.workingDate.left(2) + year.left(2) +
            QStringLiteral("÷") + year.right(2),
        QStringLiteral("ldltM ") + session.workingDate,
    };
}

} // namespace vorlanta
