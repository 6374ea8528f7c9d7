#pragma once

#include "session/writetransaction.h"

namespace vorlanta {

// The write transaction every change of a book runs in.
using BookTransaction = WriteTransaction;

} // namespace vorlanta
