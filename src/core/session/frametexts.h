#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace vorlanta {

struct Session;

// Texts of the main window's panel and status bar. Nepali texts are in the stored form; the
// window shows them converted.

// Week-day name of a Gregorian day, Sunday first ("cfOtaf/" ... "zlgaf/").
QString WeekDayName(const QDate &day);
// The branch label of a book without a branch.
QString NoBranchText();
// The branch label: the book's branch name, or NoBranchText().
QString BranchLabelText(const Session &session);
// "Date:" of the panel: day, month name, ", ", year ("27 January, 2007").
QString PanelDateText(const QDate &day);
// The three status-bar panels: company and first heading, fiscal year with its century,
// working date.
std::array<QString, 3> StatusPanelTexts(const Session &session);

} // namespace vorlanta
