// Number text for the composite formatter. Every value is first turned into a DecimalNumber (its decimal
// digits and the position of the decimal point), which each format then rounds and lays out. One file of
// about 600 lines: the standard and the custom formats share the DecimalNumber and its rounding.
#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/Format.h"

namespace platform::text {
namespace {

// value = 0.d1 d2 d3 ... x 10^scale, d1 != 0; no digits means zero.
struct DecimalNumber {
    // Holds bare '0'..'9' characters with no leading or trailing zeros once Normalize has run:
    // 12.5 is "125" with scale 2, 0.05 is "5" with scale -1. The layout functions depend on that
    // form, and they test for zero with digits.empty().
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool floating = false;  // floating-point zeros keep their sign
};

// Reads '0' on either side of the stored digits, so callers can ask for places the number does not
// store: the zeros that end 1500 (digits "15", scale 4), or the first decimal of 0.05, which is
// index -1.
char DigitAt(const DecimalNumber& n, int index) {
    return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(index)] : '0';
}

// Restores the canonical form after digits were assigned or cut. Dropping a leading zero moves the
// scale, dropping a trailing one does not: "00120" with scale 3 becomes "12" with scale 1, still
// 1.2.
void Normalize(DecimalNumber& n) {
    std::size_t lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
    } else {
        n.digits.erase(0, lead);
        n.scale -= static_cast<int>(lead);
        n.digits.erase(n.digits.find_last_not_of('0') + 1);
    }
    if (n.digits.empty()) {
        // Zero has one form, no digits and scale 0, so it lays out as a plain "0". An integer that
        // rounds to zero also loses its minus sign here.
        n.scale = 0;
        if (!n.floating) n.negative = false;
    }
}

// Keeps the first `count` digits, rounding half away from zero on the digits that are dropped.
void RoundAt(DecimalNumber& n, int count) {
    // Nothing is dropped when the number has no more digits than asked for; the layout functions
    // pad with zeros themselves.
    if (count >= static_cast<int>(n.digits.size())) return;
    // A negative count means that the first dropped place is an implied zero before the stored
    // digits, so the result is zero. With count 0 the first digit still decides: 0.006 to two
    // decimals (digits "6", scale -2) rounds up to 0.01, while 0.004 becomes zero.
    bool up = count >= 0 && n.digits[static_cast<std::size_t>(count)] >= '5';
    n.digits.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (up) {
        // Carries past the nines: 1299.6 cut to four digits finds the '2', makes it '3' and drops
        // the nines, leaving "13" with the scale still 4.
        int i = count - 1;
        while (i >= 0 && n.digits[static_cast<std::size_t>(i)] == '9') --i;
        if (i < 0) {
            // The kept digits were all nines, or none were kept, so the carry creates a new
            // leading digit: 9.99 cut to two digits becomes "1" with scale 2, which is 10.
            n.digits = "1";
            n.scale += 1;
        } else {
            n.digits[static_cast<std::size_t>(i)] += 1;
            n.digits.resize(static_cast<std::size_t>(i + 1));
        }
    }
    // Cutting can leave trailing zeros or no digits at all, so the canonical form has to be
    // restored.
    Normalize(n);
}

// The sign comes separately because the magnitude of the lowest 64-bit integer does not fit the
// signed type. 1500 becomes "15" with scale 4; zero ends up without digits and without a sign,
// even if negative was passed as true.
DecimalNumber FromMagnitude(std::uint64_t magnitude, bool negative) {
    DecimalNumber n;
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    n.digits.assign(buffer, end);
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    Normalize(n);
    return n;
}

// Reads "ddd.ddd" (no sign).
void AssignFixed(DecimalNumber& n, std::string_view text) {
    // The point is removed and remembered as the scale: "0.05" gives "005" with scale 1, which
    // Normalize turns into "5" with scale -1. Without a point, substr takes the whole text.
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    n.digits.assign(whole);
    if (point != std::string_view::npos) n.digits.append(text.substr(point + 1));
    n.scale = static_cast<int>(whole.size());
    Normalize(n);
}

