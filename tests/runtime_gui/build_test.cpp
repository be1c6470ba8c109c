// Widgets built from a definition: numbering, kinds, menus, dialog units, placement.

#include <limits>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "fixture.h"
#include "runtime/dialog_units.h"

using namespace fixture;

// Builds windows from definition tables and checks what comes out: which widget or action stands
// behind each control number, how menus nest, where controls sit, and how dialog units turn into
// pixels and back. A test with a partner whose name ends in _data runs once for each row the
// partner adds; the others run once. Those that need a window build a fresh one over local fields,
// so no window state passes from one test to the next. Where layout or events matter, the window
// first goes through openAndSettle with a Recorder, and the checks follow.
class BuildTest : public QObject {
    Q_OBJECT

  private slots:
    void widgetsFollowDefinitionOrder_data();
    void widgetsFollowDefinitionOrder();
    void menusNestAsDefined();
    void separatorAboveAnItemIsNoControl();
    void menuItemsAreAcceptedByNumber_data();
    void menuItemsAreAcceptedByNumber();
    void dialogUnitsFollowTheFont();
    void dialogUnitsRoundTrip_data();
    void dialogUnitsRoundTrip();
    void dialogUnitsSaturate_data();
    void dialogUnitsSaturate();
    void controlsSitAtTheirDialogUnits_data();
    void controlsSitAtTheirDialogUnits();
    void clientAreaHasTheDefinedSizeAndIsCentred();
    void controlStyleComesFromTheDefinition();
    void imagesLoadFromResourcesOrStayEmpty();
    void spinBoxesTellScreenReadersTheirValue();
};

// The class names are the public Qt base classes, so a row holds even when the widget built is a
// subclass. Column names and types must match the QFETCH calls in the test, which is why the
// control numbers are cast to int.
void BuildTest::widgetsFollowDefinitionOrder_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::newRow("menu") << int(kFileMenu) << "QMenu"
                          << "&File";
    QTest::newRow("submenu") << int(kMoreMenu) << "QMenu"
                             << "&More";
    QTest::newRow("spin") << int(kLowDate) << "QAbstractSpinBox"
                          << "";
    QTest::newRow("prompt") << int(kPrompt) << "QLabel"
                            << "(LowDate)";
    QTest::newRow("tab sheet") << int(kSheet) << "QTabWidget"
                               << "";
    QTest::newRow("entry on a tab") << int(kDayName) << "QLineEdit"
                                    << "";
    QTest::newRow("region") << int(kRegion) << "QWidget"
                            << "";
    QTest::newRow("button") << int(kCloseButton) << "QPushButton"
                            << "Close";
    QTest::newRow("image") << int(kImage) << "QLabel"
                           << "";
    QTest::newRow("box") << int(kBox) << "QGroupBox"
                         << "";
}

// The fields are declared before the window and so are destroyed after it: the window works on
// them through the references it was given.
void BuildTest::widgetsFollowDefinitionOrder() {
    QFETCH(int, control);
    QFETCH(QString, className);
    QFETCH(QString, text);
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    QWidget* widget = w.widget(control);
    QVERIFY(widget);
    // inherits() looks up the whole chain of base classes, and on failure the message names the
    // class really built.
    QVERIFY2(widget->inherits(className.toLatin1()), widget->metaObject()->className());
    // Which of the three comparisons runs depends on the widget's type. The text column counts for
    // labels, buttons and menus only; for a spin box, tab sheet, entry, region or group box it is
    // not compared.
    if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    if (auto* menu = qobject_cast<QMenu*>(widget)) QCOMPARE(menu->title(), text);
    // Number 0 is the window itself: it is its own top-level widget, while the controls are
    // numbered from 1.
    QCOMPARE(w.widget(0), w.widget(0)->window());
}

