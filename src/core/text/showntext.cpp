/*
 * Turns stored Nepali texts into what a reader sees and puts shown texts in Nepali order. Both
 * display functions blank an empty marker first; only ShownText then converts from the stored
 * form, while ShownPlain takes Unicode. NepaliCollator sorts positions rather than the texts.
 */
#include "showntext.h"

#include "legacytext.h"

#include <QLocale>

namespace vorlanta {

bool IsEmptyMarker(const QString &stored)
{
    const QString t = stored.trimmed();
    // After trimming, " == " counts as a marker, but "=.=" does not, since every character must
    // match the first.
    if (t.isEmpty() || t.size() > 3) return false;
    const QChar first = t.front();
    if (first != QLatin1Char('=') && first != QLatin1Char('.')) return false;
    return std::all_of(t.cbegin(), t.cend(), [first](QChar c) { return c == first; });
}

QString ShownText(const QString &stored)
{
    return IsEmptyMarker(stored) ? QString() : LegacyToUnicode(stored);
}

QString ShownPlain(const QString &text)
{
    if (IsEmptyMarker(text)) return {};
    // Texts a report builds itself carry the old font's ornament too.
    QString shown = text;
    shown.replace(QChar(0x20AC), QChar(0x2022));
    return shown;
}

NepaliCollator::NepaliCollator() : mCollator(QLocale(QLocale::Nepali, QLocale::Nepal))
{
    // "खाता २" before "खाता १०", and case does not split Latin names apart.
    mCollator.setNumericMode(true);
    mCollator.setCaseSensitivity(Qt::CaseInsensitive);
    mCollator.setIgnorePunctuation(false);
}

QList<int> NepaliCollator::order(const QStringList &shown) const
{
    // Each text gets one sort key up front, so the sort compares ready keys instead of collating
    // the same strings again and again.
    QList<QCollatorSortKey> keys;
    keys.reserve(shown.size());
    for (const QString &s : shown)
        keys << mCollator.sortKey(s);
    QList<int> positions(shown.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(),
                     [&keys](int a, int b) { return keys.at(a).compare(keys.at(b)) < 0; });
    return positions;
}

} // namespace vorlanta