// Reads "d[.ddd]e[+-]xx" (no sign).
void AssignScientific(DecimalNumber& n, std::string_view text) {
    std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus sign is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    AssignFixed(n, text.substr(0, e));
    // The text has one digit before its point while DecimalNumber has none, hence the extra one:
    // "1.25e+03" is "125" with scale 4. Zero must keep scale 0.
    if (!n.digits.empty()) n.scale = exponent + 1;
}

// The exact decimal expansion of a finite double: a binary fraction with k fractional bits has exactly k
// fractional decimal digits, so fixed notation with that precision is exact.
DecimalNumber FromExact(double value) {
    DecimalNumber n;
    n.floating = true;
    n.negative = std::signbit(value);
    // Zero has no set bit to count below, and it returns with its sign already recorded, so -0.0
    // stays negative.
    if (value == 0) return n;
    auto bits = std::bit_cast<std::uint64_t>(value);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    // From here the value is mantissa x 2^exponent with a whole-number mantissa. Subnormal values
    // (biased exponent 0) have the fixed exponent -1074 and no implicit leading bit, so the next
    // line adds that bit only to the others.
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0) mantissa |= std::uint64_t{1} << 52;
    // Trailing zero bits of the mantissa cancel fractional bits. 0.375 has exponent -54 and 51
    // trailing zero bits, which leaves 3 decimals, exactly the length of ".375".
    int fractionDigits = exponent < 0 ? std::max(0, -exponent - std::countr_zero(mantissa)) : 0;
    // The 320 extra characters hold the whole part, at most 309 digits for a finite double, and
    // the point, so the conversion below cannot run out of room.
    std::vector<char> buffer(static_cast<std::size_t>(fractionDigits) + 320);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::fixed, fractionDigits);
    AssignFixed(n, std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    return n;
}

// A template because the shortest text depends on the type: 0.1f gives "1e-01" as a float, but the
// same value widened to double would need many more digits to round-trip.
template <typename F>
DecimalNumber FromShortest(F value) {
    DecimalNumber n;
    n.floating = true;
    n.negative = std::signbit(value);
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific).ptr;
    AssignScientific(n, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    return n;
}

// Pads the exponent to minDigits and never cuts it: 5 with three digits and a sign is "E+005". A
// minus sign is written whatever positiveSign says.
void AppendExponent(std::string& out, int exponent, char symbol, int minDigits, bool positiveSign) {
    out += symbol;
    if (exponent < 0)
        out += '-';
    else if (positiveSign)
        out += '+';
    char buffer[12];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, exponent < 0 ? -exponent : exponent).ptr;
    for (auto length = end - buffer; length < minDigits; ++length) out += '0';
    out.append(buffer, end);
}

// G: fixed notation unless the exponent reaches maxDigits or falls below -4; trailing zeros never shown.
void AppendGeneral(std::string& out, const DecimalNumber& n, int maxDigits, char exponentSymbol) {
    if (n.negative) out += '-';
    // The scale is one more than the exponent, so these bounds mean exponent >= maxDigits or
    // exponent < -4. 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes
    // "1E-05".
    bool scientific = !n.digits.empty() && (n.scale > maxDigits || n.scale < -3);
    int wholeDigits = scientific ? 1 : n.scale;
    int next = 0;
    if (wholeDigits > 0) {
        for (; next < wholeDigits; ++next) out += DigitAt(n, next);
    } else {
        out += '0';
    }
    // The point appears only if digits remain after the whole part. A negative scale first writes
    // the zeros that are not stored: for 0.05 wholeDigits is -1, which adds one zero before the
    // "5".
    if (next < static_cast<int>(n.digits.size())) {
        out += '.';
        for (int zero = wholeDigits; zero < 0; ++zero) out += '0';
        out.append(n.digits, static_cast<std::size_t>(next));
    }
    if (scientific) AppendExponent(out, n.scale - 1, exponentSymbol, 2, true);
}

// Expects n already rounded to the given decimals; digits beyond them are left out without
// rounding.
void AppendFixed(std::string& out, const DecimalNumber& n, int decimals, bool groups) {
    if (n.negative) out += '-';
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            out += DigitAt(n, i);
            int remaining = n.scale - 1 - i;
            // Groups are counted from the point leftwards, by the digits still to come: 1234567
            // gets a comma after the 1 (six remain) and after the 4 (three remain).
            if (groups && remaining > 0 && remaining % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(n, n.scale + i);
    }
}

