#pragma once

#include "session/outcome.h"

class QMdiArea;

namespace vorlanta {

class Frame;
class ReportPreviewWindow;
struct Session;

// The Accounts Configuration Report of the session's open book in its print preview
// ("AccountStructure" layout). `window` receives the preview when it opens.
Outcome ShowChartListReport(Session &session, QMdiArea *area = nullptr,
                            ReportPreviewWindow **window = nullptr);
// The same as a child window of the main window.
Outcome ShowChartListReport(Frame &frame);

} // namespace vorlanta