// Compares whole action lists, so a missing, extra or misplaced entry fails as surely as a wrong
// one. A submenu appears in its parent's list as its menuAction, which is why that stands between
// the numbered items.
void BuildTest::menusNestAsDefined() {
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    auto* bar = qobject_cast<QMainWindow*>(w.widget(0))->menuBar();
    auto* file = qobject_cast<QMenu*>(w.widget(kFileMenu));
    auto* more = qobject_cast<QMenu*>(w.widget(kMoreMenu));
    QVERIFY(file && more);
    // The bar holds a menu and a plain item side by side, in the order of their definition.
    QCOMPARE(bar->actions(), (QList<QAction*>{file->menuAction(), w.action(kAboutItem)}));
    QCOMPARE(file->actions(),
             (QList<QAction*>{w.action(kOpenItem), more->menuAction(), w.action(kSeparator),
                              w.action(kExitItem), w.action(kPrintItem)}));
    QVERIFY(w.action(kSeparator)->isSeparator());
    QCOMPARE(more->actions(), QList<QAction*>{w.action(kDeepItem)});
    QCOMPARE(w.action(kExitItem)->text(), QString("E&xit"));
    // An item in a menu has an action but no widget, and a spin box has a widget but no action;
    // asking for the wrong kind gives null, which callers can test for.
    QVERIFY(!w.widget(kOpenItem));
    QVERIFY(!w.action(kLowDate));
}

// A separator asked for with separatorBefore takes no number of its own. Three rows give controls
// 1 to 3, yet the menu holds three actions for its two items: item 2, the unnumbered line, item 3.
// If the line were counted, the numbers of all later controls would shift and their events would
// reach the wrong handler.
void BuildTest::separatorAboveAnItemIsNoControl() {
    static constexpr std::array<ControlDef, 3> rows = {{
        {.kind = ControlKind::Menu, .text = "&Print"},
        {.kind = ControlKind::Item, .parent = 1, .text = "&Print"},
        {.kind = ControlKind::Item, .parent = 1, .text = "E&xit", .separatorBefore = true},
    }};
    static constexpr rt::WindowDef def{.module = "tests",
                                       .name = "SEP$WINDOW",
                                       .title = "Separator",
                                       .w = 60,
                                       .h = 30,
                                       .controls = rows};
    rt::Window w(def, {});
    // Control 1 is the menu; its action leads to the QMenu that holds the two items.
    const QList<QAction*> actions = w.action(1)->menu()->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0], w.action(2));
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2], w.action(3));
    QCOMPARE(w.action(3)->text(), QString("E&xit"));
}

// The three rows differ in depth: directly in a menu, one menu deeper, and on the bar with no menu
// around it. The number reported must be the item's own in each case.
void BuildTest::menuItemsAreAcceptedByNumber_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("item in a menu") << int(kOpenItem);
    QTest::newRow("item in a submenu") << int(kDeepItem);
    QTest::newRow("item on the bar") << int(kAboutItem);
}

void BuildTest::menuItemsAreAcceptedByNumber() {
    QFETCH(int, control);
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    // trigger() fires the action as a click on the item would, without opening the menu, so the
    // test does not depend on popups or the pointer.
    w.action(control)->trigger();
    const QString expected = "Accepted:" + QString::number(control);
    // Waits for the event first, then compares the whole significant sequence, so that a second
    // Accepted or another significant event before it would fail too. Accepting an item must leave
    // the window open.
    QTRY_VERIFY(r.events.contains(expected));
    QCOMPARE(r.significant(), "OpenWindow:0 " + expected);
    QVERIFY(w.isOpen());
}