void AppendScientific(std::string& out, const DecimalNumber& n, int decimals, char exponentSymbol) {
    if (n.negative) out += '-';
    out += DigitAt(n, 0);
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += DigitAt(n, i);
    }
    // Zero has scale 0, which would give the exponent -1, so it is written as +000 instead.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, exponentSymbol, 3, true);
}

enum class SpecifierKind { Standard, Custom, Invalid };

struct Specifier {
    // Custom is the default, so each early return of ParseSpecifier that leaves kind alone means
    // "not a standard format".
    SpecifierKind kind = SpecifierKind::Custom;
    char letter = 0;     // upper case
    bool lower = false;  // the letter was written in lower case
    int precision = -1;  // -1 when absent
};

constexpr int MaxPrecision = 999;

// Sorts by shape alone: "F2" is standard, "F2x" and "0.00" are custom, "F1000" is invalid. A lone
// letter is standard even when no format uses it; the callers reject such letters later. The empty
// format becomes G without a precision.
Specifier ParseSpecifier(std::string_view format) {
    Specifier specifier;
    if (format.empty()) {
        specifier.kind = SpecifierKind::Standard;
        specifier.letter = 'G';
        return specifier;
    }
    char first = format[0];
    bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (!letter) return specifier;
    std::string_view rest = format.substr(1);
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return specifier;
    specifier.kind = SpecifierKind::Standard;
    specifier.lower = first >= 'a';
    specifier.letter = static_cast<char>(specifier.lower ? first - 'a' + 'A' : first);
    if (!rest.empty()) {
        specifier.precision = 0;
        for (char c : rest) {
            specifier.precision = specifier.precision * 10 + (c - '0');
            // Checked at every digit, so a long run of digits stops here before it can overflow
            // the int. Leading zeros do no harm: "F0002" is precision 2.
            if (specifier.precision > MaxPrecision) {
                specifier.kind = SpecifierKind::Invalid;
                return specifier;
            }
        }
    }
    return specifier;
}

// Letters shared by integers and floating-point values, laid out from a DecimalNumber.
bool AppendDecimalStandard(std::string& out, DecimalNumber n, const Specifier& specifier) {
    char exponentSymbol = specifier.lower ? 'e' : 'E';
    switch (specifier.letter) {
        case 'F':
        case 'N': {
            int decimals = specifier.precision < 0 ? 2 : specifier.precision;
            // The scale counts the digits before the point, so scale + decimals is how many digits
            // to keep: 1234.567 with F2 keeps 4 + 2 and becomes 1234.57.
            RoundAt(n, n.scale + decimals);
            AppendFixed(out, n, decimals, specifier.letter == 'N');
            return true;
        }
        case 'P': {
            int decimals = specifier.precision < 0 ? 2 : specifier.precision;
            // Multiplies by 100 by moving the point, before rounding, so the precision applies to
            // the percentage. Zero keeps scale 0; with scale 2 it would print "00".
            if (!n.digits.empty()) n.scale += 2;
            RoundAt(n, n.scale + decimals);
            AppendFixed(out, n, decimals, true);
            out += " %";
            return true;
        }
        case 'E': {
            int decimals = specifier.precision < 0 ? 6 : specifier.precision;
            // One digit stands before the point, hence the extra one. A carry is already in the
            // scale when the exponent is written.
            RoundAt(n, decimals + 1);
            AppendScientific(out, n, decimals, exponentSymbol);
            return true;
        }
        // Both callers handle G without a positive precision themselves, so the precision is at
        // least 1 here. Rounding comes first because a carry can change the notation: 999.6 with
        // G3 becomes 1000, which is written "1E+03".
        case 'G':
            RoundAt(n, specifier.precision);
            AppendGeneral(out, n, specifier.precision, exponentSymbol);
            return true;
        default:
            return false;
    }
}

// ---- custom formats ----

constexpr std::string_view PerMille = "\u2030";

