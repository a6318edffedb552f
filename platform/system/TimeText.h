#pragma once
// Time values and their "HH:MM:SS" text.
#include <QString>

// A time value counts days: one second is 1/86400.
using TDateTime = double;

// The time of day of a value as "HH:MM:SS": the value is rounded to the
// nearest millisecond and taken modulo one day; the milliseconds are dropped.
QString TimeToStr(TDateTime value);

// Reads "H[:M[:S]]" (spaces allowed before each number, before each ':' and at
// the end; hours up to 23, minutes and seconds up to 59). Raises EConvertError
// "'<text>' n'est pas une heure correcte" for any other text.
TDateTime StrToTime(const QString& text);