// Checks the base units against the font's own measurements instead of fixed pixel numbers, since
// the font that stands in for the one asked for can differ between machines.
void BuildTest::dialogUnitsFollowTheFont() {
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    const rt::DialogUnits units = w.dialogUnits();
    const QFontMetrics metrics(w.widget(0)->font());
    // The window font is the one asked for by name, whatever fontconfig gave for it.
    QCOMPARE(w.widget(0)->font().pointSize(), 8);
    // 52 letters are 52 average characters, 208 horizontal units, but for the rounding of
    // the average to whole pixels (at most half a pixel per character).
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Half a pixel on each of 52 letters is 26 pixels, and a pixel is 4 / baseX units, which gives
    // 208 * 0.5 / baseX. With a base of 6 that is 17.3 units; the 1 added covers the rounding of
    // the conversion itself.
    const double slack = 208 * 0.5 / units.baseX() + 1;
    QVERIFY2(qAbs(units.fromPixelsX(letters) - 208) <= slack,
             qPrintable(QString::number(units.fromPixelsX(letters))));
    // The horizontal base is the average letter width rounded to whole pixels; four horizontal
    // units make one base.
    QCOMPARE(units.baseX(), qRound(letters / 52.0));
    // A line of text is eight vertical units.
    QCOMPARE(units.fromPixelsY(metrics.height()), 8);
    QCOMPARE(units.toPixelsY(8), metrics.height());
    // Sanity: a base too small would make unit round trips lossy.
    QVERIFY(units.baseX() >= 5);
    QVERIFY(units.baseY() >= 9);
}

// Pixels are units * baseX / 4 across and units * baseY / 8 down, rounded to the nearest. The
// negative row mirrors the window width exactly: halves round away from zero, so -586.5 becomes
// -587 and not -586.
void BuildTest::dialogUnitsRoundTrip_data() {
    QTest::addColumn<int>("baseX");
    QTest::addColumn<int>("baseY");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("pixelsX");
    QTest::addColumn<int>("pixelsY");
    QTest::newRow("zero") << 6 << 13 << 0 << 0 << 0;
    QTest::newRow("half rounds up") << 6 << 13 << 1 << 2 << 2;      // 1.5 -> 2, 1.625 -> 2
    QTest::newRow("window width") << 6 << 13 << 391 << 587 << 635;  // 586.5, 635.375
    QTest::newRow("negative is symmetric") << 6 << 13 << -391 << -587 << -635;
    QTest::newRow("wide font") << 7 << 16 << 100 << 175 << 200;
}

void BuildTest::dialogUnitsRoundTrip() {
    QFETCH(int, baseX);
    QFETCH(int, baseY);
    QFETCH(int, units);
    QFETCH(int, pixelsX);
    QFETCH(int, pixelsY);
    const rt::DialogUnits du(baseX, baseY);
    QCOMPARE(du.toPixelsX(units), pixelsX);
    QCOMPARE(du.toPixelsY(units), pixelsY);
    QCOMPARE(du.fromPixelsX(pixelsX), units);
    QCOMPARE(du.fromPixelsY(pixelsY), units);
    // Beyond the rows, each unit from -500 to 500 must survive the way to pixels and back. A
    // conversion that cut off instead of rounding would fail at once: one unit at base 6 is 1.5
    // pixels, cut to 1, and 1 pixel is 0.67 units, cut to 0.
    for (int u = -500; u <= 500; ++u) {
        QCOMPARE(du.fromPixelsX(du.toPixelsX(u)), u);
        QCOMPARE(du.fromPixelsY(du.toPixelsY(u)), u);
    }
}

// A conversion past the int range stops at its end instead of wrapping to the other sign.
void BuildTest::dialogUnitsSaturate_data() {
    // One base serves both directions here, so the horizontal factor is twice the vertical one and
    // the two can saturate at different sizes. In the first row only the horizontal result is past
    // the end: 2147483647 * 6 / 8 is 1610612735.25 and still fits.
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("pixelsX");
    QTest::addColumn<int>("pixelsY");
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    QTest::newRow("largest units")
        << 6 << kMax << kMax << 1610612735;  // * 6/4 is past the end; * 6/8
    QTest::newRow("smallest units") << 6 << kMin << kMin << -1610612736;
    // Half the largest int times 64 / 4 or 64 / 8 is past the end both ways, although the units
    // themselves are well inside the range.
    QTest::newRow("wide base") << 64 << kMax / 2 << kMax << kMax;
}