// Calls visit(index) for each character outside quotes and escapes (it returns the index to go on from) and
// literal(text) for quoted and escaped text.
template <typename Visit, typename Literal>
void WalkSection(std::string_view section, Visit visit, Literal literal) {
    std::size_t i = 0;
    while (i < section.size()) {
        char c = section[i];
        if (c == '\'' || c == '"') {
            std::size_t close = section.find(c, i + 1);
            // An unclosed quote runs to the end of the section instead of being an error.
            if (close == std::string_view::npos) close = section.size();
            literal(section.substr(i + 1, close - i - 1));
            i = std::min(close + 1, section.size());
        } else if (c == '\\') {
            // Takes one byte. The remaining bytes of an escaped multi-byte character go through
            // visit, which copies them as ordinary text; an escaped "‰" therefore no longer
            // matches as a whole and does not scale the value. A backslash at the very end writes
            // nothing.
            if (i + 1 < section.size()) literal(section.substr(i + 1, 1));
            i += 2;
        } else {
            i = visit(i);
        }
    }
}

// Goes through WalkSection so that a ';' in quotes or after a backslash does not split. There is
// always at least one section, possibly empty, and the views point into format.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    WalkSection(
        format,
        [&](std::size_t i) {
            if (format[i] == ';') {
                sections.push_back(format.substr(start, i - start));
                start = i + 1;
            }
            return i + 1;
        },
        [](std::string_view) {});
    sections.push_back(format.substr(start));
    return sections;
}

// Takes the index just after the 'E'. At least one '0' must follow, directly or after a sign;
// otherwise the 'E' is ordinary text.
bool IsExponentAt(std::string_view s, std::size_t i) {
    if (i < s.size() && s[i] == '0') return true;
    return i + 1 < s.size() && (s[i] == '+' || s[i] == '-') && s[i + 1] == '0';
}

struct SectionLayout {
    int placeholders = 0;       // '0' and '#' outside the exponent
    int wholePlaceholders = 0;  // those before the decimal point
    // INT_MAX stands for "no zero placeholder", which makes the comparison with the number of
    // whole placeholders fail in AppendCustom.
    int firstZero = INT_MAX;    // index of the first '0' placeholder
    int zerosEnd = 0;           // index after the last '0' placeholder
    bool groups = false;
    bool scientific = false;
    int scaleAdjust = 0;  // powers of ten added by %, ‰ and scaling commas
};

// Measures a section before anything is written, since rounding and padding need the totals.
// "#,##0.00" gives 6 placeholders, 4 of them whole, firstZero 3, zerosEnd 6 and groups.
SectionLayout Analyze(std::string_view section) {
    SectionLayout layout;
    int pointAt = -1;
    int commaAt = -1;
    int commaRun = 0;
    WalkSection(
        section,
        [&](std::size_t i) {
            char c = section[i];
            switch (c) {
                case '#':
                    ++layout.placeholders;
                    break;
                case '0':
                    layout.firstZero = std::min(layout.firstZero, layout.placeholders);
                    ++layout.placeholders;
                    layout.zerosEnd = layout.placeholders;
                    break;
                case '.':
                    if (pointAt < 0) pointAt = layout.placeholders;
                    break;
                case ',':
                    // Commas before the first placeholder or after the point have no effect.
                    if (layout.placeholders > 0 && pointAt < 0) {
                        // No placeholder since the last comma, so this one extends the same run,
                        // as in "0,,".
                        if (commaAt == layout.placeholders) {
                            ++commaRun;
                            break;
                        }
                        // A placeholder followed the earlier comma, so that one was a group
                        // separator. Only the last run can still turn out to be scaling.
                        if (commaAt >= 0) layout.groups = true;
                        commaAt = layout.placeholders;
                        commaRun = 1;
                    }
                    break;
                case '%':
                    layout.scaleAdjust += 2;
                    break;
                case 'E':
                case 'e':
                    // The exponent's zeros are skipped so that they are not counted as digit
                    // placeholders, which would change the rounding.
                    if (IsExponentAt(section, i + 1)) {
                        layout.scientific = true;
                        ++i;
                        if (section[i] == '+' || section[i] == '-') ++i;
                        while (i < section.size() && section[i] == '0') ++i;
                        return i;
                    }
                    break;
                default:
                    // The sign takes several bytes in UTF-8, so it is compared as a whole and
                    // stepped over as a whole.
                    if (section.substr(i, PerMille.size()) == PerMille) {
                        layout.scaleAdjust += 3;
                        return i + PerMille.size();
                    }
                    break;
            }
            return i + 1;
        },
        [](std::string_view) {});
    layout.wholePlaceholders = pointAt < 0 ? layout.placeholders : pointAt;
    if (commaAt >= 0) {
        // A run that ends at the point or at the end of the placeholders scales: "0,," divides by
        // a million, so 1234567890 becomes 1235. "#,##0," both groups and scales.
        if (commaAt == layout.wholePlaceholders)
            layout.scaleAdjust -= 3 * commaRun;
        else
            layout.groups = true;
    }
    return layout;
}

