#include "sky/Calendar.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sky {

namespace {

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 64 bits: 10000 times a day number exceeds a 32-bit long (the browser's).
using Days = std::int64_t;

// Days from 1 March of year 0 to the date, the Gregorian calendar carried
// back; March first puts the leap day at the end of the counting year.
Days DayNumber(const CalendarDate& d) {
    const Days y = d.Month <= 2 ? d.Year - 1 : d.Year;
    const Days m = d.Month <= 2 ? d.Month + 9 : d.Month - 3;
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.Day - 1;
}

CalendarDate FromDayNumber(Days n) {
    Days y = (10000 * n + 14780) / 3652425;
    Days day = n - (365 * y + y / 4 - y / 100 + y / 400);
    if (day < 0) {
        --y;
        day = n - (365 * y + y / 4 - y / 100 + y / 400);
    }
    const Days m = (100 * day + 52) / 3060;
    CalendarDate d;
    d.Year = int(y + (m + 2) / 12);
    d.Month = int((m + 2) % 12 + 1);
    d.Day = int(day - (m * 306 + 5) / 10 + 1);
    return d;
}

// The Julian day of 1 March of year 0 at midnight.
constexpr double DayNumberEpoch = 1721119.5;

// TT - UT every five years from 1900 to 2025 (seconds), from the measured
// series of the IERS and the Astronomical Almanac.
constexpr double MeasuredDeltaT[] = {-2.8, 3.9,  10.4, 17.2, 21.2, 23.6, 24.0, 23.9, 24.3,
                                     26.8, 29.1, 31.1, 33.2, 35.7, 40.2, 45.5, 50.5, 54.3,
                                     56.9, 60.8, 63.8, 64.7, 66.1, 67.6, 69.4, 69.2};
constexpr int MeasuredFrom = 1900, MeasuredStep = 5;
constexpr int MeasuredTo = MeasuredFrom + MeasuredStep * (int(sizeof MeasuredDeltaT / sizeof *MeasuredDeltaT) - 1);

// The long-term parabola with the correction that joins it to the present
// near 2150.
double LongTermDeltaT(double year) {
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

double JulianDay(const CalendarDate& date, double hours) {
    return DayNumberEpoch + double(DayNumber(date)) + hours / 24;
}

CalendarDate DateAt(double julianDay, double* hours) {
    const double days = julianDay - DayNumberEpoch;
    const double whole = std::floor(days);
    if (hours) *hours = (days - whole) * 24;
    return FromDayNumber(Days(whole));
}

std::string GermanDate(double julianDay) {
    const CalendarDate d = DateAt(julianDay);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.Day, d.Month, d.Year);
    return text;
}

std::string GermanDateHour(double julianDay) {
    // Rounded on the Julian day first, so that 23:40 becomes the next day's 0 Uhr.
    const double rounded = DayNumberEpoch + std::round((julianDay - DayNumberEpoch) * 24) / 24;
    double hours = 0;
    const CalendarDate d = DateAt(rounded + 1e-6, &hours);
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %d Uhr", d.Day, d.Month, d.Year, int(hours));
    return text;
}

std::string ShortGermanDate(double julianDay) {
    const CalendarDate d = DateAt(julianDay);
    return std::to_string(d.Day) + "." + std::to_string(d.Month) + ".";
}

DateText ReadGermanDate(const std::string& text, CalendarDate& date) {
    int parts[3] = {0, 0, 0};
    std::size_t digits[3] = {0, 0, 0};
    int part = 0;
    for (char c : text) {
        if (c == '.') {
            if (++part > 2) return DateText::NotADate;
        } else if (c >= '0' && c <= '9') {
            if (++digits[part] > 4) return DateText::NotADate;
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return DateText::NotADate;
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
        return DateText::NotADate;
    date = {parts[2], parts[1], parts[0]};
    if (date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > DaysInMonth(date.Year, date.Month))
        return DateText::NoSuchDay;
    return DateText::Fine;
}

double DeltaTSeconds(double julianDayUt) {
    const double year = 2000 + (julianDayUt - 2451544.5) / 365.2425;
    if (year <= MeasuredFrom) return MeasuredDeltaT[0];
    if (year < MeasuredTo) {
        const double k = (year - MeasuredFrom) / MeasuredStep;
        const int i = int(k);
        return MeasuredDeltaT[i] + (k - i) * (MeasuredDeltaT[i + 1] - MeasuredDeltaT[i]);
    }
    // From the last measured value straight to the long-term curve at 2050,
    // then along it.
    constexpr double joinYear = 2050;
    if (year >= joinYear) return LongTermDeltaT(year);
    const double last = MeasuredDeltaT[sizeof MeasuredDeltaT / sizeof *MeasuredDeltaT - 1];
    return last + (year - MeasuredTo) / (joinYear - MeasuredTo) * (LongTermDeltaT(joinYear) - last);
}

double TerrestrialTime(double julianDayUt) {
    return julianDayUt + DeltaTSeconds(julianDayUt) / 86400;
}

}  // namespace sky