void BuildTest::dialogUnitsSaturate() {
    QFETCH(int, base);
    QFETCH(int, units);
    QFETCH(int, pixelsX);
    QFETCH(int, pixelsY);
    const rt::DialogUnits du(base, base);
    QCOMPARE(du.toPixelsX(units), pixelsX);
    QCOMPARE(du.toPixelsY(units), pixelsY);
    const rt::DialogUnits tiny(1, 1);  // four and eight units to the pixel
    // The way back can overflow as well: at a base of 1 a pixel is four units, so even half the
    // largest int runs over. The sign of the input decides at which end the result stops.
    QCOMPARE(tiny.fromPixelsX(units),
             units > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
}

// naturalSize marks controls whose size comes from the widget's own hint; the others must match
// the width and height of their definition.
void BuildTest::controlsSitAtTheirDialogUnits_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("naturalSize");
    QTest::newRow("prompt, natural size") << int(kPrompt) << true;
    QTest::newRow("spin, natural size") << int(kLowDate) << true;
    QTest::newRow("button, given size") << int(kCloseButton) << false;
    QTest::newRow("spin on page 1, window coordinates") << int(kMonth) << true;
    QTest::newRow("entry on page 2, window coordinates") << int(kWeekday) << true;
    QTest::newRow("tab sheet") << int(kSheet) << false;
}

void BuildTest::controlsSitAtTheirDialogUnits() {
    QFETCH(int, control);
    QFETCH(bool, naturalSize);
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    const rt::DialogUnits units = w.dialogUnits();
    // Control numbers start at 1 and the table at 0, hence the shift by one.
    const rt::ControlDef& def = kControls[control - 1];
    auto* sheet = qobject_cast<QTabWidget*>(w.widget(kSheet));
    // Only the current page of a tab sheet is laid out and shown, so the second page must come to
    // the front before the position of a control on it means anything.
    if (control == kWeekday) sheet->setCurrentIndex(1);  // laid out once shown
    QWidget* widget = w.widget(control);
    QWidget* client = qobject_cast<QMainWindow*>(w.widget(0))->centralWidget();
    // Positions are defined from the corner of the client area even for a control whose parent is
    // a tab page, so the point is mapped to the central widget rather than read from pos(). The
    // comparison is retried because layout may still be under way after a page change.
    QTRY_COMPARE(widget->mapTo(client, QPoint(0, 0)), units.toPixels(QPoint(def.x, def.y)));
    if (naturalSize)
        QCOMPARE(widget->size().height(), widget->sizeHint().height());
    else
        QCOMPARE(widget->size(), units.toPixels(QSize(def.w, def.h)));
}

// The defined size is that of the central widget alone: the menu bar, status bar and frame come on
// top of it.
void BuildTest::clientAreaHasTheDefinedSizeAndIsCentred() {
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    auto* window = qobject_cast<QMainWindow*>(w.widget(0));
    const rt::DialogUnits units = w.dialogUnits();
    QTRY_COMPARE(window->centralWidget()->size(), units.toPixels(QSize(kWindow.w, kWindow.h)));
    QVERIFY(window->statusBar()->isVisible());
    // One section drawn as wide as the window, as high as a line of its text.
    const auto* section = window->statusBar()->findChild<QLabel*>();
    QVERIFY(section && section->isVisible() && section->frameShape() != QFrame::NoFrame);
    QVERIFY(section->width() >= window->width() * 9 / 10);
    QVERIFY(section->height() >= window->fontMetrics().height());
    // The geometry is reported in dialog units, so a window nobody resized gives back the numbers
    // of its definition despite the rounding to pixels in between.
    QCOMPARE(w.geometry().w, kWindow.w);
    QCOMPARE(w.geometry().h, kWindow.h);
    const QRect screen = window->screen()->availableGeometry();
    // One pixel is allowed because the centre of an even width or height falls between two pixels.
    QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(window->windowTitle(), QString("Fixture"));
    w.setTitle("Renamed");
    QCOMPARE(window->windowTitle(), QString("Renamed"));
}