void AppendCustom(std::string& out, DecimalNumber n, std::string_view format) {
    std::vector<std::string_view> sections = SplitSections(format);
    // A missing or empty section falls back to the first one.
    auto pick = [&](std::size_t index) -> std::size_t {
        return index < sections.size() && !sections[index].empty() ? index : 0;
    };
    std::size_t section = pick(n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    SectionLayout layout;
    // Runs at most twice. A value that rounds to zero in its own section moves to the zero
    // section: 0.001 with "0.00;-0.00;none" gives "none". By then it has no digits, so it is
    // neither scaled nor rounded again.
    for (;;) {
        layout = Analyze(sections[section]);
        if (!n.digits.empty()) {
            n.scale += layout.scaleAdjust;
            int fractionPlaceholders = layout.placeholders - layout.wholePlaceholders;
            // Scientific sections keep one significant digit per placeholder; the others keep the
            // whole part and as many decimals as there are placeholders after the point.
            RoundAt(n, layout.scientific ? layout.placeholders : n.scale + fractionPlaceholders);
            if (n.digits.empty() && pick(2) != section) {
                section = pick(2);
                continue;
            }
        }
        break;
    }

    // The digits each placeholder receives.
    const int whole = layout.wholePlaceholders;
    std::string wholeDigits;
    std::string fractionDigits;
    int exponent = 0;
    if (layout.scientific) {
        // Every whole placeholder takes a digit and the exponent makes up for it: 1234.5 with
        // "0.00E+00" rounds to "123" with scale 4, giving whole "1", fraction "23" and exponent 3.
        for (int i = 0; i < whole; ++i) wholeDigits += DigitAt(n, i);
        if (static_cast<int>(n.digits.size()) > whole)
            fractionDigits = n.digits.substr(static_cast<std::size_t>(whole));
        exponent = n.digits.empty() ? 0 : n.scale - whole;
    } else {
        for (int i = 0; i < n.scale; ++i) wholeDigits += DigitAt(n, i);
        // The leftmost '0' sets the least number of whole digits: in "#00" it has index 1 of 3, so
        // 5 is written "05".
        int minWhole = layout.firstZero < whole ? whole - layout.firstZero : 0;
        if (static_cast<int>(wholeDigits.size()) < minWhole)
            wholeDigits.insert(0, static_cast<std::size_t>(minWhole) - wholeDigits.size(), '0');
        if (n.scale < static_cast<int>(n.digits.size())) {
            // Restores the zeros between the point and the first stored digit: 0.05 has scale -1,
            // so its fraction becomes "05".
            fractionDigits.assign(static_cast<std::size_t>(std::max(0, -n.scale)), '0');
            fractionDigits.append(n.digits, static_cast<std::size_t>(std::max(0, n.scale)));
        }
    }
    const int wholeCount = static_cast<int>(wholeDigits.size());
    // With 12345 and "0-00" two digits overflow. They are written at the first placeholder, ahead
    // of its own digit, which gives "123-45". At most one of overflow and offset is above zero.
    const int overflow = std::max(0, wholeCount - whole);  // digits beyond the placeholders go first
    const int offset = std::max(0, whole - wholeCount);    // placeholders that receive no digit
    const int minFraction = std::max(0, layout.zerosEnd - whole);
    const bool groups = layout.groups && !layout.scientific;

    // Built apart from out because the minus sign goes before everything, literals included: -5
    // with "$0" is "-$5".
    std::string text;
    auto emitWhole = [&](int index) {
        text += wholeDigits[static_cast<std::size_t>(index)];
        int remaining = wholeCount - 1 - index;
        // Separators follow the digit count, not the place of the comma in the format: 1234567
        // with "0,0" is "1,234,567".
        if (groups && remaining > 0 && remaining % 3 == 0) text += ',';
    };
    bool overflowPending = true;
    bool pointSeen = false;
    bool exponentPending = layout.scientific;
    int wholeIndex = 0;
    int fractionIndex = 0;
    std::string_view s = sections[section];
    WalkSection(
        s,
        [&](std::size_t i) {
            char c = s[i];
            // The point triggers this as well, so a format without whole placeholders still shows
            // the whole part: 12.5 with ".00" is "12.50".
            if (overflowPending && (c == '#' || c == '0' || c == '.')) {
                for (int k = 0; k < overflow; ++k) emitWhole(k);
                overflowPending = false;
            }
            switch (c) {
                case '#':
                case '0':
                    if (wholeIndex < whole) {
                        int k = wholeIndex++;
                        if (k >= offset) emitWhole(overflow + k - offset);
                    } else {
                        int k = fractionIndex++;
                        // Past the available digits, places up to the last '0' are filled with
                        // zeros and later '#' write nothing: 1.5 with "0.00#" is "1.50".
                        if (k < static_cast<int>(fractionDigits.size()))
                            text += fractionDigits[static_cast<std::size_t>(k)];
                        else if (k < minFraction)
                            text += '0';
                    }
                    break;
                case '.':
                    if (!pointSeen) {
                        pointSeen = true;
                        // The point is dropped when no decimal follows: 5 with "0.##" is "5".
                        // Later points in the section write nothing.
                        if (minFraction > 0 || !fractionDigits.empty()) text += '.';
                    }
                    break;
                case ',':
                    break;
                case 'E':
                case 'e': {
                    std::size_t next = i + 1;
                    // Only the first exponent is filled in. Later ones are copied with their sign
                    // and zeros, which keeps those zeros from being taken as placeholders that
                    // Analyze did not count.
                    if (exponentPending && IsExponentAt(s, next)) {
                        bool positiveSign = s[next] == '+';
                        if (s[next] == '+' || s[next] == '-') ++next;
                        int zeros = 0;
                        while (next < s.size() && s[next] == '0') {
                            ++zeros;
                            ++next;
                        }
                        AppendExponent(text, exponent, c, std::min(zeros, 10), positiveSign);
                        exponentPending = false;
                        return next;
                    }
                    text += c;
                    if (next < s.size() && (s[next] == '+' || s[next] == '-')) text += s[next++];
                    while (next < s.size() && s[next] == '0') text += s[next++];
                    return next;
                }
                // Percent and per-mille signs are copied here like any other text; their effect is
                // already in the scale.
                default:
                    text += c;
                    break;
            }
            return i + 1;
        },
        [&](std::string_view literal) { text += literal; });

    // The negative section marks the sign with its own text. A negative zero gets a minus only if
    // something was written: -0.001 gives "-0.00" with "0.00" but nothing at all with "#".
    if (n.negative && section == 0 && (!n.digits.empty() || !text.empty())) out += '-';
    out += text;
}

bool AppendInteger(std::uint64_t magnitude, bool negative, std::uint64_t twosComplement, std::string_view format,
                   std::string& out) {
    Specifier specifier = ParseSpecifier(format);
    if (specifier.kind == SpecifierKind::Invalid) return false;
    if (specifier.kind == SpecifierKind::Custom) {
        AppendCustom(out, FromMagnitude(magnitude, negative), format);
        return true;
    }
    char buffer[24];
    switch (specifier.letter) {
        case 'G':
            // G with a precision needs rounding and goes to the shared code below. Without one, or
            // with 0, the digits are written in full as for D.
            if (specifier.precision > 0) break;
            [[fallthrough]];
        case 'D': {
            if (negative) out += '-';
            auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
            // The sign does not count towards the precision: -5 with D3 is "-005". An absent
            // precision is -1 and pads nothing.
            for (auto length = end - buffer; length < specifier.precision; ++length) out += '0';
            out.append(buffer, end);
            return true;
        }
        case 'X': {
            auto end = std::to_chars(buffer, buffer + sizeof buffer, twosComplement, 16).ptr;
            for (auto length = end - buffer; length < specifier.precision; ++length) out += '0';
            // to_chars writes lower-case hexadecimal digits, so only the upper-case form needs
            // converting.
            if (!specifier.lower)
                std::transform(buffer, end, buffer, [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
            out.append(buffer, end);
            return true;
        }
        default:
            break;
    }
    return AppendDecimalStandard(out, FromMagnitude(magnitude, negative), specifier);
}

// The format is checked before the value, so an unsuitable format string fails for NaN and
// infinity just as it does for ordinary numbers.
template <typename F>
bool AppendFloating(F value, std::string_view format, std::string& out) {
    constexpr bool isFloat = std::is_same_v<F, float>;
    constexpr int generalDigits = isFloat ? 7 : 15;
    Specifier specifier = ParseSpecifier(format);
    if (specifier.kind == SpecifierKind::Invalid) return false;
    if (specifier.kind == SpecifierKind::Standard &&
        std::string_view("GRFNPE").find(specifier.letter) == std::string_view::npos)
        return false;
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    if (specifier.kind == SpecifierKind::Custom) {
        DecimalNumber n = FromExact(value);
        // Cutting to 15 or 7 digits first turns near-ties into ties: the double 1.005 is slightly
        // below that value, yet it becomes exactly 1.005 here and "0.00" gives "1.01", where F2
        // gives "1.00".
        RoundAt(n, generalDigits);
        AppendCustom(out, std::move(n), format);
        return true;
    }
    if (specifier.letter == 'R' || (specifier.letter == 'G' && specifier.precision <= 0)) {
        DecimalNumber n = FromShortest(value);
        // The limit grows with the shortest text so that no digit has to move into an exponent:
        // 16777216f has 8 digits and is written in full, while 10000000f has one digit, keeps the
        // limit 7 and becomes "1E+07".
        int maxDigits = std::max(static_cast<int>(n.digits.size()), generalDigits);
        AppendGeneral(out, n, maxDigits, specifier.lower ? 'e' : 'E');
        return true;
    }
    // Widening a float to double is exact, so its true value shows at high precision: 0.1f with
    // F10 is "0.1000000015".
    return AppendDecimalStandard(out, FromExact(value), specifier);
}

// Negates in unsigned arithmetic, because negating the lowest signed value would overflow.
std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::uint64_t WidthMask(int byteWidth) {
    // Shifting a 64-bit value by 64 is undefined, so the full width is a case of its own.
    return byteWidth >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * byteWidth)) - 1;
}

}  // namespace

