#pragma once

#include "session/outcome.h"

namespace vorlanta {

class Book;

// Makes sure the book carries the default chart skeleton; adds what is missing.
Outcome seedDefaultChart(Book &book);

} // namespace vorlanta
