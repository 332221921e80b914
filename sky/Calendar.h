// Calendar dates against Julian days, for the dates a teacher reads and
// types: the Gregorian calendar, Universal Time, German notation.
#pragma once

#include <string>

namespace sky {

// The span the ephemeris is offered for: 1 January 1900 to 31 December 2100.
constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;

struct CalendarDate {
    int Year = 0, Month = 0, Day = 0;
};

// The days of a month of the Gregorian calendar.
int DaysInMonth(int year, int month);

// The Julian day of a date's midnight plus `hours` (Universal Time).
double JulianDay(const CalendarDate& date, double hours = 0);

// The date and the hours since its midnight at a Julian day.
CalendarDate DateAt(double julianDay, double* hours = nullptr);

// "19.02.2027": the date at the Julian day.
std::string GermanDate(double julianDay);
// "10.01.2027 13 Uhr": rounded to the nearest full hour, which may be the
// next day's "0 Uhr".
std::string GermanDateHour(double julianDay);
// "19.2.": day and month without the year, for marks on a chart.
std::string ShortGermanDate(double julianDay);

// How a typed date "TT.MM.JJJJ" turned out.
enum class DateText { Fine, NotADate, NoSuchDay };
// Reads "TT.MM.JJJJ" (one or two digits for day and month, four for the
// year); NoSuchDay for a well-formed day the calendar lacks, as 31.02.
DateText ReadGermanDate(const std::string& text, CalendarDate& date);

// TT - UT in seconds: measured values to 2025, beyond that the long-term
// parabola of Morrison and Stephenson, joined to them as in Espenak and
// Meeus's "Five Millennium Canon" (NASA TP-2006-214141). Good to about a
// minute through 2100, far below the hour the dates are rounded to.
double DeltaTSeconds(double julianDayUt);

// Terrestrial Time, the ephemeris's time, at a Julian day of Universal Time.
double TerrestrialTime(double julianDayUt);

}  // namespace sky