namespace detail {

// The value arrives sign-extended to 64 bits. The mask cuts it back to the argument's width, so a
// signed char of -1 with X is "FF" rather than sixteen F's.
bool AppendSigned(std::int64_t value, int byteWidth, std::string_view format, std::string& out) {
    return AppendInteger(Magnitude(value), value < 0, static_cast<std::uint64_t>(value) & WidthMask(byteWidth), format,
                         out);
}

bool AppendUnsigned(std::uint64_t value, int byteWidth, std::string_view format, std::string& out) {
    return AppendInteger(value, false, value & WidthMask(byteWidth), format, out);
}

bool AppendDouble(double value, std::string_view format, std::string& out) {
    return AppendFloating(value, format, out);
}

// Stays a float on the way in, which selects the 7-digit limit and the float's own shortest text.
bool AppendFloat(float value, std::string_view format, std::string& out) {
    return AppendFloating(value, format, out);
}

}  // namespace detail

std::string ToString(double value) {
    std::string out;
    // The empty format suits every floating-point value, so the result needs no check.
    AppendFloating(value, {}, out);
    return out;
}

std::string ToString(float value) {
    std::string out;
    AppendFloating(value, {}, out);
    return out;
}

std::string ToString(long long value) {
    // The longest results, the lowest signed and the highest unsigned 64-bit value, take 20
    // characters.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ToString(unsigned long long value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace platform::text
