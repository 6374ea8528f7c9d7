#pragma once

#include <QString>
#include <QtGlobal>

namespace vorlanta {

// An amount in Nepali words, in the stored (legacy font) form, as vouchers and the day book
// print it: "?= " + the rupees in the Indian grouping (crore, lakh, thousand, hundred) + the
// paisa after ", k};f " + " dfq .". Amounts above 999,999,999 rupees give a fixed note instead,
// since words exist for at most nine digits.
//
// rupees: the whole rupees (a negative amount is written as its size); paisa: 0..99 (other
// values add the paisa separator without a word, as the stored texts have it).
QString AmountInWords(qint64 rupees, int paisa);

// The same for an amount in rupees, split as the callers split a total: formatted with two
// decimals, the rupees before the point and the paisa after it.
QString AmountInWords(double amount);

// The word of a number 1..99 in the stored form; empty for any other number.
QString NepaliNumberWord(int number);

} // namespace vorlanta
