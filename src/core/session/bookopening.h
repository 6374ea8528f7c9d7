#pragma once

#include "outcome.h"

namespace vorlanta {

struct Session;

// Opens Session::bookFolder's book into the session: connection, schema upgrade, default
// chart on the first opening in this run, branch, options and the voucher date range.
// Runs again on every reload of the main window.
Outcome openSessionBook(Session &session);

} // namespace vorlanta
