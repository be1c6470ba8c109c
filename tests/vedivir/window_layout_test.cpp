// Every window of the program, on every page of its tab sheets, laid out with nothing cut
// off and nothing overlapping. Run at scale 1, at QT_SCALE_FACTOR=2 and with 144-dpi
// fonts (QT_FONT_DPI, which Qt turns into a scale of 1.5): every control lies
// within its parent, shows its whole caption, image or value (a number field its widest
// number), no two controls side by side overlap, a box holds whole what it touches, and
// the menu bar and tab bars show all their items.

#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "every_window.h"
#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/picture.h"

namespace {

using rt::ControlKind;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The width of text a line edit shows without scrolling.
int textRoom(const QLineEdit* edit) {
    const int frame =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = edit->textMargins();
    constexpr int kInnerMargin = 2;  // QLineEdit's own, each side
    return edit->contentsRect().width() - 2 * frame - 2 * kInnerMargin - margins.left() -
           margins.right();
}

// The widest text a field's picture shows: its value now, and for numbers, dates and
// times a full width of digits, up to the 11 characters of a 32-bit number (no bound field
// is wider).
QStringList widestTexts(const rt::ControlDef& c, const QString& shown) {
    QString value = shown;  // a text field's trailing blanks are no part of what shows
    while (value.endsWith(u' ')) value.chop(1);
    QStringList texts{value};
    const auto picture = rt::Picture::parse(c.picture);
    if (!picture) return texts;
    switch (picture->kind()) {
        case rt::Picture::Kind::Text:
            break;
        case rt::Picture::Kind::Date:
            texts << QString::fromStdString(picture->formatDate(rt::daysFromCivil(9, 30, 1998)));
            [[fallthrough]];
        default:
            texts << QString(std::min(picture->width(), 11), u'0');
    }
    return texts;
}

// Texts the layout cuts today, for the window's definition to mend: each is given a width
// for the original font, and the substituted font's text is a pixel wider. Qt Test reports
// them as expected failures, and as a failure once one of them fits.
struct KnownCut {
    std::string_view window;
    int control;
};
constexpr KnownCut kKnownCuts[] = {
    {"TIMEROUTINES$WINDOW", 2},   // "(DosShort)", 33 units wide
    {"TIMEROUTINES$WINDOW", 33},  // "(HundIn)", 27 units wide
    {"VOKMSGFUNC$WINDOW", 13},    // "(BeepIt)", 25 units wide
};

bool knownCut(std::string_view window, int control) {
    return std::any_of(std::begin(kKnownCuts), std::end(kKnownCuts), [&](const KnownCut& k) {
        return k.window == window && k.control == control;
    });
}

struct Placed {
    int control;
    ControlKind kind;
    QRegion region;  // where it draws, in its parent's coordinates
};

// Where a control draws over its parent: a text where its letters are (a label's line box
// has blank leading around them), a tab sheet its tabs and its pane (not the empty rest
// of the tab bar's strip), anything else its whole rectangle.
QRegion covered(const rt::ControlDef& c, QWidget* widget) {
    const QPoint at = widget->geometry().topLeft();
    if (auto* sheet = qobject_cast<QTabWidget*>(widget)) {
        const QTabBar* bar = sheet->tabBar();
        QRegion region(QRect(0, bar->geometry().bottom() + 1, sheet->width(),
                             sheet->height() - bar->geometry().bottom() - 1));
        for (int i = 0; i < bar->count(); ++i)
            region += bar->tabRect(i).translated(bar->geometry().topLeft());
        return region.translated(at);
    }
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || c.kind == ControlKind::Image || label->text().isEmpty())
        return widget->geometry();
    const QFontMetrics fm = label->fontMetrics();
    const QRect line =
        fm.boundingRect(label->contentsRect(), int(label->alignment()), label->text());
    const QRect ink = fm.tightBoundingRect(label->text());
    return ink.translated(line.left(), line.top() + fm.ascent()).translated(at);
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.valid());
        rt::setFixedClock(rt::Moment{71268, 1});
        const QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("scale %.2f, %.0f dpi fonts", screen->devicePixelRatio(),
              screen->logicalDotsPerInch());
    }
    void cleanup() { support::closeAll(); }

    void nothingCutOffOrOverlapping_data() { support::windowRows(); }
    void nothingCutOffOrOverlapping() {
        QFETCH(int, window);
        const vedivir::ProgramWindow& pw = support::programWindow(window);
        rt::Window* w = support::openWindow(pw);
        QVERIFY(w);
        checkMenuBar(*w);
        support::forEachPage(*w, [&](const QString& page) { checkPage(*w, page); });
    }

  private:
    static void checkMenuBar(rt::Window& w) {
        auto* bar = w.widget()->findChild<QMenuBar*>();
        if (!bar) return;
        for (QAction* a : bar->actions())
            QVERIFY2(
                bar->rect().contains(bar->actionGeometry(a)) && !bar->actionGeometry(a).isEmpty(),
                qPrintable(QStringLiteral("menu bar hides \"%1\"").arg(a->text())));
    }

    static void checkPage(rt::Window& w, const QString& page) {
        const auto& controls = w.definition().controls;
        std::vector<std::pair<QWidget*, Placed>> shown;
        for (int n = 1; n <= static_cast<int>(controls.size()); ++n) {
            const rt::ControlDef& c = controls[static_cast<std::size_t>(n - 1)];
            QWidget* widget = w.widget(n);
            if (!widget || !widget->isVisible() || c.kind == ControlKind::Menu ||
                c.kind == ControlKind::Item || c.kind == ControlKind::Separator ||
                c.kind == ControlKind::Tab)
                continue;
            const QString where = page + QStringLiteral("control %1 %2 \"%3\" ")
                                             .arg(n)
                                             .arg(rectText(widget->geometry()))
                                             .arg(qs(c.text));
            QWidget* parent = widget->parentWidget();
            QVERIFY2(parent && parent->rect().contains(widget->geometry()),
                     qPrintable(where + "is cut off by its parent " +
                                rectText(parent ? parent->rect() : QRect())));
            checkContent(w.definition().name, n, c, widget, where);
            shown.push_back({widget, {n, c.kind, covered(c, widget)}});
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) checkApart(shown[i], shown[j], page);
    }

    // What a control shows fits it.
    static void checkContent(std::string_view window, int control, const rt::ControlDef& c,
                             QWidget* widget, const QString& where) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (c.kind == ControlKind::Image) {
                if (label->hasScaledContents() || label->pixmap().isNull()) return;
                QVERIFY2(label->contentsRect().size().expandedTo(
                             label->pixmap().deviceIndependentSize().toSize()) ==
                             label->contentsRect().size(),
                         qPrintable(where + "cuts its image"));
                return;
            }
            const QSize text = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
            if (knownCut(window, control))
                QEXPECT_FAIL("", "a width one pixel short for the substituted font", Continue);
            QVERIFY2(
                label->contentsRect().width() >= text.width() &&
                    label->contentsRect().height() >= text.height(),
                qPrintable(
                    where +
                    QStringLiteral("cuts its text, %1x%2").arg(text.width()).arg(text.height())));
            return;
        }
        if (auto* sheet = qobject_cast<QTabWidget*>(widget)) {
            const QTabBar* bar = sheet->tabBar();
            for (int i = 0; i < bar->count(); ++i)
                QVERIFY2(bar->rect().contains(bar->tabRect(i)),
                         qPrintable(where + "hides the tab " + bar->tabText(i)));
            return;
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            const int margin =
                button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            QVERIFY2(button->width() >= text.width() + margin && button->height() >= text.height(),
                     qPrintable(where + "cuts its caption"));
            return;
        }
        QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit && qobject_cast<QAbstractSpinBox*>(widget))
            edit = widget->findChild<QLineEdit*>();
        if (!edit) return;
        for (const QString& text : widestTexts(c, edit->text())) {
            const int width = edit->fontMetrics().horizontalAdvance(text);
            QVERIFY2(width <= textRoom(edit),
                     qPrintable(where + QStringLiteral("cannot show \"%1\": %2 pixels in %3")
                                            .arg(text)
                                            .arg(width)
                                            .arg(textRoom(edit))));
            const int height = edit->fontMetrics().tightBoundingRect(text).height();
            QVERIFY2(height <= edit->contentsRect().height(),
                     qPrintable(where + QStringLiteral("cuts the height of \"%1\"").arg(text)));
        }
    }

    // Two controls on one parent: apart, or one a box or tab sheet wholly holding the other.
    static void checkApart(const std::pair<QWidget*, Placed>& a,
                           const std::pair<QWidget*, Placed>& b, const QString& page) {
        if (a.first->parentWidget() != b.first->parentWidget()) return;
        if (a.second.kind == ControlKind::Region || b.second.kind == ControlKind::Region) return;
        const QRegion& ra = a.second.region;
        const QRegion& rb = b.second.region;
        if (!ra.intersects(rb)) return;
        const auto holds = [](const Placed& outer, const Placed& inner) {
            return outer.kind == ControlKind::Box &&
                   outer.region.boundingRect().contains(inner.region.boundingRect());
        };
        QVERIFY2(holds(a.second, b.second) || holds(b.second, a.second),
                 qPrintable(page + QStringLiteral("controls %1 %2 and %3 %4 overlap")
                                       .arg(a.second.control)
                                       .arg(rectText(ra.boundingRect()))
                                       .arg(b.second.control)
                                       .arg(rectText(rb.boundingRect()))));
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
