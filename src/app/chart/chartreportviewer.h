#pragma once

#include <QString>
#include <functional>

namespace vorlanta {

class Frame;
class ReportTable;

// Shows a built statement of the chart windows in a print preview under its print layout:
// the layout's page, and the main window's menus hidden while it is shown when the layout
// says so.
std::function<void(const ReportTable &, const QString &)> chartReportViewer(Frame &frame);

} // namespace vorlanta
