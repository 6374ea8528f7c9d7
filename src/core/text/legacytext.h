#pragma once

#include <QChar>
#include <QString>

namespace vorlanta {

// Nepali texts are stored in the old single-byte font encoding and shown as Unicode
// Devanagari. Storage and every comparison use the stored form.

// Stored form -> Unicode Devanagari, for screens, previews, PDF, HTML and spreadsheets.
QString LegacyToUnicode(const QString &stored);
// Typed Devanagari -> the stored form (one canonical spelling). Text that is already in the
// stored form (no Devanagari in it) comes back unchanged.
QString UnicodeToLegacy(const QString &unicode);

// The key filter of free-text boxes: apostrophe -> U+00D2, double quote -> U+00DA,
// "[" -> U+00AB; every other character is kept.
QChar KeyFilter(QChar typed);
QString ApplyKeyFilter(const QString &typed);

} // namespace vorlanta
