#pragma once
// The order both page tests print, and where its words must lie on the paper: positions
// are the report's, thousandths of an inch in the page area, read back in points.

#include <vector>

#include <QString>

#include "globals.h"
#include "pdf_words.h"

namespace support {

/// 2 copies, Kansas, outside the USA: 199.98, 199.98 x 0.0590 = 11.79882 -> 11.80, shipping
/// 6.00, total 217.78.
inline void fillOrder() {
    OrderName = "Jane Q. Smith";
    OrderCompany = "Acme Widgets Ltd";
    OrderAddress1 = "12 Main Street";
    OrderAddress2 = "Suite 4B";
    OrderCityStateZip = "Topeka, KS  66603";
    OrderWorkPhone = "785-555-0100";
    OrderHomePhone = "785-555-0199";
    OrderFaxPhone = "785-555-0142";
    OrderEmail = "jane@acme.example";
    OrderCopies = 2;
    KansasResident = 1;
    USResident = 0;
}

enum class Edge { Left, Right, Centre, Amount };

struct Placed {
    const char* phrase;
    int x, y;  // where `edge` of the words and their top lie
    Edge edge;
    int points = 10;  // the font's size
};

// Digits of a Times face are half an em wide: an n$10.2 amount at 10 point fills 50 points.
inline constexpr double kAmountWidth = 10 * 5.0;

inline std::vector<Placed> orderPage() {
    return {
        {"VOK Tools For Windows", 10 + 3000, 10, Edge::Centre, 18},
        {"ORDER FORM", 31 + 5969 / 2, 313, Edge::Centre, 12},
        {"Name:", 677, 719, Edge::Left},
        {"Jane Q. Smith", 1125, 729, Edge::Left},
        {"Company:", 458, 917, Edge::Left},
        {"Acme Widgets Ltd", 1125, 917, Edge::Left},
        {"Address:", 510, 1094, Edge::Left},
        {"12 Main Street", 1125, 1083, Edge::Left},
        {"Suite 4B", 1125, 1271, Edge::Left},
        {"City, State Zip:", 146, 1448, Edge::Left},
        {"Topeka, KS 66603", 1125, 1438, Edge::Left},
        {"Work Phone:", 281, 2031, Edge::Left},
        {"785-555-0100", 1104, 2021, Edge::Left},
        {"Home Phone:", 281, 2229, Edge::Left},
        {"785-555-0199", 1104, 2198, Edge::Left},
        {"Fax Phone:", 406, 2406, Edge::Left},
        {"785-555-0142", 1104, 2385, Edge::Left},
        {"@email:", 583, 2583, Edge::Left},
        {"jane@acme.example", 1104, 2563, Edge::Left},
        {"2", 4031 + 281, 3448, Edge::Right},  // the copies, right-aligned in their width
        {"copy =", 4365, 3438, Edge::Left},
        {"$199.98", 4979, 3427, Edge::Amount},  // subtotal
        {"$11.80", 4990, 3667, Edge::Amount},   // tax
        {"US residents - Shipping and Handling (Included)", 438, 3990, Edge::Left},
        {"$6.00", 4979, 4250, Edge::Amount},    // shipping
        {"$217.78", 4990, 4531, Edge::Amount},  // total
        {"Signature:", 438, 5198, Edge::Left},
        {"Date:", 3260, 5198, Edge::Left},
        {"Make Checks or Money Orders payable to :", 719, 6104, Edge::Left},
        {"Mail To:", 1573, 6385, Edge::Left},
        {"P.O. Box 4417", 2094, 6573, Edge::Left},
    };
}

/// Empty when `p` lies in its place within `tolerance` points; else what was found instead.
/// A reader puts the top of a word at its font's ascent above the baseline, and fonts that
/// passed through the print system may state another ascent: `ascentShift` (points per
/// point of font size) moves the expected top by that difference.
inline QString misplaced(const std::vector<Word>& words, const Placed& p, double tolerance,
                         double ascentShift = 0) {
    const auto box = findPhrase(words, p.phrase);
    if (!box) return QString("not on the page: %1").arg(p.phrase);
    const double at = p.edge == Edge::Left     ? box->left()
                      : p.edge == Edge::Right  ? box->right()
                      : p.edge == Edge::Centre ? box->center().x()
                                               : box->right() - kAmountWidth;
    const double top = pagePoints(p.y) + ascentShift * p.points;
    if (qAbs(at - pagePoints(p.x)) < tolerance && qAbs(box->top() - top) < tolerance) return {};
    return QString("%1 at %2, %3 pt, not %4, %5")
        .arg(p.phrase)
        .arg(at)
        .arg(box->top())
        .arg(pagePoints(p.x))
        .arg(top);
}

}  // namespace support