void BuildTest::controlStyleComesFromTheDefinition() {
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    QWidget* prompt = w.widget(kPrompt);
    QVERIFY(prompt->font().bold());
    QCOMPARE(prompt->font().pointSize(), 8);
    QCOMPARE(prompt->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    QCOMPARE(w.widget(kLowDate)->toolTip(), QString("Start date"));
    auto* sheet = qobject_cast<QTabWidget*>(w.widget(kSheet));
    QCOMPARE(sheet->count(), 2);
    QCOMPARE(sheet->tabText(1), QString("Page 2"));
    QCOMPARE(sheet->widget(0), w.widget(kPage1));
    // A control on a page is a child of that page's widget, so it is hidden and shown with the
    // page.
    QCOMPARE(w.widget(kMonth)->parentWidget(), w.widget(kPage1));
    w.setButtonText(kCloseButton, "&Done");
    QCOMPARE(qobject_cast<QPushButton*>(w.widget(kCloseButton))->text(), QString("&Done"));
}

void BuildTest::imagesLoadFromResourcesOrStayEmpty() {
    Fields fields;
    rt::Window w(kWindow, fields.refs());
    auto* image = qobject_cast<QLabel*>(w.widget(kImage));
    // The pixmap keeps the 6 by 4 pixels of its source while the label takes the defined 12 by 8
    // dialog units; scaled contents bridge the two.
    QCOMPARE(image->pixmap().size(), QSize(6, 4));
    QVERIFY(image->hasScaledContents());
    QCOMPARE(image->size(), w.dialogUnits().toPixels(QSize(12, 8)));
    auto* missing = qobject_cast<QLabel*>(w.widget(kMissingImage));
    // A picture that cannot be found still gives a label with its number, so later controls keep
    // theirs.
    QVERIFY(missing->pixmap().isNull());
}

// A screen reader reads the value a number box holds and its bounds, following a step; a
// date box is read as it shows the date, never as its day number, and offers no number.
void BuildTest::spinBoxesTellScreenReadersTheirValue() {
    Fields f;
    f.lowDate = rt::packDate(71268);
    f.number = -42;
    rt::Window w(kWindow, f.refs());
    Recorder r;
    QVERIFY(openAndSettle(w, r));
    struct Row {
        int control;
        double value;
        bool bounded;  // a 16-bit field within a wider picture: the field's bounds
    };
    QAccessibleInterface* date = QAccessible::queryAccessibleInterface(w.widget(kLowDate));
    // Without a value interface a reader has no number to announce and falls back on the text,
    // which is the date as shown.
    QVERIFY(date && !date->valueInterface());
    auto* dateBox = static_cast<QAbstractSpinBox*>(w.widget(kLowDate));
    QCOMPARE(date->text(QAccessible::Value), dateBox->text());
    QVERIFY(date->textInterface());
    QCOMPARE(date->textInterface()->text(0, date->textInterface()->characterCount()),
             dateBox->text());
    // The interface fetched before the step is used again after it: it must follow the box and not
    // keep the earlier text. The step takes day 71268 to 71269, the number that must not show up.
    dateBox->stepBy(1);
    QCOMPARE(date->text(QAccessible::Value), dateBox->text());
    QVERIFY(!dateBox->text().contains(QStringLiteral("71269")));
    for (const Row& row : {Row{kNumber, -42, true}}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.widget(row.control));
        QVERIFY(a && a->valueInterface());
        QCOMPARE(a->valueInterface()->currentValue().toDouble(), row.value);
        if (row.bounded) {
            // The bounds are those of a signed 16-bit field, -32768 to 32767, even where the
            // picture has room for more digits.
            QCOMPARE(a->valueInterface()->minimumValue().toDouble(), -32768.0);
            QCOMPARE(a->valueInterface()->maximumValue().toDouble(), 32767.0);
        }
        static_cast<QAbstractSpinBox*>(w.widget(row.control))->stepBy(1);
        QCOMPARE(a->valueInterface()->currentValue().toDouble(), row.value + 1);
    }
}

// Supplies main() with a QApplication, which must exist before a test creates its first widget.
QTEST_MAIN(BuildTest)
#include "build_test.moc"
