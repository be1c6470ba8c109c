// VOK_RestoreWindow and VOK_SaveWindow on a small window opened straight from the runtime,
// against INI files written by hand: which keys are read, in which order the decisions fall,
// and what a save leaves in the file.

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include "frame_support.h"
#include "runtime/dialog_units.h"
#include "runtime/window.h"
#include "vok16w_gui/placement.h"

// Checks how a window's placement is restored from an INI section and saved back to it. Positions
// and sizes are compared in dialog units, and reachability in screen pixels. The two functions
// under test get a section and a file name but no window, so a test opens its window first and
// lets them find it as the runtime's current one. A typical test writes the INI text, opens a
// window, notes its geometry, calls restore or save, drains pending events and compares. Tests
// that reopen a window destroy the first one beforehand, so the file alone carries the placement
// across.
Q_DECLARE_METATYPE(rt::Geometry)

namespace {

constexpr rt::ControlDef kControls[] = {
    {.kind = rt::ControlKind::Text, .x = 10, .y = 10, .text = "Placement"},
};

// Definitions of 200 x 100 units: resizable, fixed, and one that opens maximised.
constexpr rt::WindowDef kResizable{.module = "test",
                                   .name = "PLACE$WINDOW",
                                   .title = "Place",
                                   .w = 200,
                                   .h = 100,
                                   .controls = kControls};
// Differs from kResizable only in its resizable flag, so a different outcome in a row that uses it
// comes from that flag.
constexpr rt::WindowDef kFixed{.module = "test",
                               .name = "PLACE$WINDOW",
                               .title = "Place",
                               .w = 200,
                               .h = 100,
                               .resizable = false,
                               .controls = kControls};
constexpr rt::WindowDef kOpensMaximized{.module = "test",
                                        .name = "PLACE$WINDOW",
                                        .title = "Place",
                                        .w = 200,
                                        .h = 100,
                                        .maximized = true,
                                        .controls = kControls};

// The data rows carry this key, and definition() turns it into one of the constants above.
enum class Def { Resizable, Fixed, OpensMaximized };

// Returns a reference to a constant with static lifetime, so it stays valid however long the
// window lives.
const rt::WindowDef& definition(Def d) {
    switch (d) {
        case Def::Fixed:
            return kFixed;
        case Def::OpensMaximized:
            return kOpensMaximized;
        default:
            return kResizable;
    }
}

// Must name the same section as the header that section() writes, or the restore tests would find
// no placement at all.
constexpr char kSection[] = "Place";

// Marks "the geometry the window opened with" in the expectation column.
constexpr rt::Geometry kAsDefined{-1, -1, -1, -1};

// Takes the values as text, so that a row can hold "left" or "30.9" as easily as a number. For
// example, "No", "30", "40" and two nulls give the header followed by Maximize=No, XPosit=30 and
// YPosit=40, with no Width or Height line.
QString section(const char* maximize, const char* x, const char* y, const char* w, const char* h) {
    QString text = QStringLiteral("[Place]\n");
    const auto add = [&text](const char* key, const char* value) {
        // A null leaves the key out altogether, which keeps a missing key apart from one with an
        // unusable value.
        if (value) text += QString::fromLatin1(key) + u'=' + QString::fromLatin1(value) + u'\n';
    };
    add("Maximize", maximize);
    add("XPosit", x);
    add("YPosit", y);
    add("Width", w);
    add("Height", h);
    return text;
}

// Opens a window with no bound fields and drains its events, so the geometry a test reads next is
// the settled one. The caller owns the window, and resetting the pointer ends it.
std::unique_ptr<rt::Window> openWindow(Def d = Def::Resizable) {
    auto w = std::make_unique<rt::Window>(definition(d), std::vector<rt::FieldRef>{});
    w->open();
    support::drain();
    return w;
}

// What `run` writes to standard error.
QString standardErrorOf(const std::function<void()>& run) {
    QTemporaryFile capture;
    if (!capture.open()) qFatal("cannot capture standard error");
    // Anything still buffered from before goes to the real standard error here; flushed later, it
    // would land in the capture.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    run();
    // Flushed while the descriptor still points at the capture file, or buffered output from the
    // call would miss it.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The redirected descriptor shares its file offset with the capture, so after the writes the
    // offset stands at the end and must go back before reading.
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

// The offscreen platform nudges a window whose frame would start left of or above the
// screen by its 2-pixel frame margin, so a negative position may read back one unit in.
bool nearly(int actual, int expected) {
    // The tolerance is one-sided and for negative positions only: -19 passes for an expected -20,
    // but -21 does not, nor does 31 for 30.
    return actual == expected || (expected < 0 && actual == expected + 1);
}

}  // namespace

// One configuration home serves the whole run, so the INI file would outlive a test if init() did
// not remove it. Windows are locals of the test functions and are gone before the next test
// starts.
class PlacementTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

  private slots:
    // A failure here ends the run before the first test function, so no INI file is written
    // without a valid home.
    void initTestCase() { QVERIFY(home_.valid()); }
    // Qt Test calls this before each data row as well as each plain test, so the rows that expect
    // no file really start without one.
    void init() { support::removeIni(); }

    // The rows pin down the order of the decisions. XPosit is judged first and can end everything,
    // then Maximize is applied, then YPosit is judged, and last, for a resizable window, Width and
    // Height. A value refused late therefore leaves the earlier steps in force.
    void restore_data() {
        QTest::addColumn<QString>("ini");  // empty: no file
        QTest::addColumn<Def>("def");
        QTest::addColumn<rt::Geometry>("expected");
        QTest::addColumn<bool>("maximized");

        QTest::newRow("no INI file") << QString() << Def::Resizable << kAsDefined << false;
        QTest::newRow("other section only")
            << QStringLiteral("[Other]\nXPosit=30\n") << Def::Resizable << kAsDefined << false;
        QTest::newRow("full placement") << section("No", "30", "40", "200", "150") << Def::Resizable
                                        << rt::Geometry{30, 40, 200, 150} << false;
        // The expected geometry is the normal placement, which the window reports even while it is
        // maximised.
        QTest::newRow("full placement, maximised")
            << section("Yes", "30", "40", "200", "150") << Def::Resizable
            << rt::Geometry{30, 40, 200, 150} << true;
        // Zero counts as no stored position, just like a missing key or a word, and it ends the
        // restore before Maximize=Yes is looked at.
        QTest::newRow("XPosit 0: not even the maximised state")
            << section("Yes", "0", "40", "200", "150") << Def::Resizable << kAsDefined << false;
        QTest::newRow("XPosit missing")
            << section("Yes", nullptr, "40", "200", "150") << Def::Resizable << kAsDefined << false;
        QTest::newRow("XPosit not a number")
            << section("Yes", "left", "40", "200", "150") << Def::Resizable << kAsDefined << false;
        // Maximize is applied between the two position checks, so a bad YPosit stops the move but
        // not the maximising.
        QTest::newRow("YPosit 0: only the maximised state")
            << section("Yes", "30", "0", "200", "150") << Def::Resizable << kAsDefined << true;
        QTest::newRow("YPosit not a number")
            << section("No", "30", "top", "200", "150") << Def::Resizable << kAsDefined << false;
        // The two -1 fields stand for the size as defined, so 999 x 999 in the file must have no
        // effect.
        QTest::newRow("fixed size keeps its size")
            << section("No", "30", "40", "999", "999") << Def::Fixed << rt::Geometry{30, 40, -1, -1}
            << false;
        QTest::newRow("fixed size needs no Width or Height")
            << section("No", "30", "40", nullptr, nullptr) << Def::Fixed
            << rt::Geometry{30, 40, -1, -1} << false;
        // Position and size are applied together or not at all: 30, 40 and the good Width are
        // dropped because one of the four is missing.
        QTest::newRow("Height missing: not moved, still maximised")
            << section("Yes", "30", "40", "200", nullptr) << Def::Resizable << kAsDefined << true;
        QTest::newRow("Height 0: not moved")
            << section("No", "30", "40", "200", "0") << Def::Resizable << kAsDefined << false;
        QTest::newRow("Width not a number: not moved")
            << section("No", "30", "40", "wide", "150") << Def::Resizable << kAsDefined << false;
        QTest::newRow("negative Width: not moved")
            << section("No", "30", "40", "-200", "150") << Def::Resizable << kAsDefined << false;
        // Truncation and rounding differ here: rounding would give 31 for 30.9 and 201 for 200.7.
        QTest::newRow("fractions are cut")
            << section("No", "30.9", "40.2", "200.7", "150.5") << Def::Resizable
            << rt::Geometry{30, 40, 200, 150} << false;
        QTest::newRow("lower-case yes is no")
            << section("yes", "30", "40", "200", "150") << Def::Resizable
            << rt::Geometry{30, 40, 200, 150} << false;
        QTest::newRow("trailing blanks after Yes")
            << section("Yes   ", "30", "40", "200", "150") << Def::Resizable
            << rt::Geometry{30, 40, 200, 150} << true;
        QTest::newRow("Yes with more text is no")
            << section("Yes please", "30", "40", "200", "150") << Def::Resizable
            << rt::Geometry{30, 40, 200, 150} << false;
        // Maximize=No takes the window out of its maximised state, yet 30, 40, 200 x 150 is not
        // applied: the geometry stays the one it opened with.
        QTest::newRow("opens maximised, file says No: restored")
            << section("No", "30", "40", "200", "150") << Def::OpensMaximized << kAsDefined
            << false;
        // The unusable XPosit ends the restore before the No is acted on, so the state from the
        // definition remains.
        QTest::newRow("opens maximised, XPosit 0: stays maximised")
            << section("No", "0", "40", "200", "150") << Def::OpensMaximized << kAsDefined << true;
        // Only zero is refused as a position among these small numbers; a negative one is valid,
        // unlike a negative Width.
        QTest::newRow("negative positions")
            << section("No", "-20", "-10", "200", "150") << Def::Resizable
            << rt::Geometry{-20, -10, 200, 150} << false;
    }

    void restore() {
        QFETCH(QString, ini);
        QFETCH(Def, def);
        QFETCH(rt::Geometry, expected);
        QFETCH(bool, maximized);
        // An empty text writes nothing, which after init() means there is no file at all.
        if (!ini.isEmpty()) support::writeIni(ini);

        auto w = openWindow(def);
        // Read before the restore, because it supplies the expected value wherever a row holds -1.
        const rt::Geometry defined = w->geometry();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        support::drain();

        const rt::Geometry g = w->geometry();
        QCOMPARE(w->maximized(), maximized);
        // The marker is resolved field by field, so a row may fix the position and leave the size
        // as defined. It also means that no row can expect a real position of -1.
        QVERIFY2(nearly(g.x, expected.x == -1 ? defined.x : expected.x),
                 qPrintable(QString::number(g.x)));
        QVERIFY2(nearly(g.y, expected.y == -1 ? defined.y : expected.y),
                 qPrintable(QString::number(g.y)));
        // Sizes are compared exactly, since the platform's nudge moves a window without resizing
        // it.
        QCOMPARE(g.w, expected.w == -1 ? defined.w : expected.w);
        QCOMPARE(g.h, expected.h == -1 ? defined.h : expected.h);
    }

    // A placement wholly off every screen comes back onto the nearest one.
    void offScreen_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<Def>("def");
        // True where the stored 200 x 150 must survive the move. The fixed row does not depend on
        // it, because the test looks at the definition first.
        QTest::addColumn<bool>("sizeKept");

        QTest::newRow("far right and below")
            << section("No", "5000", "4000", "200", "150") << Def::Resizable << true;
        QTest::newRow("far left and above")
            << section("No", "-5000", "-4000", "200", "150") << Def::Resizable << true;
        // A window bigger than the screen cannot lie wholly on it, so this one has to shrink as
        // well as move.
        QTest::newRow("far right, larger than the screen")
            << section("No", "5000", "20", "5000", "4000") << Def::Resizable << false;
        QTest::newRow("fixed size, far below")
            << section("No", "20", "9000", "5000", "4000") << Def::Fixed << true;
    }

    void offScreen() {
        QFETCH(QString, ini);
        QFETCH(Def, def);
        QFETCH(bool, sizeKept);
        support::writeIni(ini);

        auto w = openWindow(def);
        const rt::Geometry defined = w->geometry();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        support::drain();

        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Visible and reachable: the client area on the screen, and the frame's corner too.
        QVERIFY2(screen.contains(w->widget()->geometry()), "the window lies on the screen");
        // Only the frame's top left corner is required to be on the screen; its right and bottom
        // borders may stick out.
        QVERIFY2(screen.contains(w->widget()->frameGeometry().topLeft()),
                 "its title bar is reachable");
        const rt::Geometry g = w->geometry();
        // Asked before sizeKept: the fixed window ignores the 5000 x 4000 in the file and must
        // still have its defined size.
        if (def == Def::Fixed) {
            QCOMPARE(g.w, defined.w);
            QCOMPARE(g.h, defined.h);
        } else if (sizeKept) {
            QCOMPARE(g.w, 200);
            QCOMPARE(g.h, 150);
        } else {
            // The exact size depends on the screen and the font, so the test asks only that both
            // sides have shrunk.
            QVERIFY(g.w < 5000 && g.h < 4000);
        }
    }

    // Partly off the screen is no reason to move it.
    void partlyOffScreenStays() {
        // From -100 with a width of 200, the right half of the window still shows, so it must not
        // be brought back as the wholly hidden ones are.
        support::writeIni(section("No", "-100", "40", "200", "150"));
        auto w = openWindow();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        const rt::Geometry g = w->geometry();
        QVERIFY(nearly(g.x, -100));
        QCOMPARE(g.y, 40);
        QCOMPARE(g.w, 200);
    }

    void firstSaveWritesFiveKeysInOrder() {
        auto w = openWindow();
        // With no file this changes nothing; it gives the usual sequence of a restore after
        // opening and a save before closing.
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        const rt::Geometry g = w->geometry();
        VOK_SaveWindow(kSection, "VEDIVIR.INI");

        QCOMPARE(support::keysOf(kSection),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", kSection, "Maximize"), std::string("No"));
        QCOMPARE(support::iniNumber(kSection, "XPosit"), g.x);
        QCOMPARE(support::iniNumber(kSection, "YPosit"), g.y);
        QCOMPARE(support::iniNumber(kSection, "Width"), g.w);
        QCOMPARE(support::iniNumber(kSection, "Height"), g.h);
    }

    void saveAndRestoreRoundTrip() {
        auto w = openWindow();
        // Differs from the defined 200 x 100 in both sizes, so a restore that did nothing could
        // not pass.
        w->setGeometry({25, 35, 180, 120});
        support::drain();
        VOK_SaveWindow(kSection, "VEDIVIR.INI");
        // The first window must be gone before the second opens, so that the restore can get the
        // placement from the file alone.
        w.reset();

        auto again = openWindow();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        QCOMPARE(again->geometry(), (rt::Geometry{25, 35, 180, 120}));
        QVERIFY(!again->maximized());
    }

    void maximizedSaveKeepsNormalPlacement() {
        auto w = openWindow();
        // Set while the window is still normal, so there is a known normal placement for the save
        // to find behind the maximised one.
        w->setGeometry({25, 35, 180, 120});
        support::drain();
        w->setMaximized(true);
        support::drain();
        QVERIFY(w->maximized());
        VOK_SaveWindow(kSection, "VEDIVIR.INI");
        // The save has a side effect on the window: it ends the maximised state, so the geometry
        // written is the normal one and not that of the full screen.
        QVERIFY2(!w->maximized(), "restored to its normal placement before it closes");

        QCOMPARE(rt::iniRead("VEDIVIR.INI", kSection, "Maximize"), std::string("Yes"));
        QCOMPARE(support::iniNumber(kSection, "XPosit"), 25);
        QCOMPARE(support::iniNumber(kSection, "YPosit"), 35);
        QCOMPARE(support::iniNumber(kSection, "Width"), 180);
        QCOMPARE(support::iniNumber(kSection, "Height"), 120);
        w.reset();

        auto again = openWindow();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        support::drain();
        QVERIFY(again->maximized());
        QCOMPARE(again->geometry(), (rt::Geometry{25, 35, 180, 120}));  // its normal placement
    }

    void minimizedSaveLeavesSectionAlone_data() {
        QTest::addColumn<bool>("fromMaximized");
        QTest::newRow("minimised") << false;
        QTest::newRow("minimised from maximised") << true;
    }

    void minimizedSaveLeavesSectionAlone() {
        QFETCH(bool, fromMaximized);
        const QString before = QStringLiteral("; kept\n") + section("No", "30", "40", "200", "150");
        support::writeIni(before);
        auto w = openWindow();
        // Qt's window states are flags, so a minimised window can also carry the maximised one
        // that it would return to.
        w->widget()->setWindowState(fromMaximized ? Qt::WindowMinimized | Qt::WindowMaximized
                                                  : Qt::WindowMinimized);
        support::drain();
        QVERIFY(w->minimized());
        QCOMPARE(w->maximized(), fromMaximized);
        VOK_SaveWindow(kSection, "VEDIVIR.INI");
        // Compares the whole text, comment line included, so even rewriting the same values in
        // another layout would fail.
        QCOMPARE(support::iniText(), before);
        QVERIFY2(!w->maximized(),
                 "the maximised state is turned off before the minimised one is asked");
        QVERIFY(w->minimized());
    }

    void xPositZeroIsWrittenAndRestoresNothing() {
        auto w = openWindow();
        w->setGeometry({0, 35, 180, 120});
        // Maximised on purpose: the saved Yes lets the second half show that an XPosit of 0 blocks
        // the state as well as the geometry.
        w->setMaximized(true);
        support::drain();
        VOK_SaveWindow(kSection, "VEDIVIR.INI");
        QCOMPARE(rt::iniRead("VEDIVIR.INI", kSection, "XPosit"), std::string("0"));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", kSection, "Maximize"), std::string("Yes"));
        w.reset();

        auto again = openWindow();
        const rt::Geometry defined = again->geometry();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        support::drain();
        QVERIFY(!again->maximized());
        QCOMPARE(again->geometry(), defined);
    }

    void foreignSectionAndCommentSurvive() {
        // The section already holds all five keys with other values and one key of its own, so the
        // save has to replace values in place.
        support::writeIni(QStringLiteral("; written by hand\n[Other]\nKey=Value\n\n") +
                          section("No", "1", "2", "3", "4") + QStringLiteral("Extra=kept\n"));
        auto w = openWindow();
        w->setGeometry({25, 35, 180, 120});
        support::drain();
        VOK_SaveWindow(kSection, "VEDIVIR.INI");

        const QString text = support::iniText();
        QVERIFY(text.startsWith(QStringLiteral("; written by hand\n[Other]\nKey=Value\n")));
        QCOMPARE(rt::iniRead("VEDIVIR.INI", "Other", "Key"), std::string("Value"));
        // Extra remains last and no key appears twice, which shows that the old lines were updated
        // and not joined by new ones.
        QCOMPARE(support::keysOf(kSection),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height", "Extra"}));
        QCOMPARE(support::iniNumber(kSection, "XPosit"), 25);
        QCOMPARE(support::iniNumber(kSection, "Height"), 120);
    }

    // Section names match without regard to case, so "place" is the same section.
    void sectionNameIgnoresCase() {
        support::writeIni(
            QStringLiteral("[place]\nMaximize=No\nXPosit=30\nYPosit=40\nWidth=200\nHeight=150\n"));
        auto w = openWindow();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        QCOMPARE(w->geometry(), (rt::Geometry{30, 40, 200, 150}));
    }

    // Numbers no screen could hold count as missing, and converting them never overflows.
    void hugeNumbers_data() {
        QTest::addColumn<QString>("ini");
        // False demands exactly the opening geometry. True leaves the final place open, since that
        // depends on the screen, and only the reachability check applies.
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("maximized");

        // The refusal acts like a missing XPosit, so Maximize=Yes is not applied either.
        QTest::newRow("XPosit at the int limit: nothing restored")
            << section("Yes", "2147483647", "40", "200", "150") << false << false;
        QTest::newRow("XPosit at the negative int limit")
            << section("Yes", "-2147483648", "40", "200", "150") << false << false;
        QTest::newRow("XPosit past the int range")
            << section("Yes", "99999999999999999999", "40", "200", "150") << false << false;
        QTest::newRow("YPosit huge: only the maximised state")
            << section("Yes", "30", "2147483647", "200", "150") << false << true;
        QTest::newRow("Width and Height huge: not moved")
            << section("No", "30", "40", "2147483647", "2147483647") << false << false;
        QTest::newRow("huge fraction")
            << section("No", "30", "40", "2147483647.9", "150") << false << false;
        // 32768 is one more than a signed 16-bit number can hold, and this single bad Width stops
        // the whole move.
        QTest::newRow("just beyond 16 bits: not moved")
            << section("No", "30", "40", "32768", "150") << false << false;
        // Both ends of the signed 16-bit range are accepted as positions; the window is then
        // brought back like the others that lie off the screen.
        QTest::newRow("at the 16-bit limit: moved onto the screen")
            << section("No", "32767", "-32768", "200", "150") << true << false;
    }

    void hugeNumbers() {
        QFETCH(QString, ini);
        QFETCH(bool, moved);
        QFETCH(bool, maximized);
        support::writeIni(ini);

        auto w = openWindow();
        const rt::Geometry defined = w->geometry();
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        support::drain();

        QCOMPARE(w->maximized(), maximized);
        if (!moved) QCOMPARE(w->geometry(), defined);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.intersects(w->widget()->geometry()), "the window stays within reach");
    }

    // Saving and restoring over and over leaves the placement where it was, whatever the
    // size of the window font's dialog units.
    void noCreep_data() {
        // Small fonts are the hard case, because a dialog unit can be smaller than a pixel. A
        // horizontal unit is a quarter of the base width, so at a base width of 2 the 31 units are
        // 15.5 pixels, and a whole 15 would read back as 30.
        QTest::addColumn<int>("points");
        QTest::addColumn<rt::Geometry>("start");
        QTest::newRow("8 point") << 8 << rt::Geometry{31, 27, 177, 111};
        QTest::newRow("5 point") << 5 << rt::Geometry{31, 27, 177, 111};
        QTest::newRow("3 point") << 3 << rt::Geometry{31, 27, 177, 111};
        QTest::newRow("2 point") << 2 << rt::Geometry{31, 27, 177, 111};
        QTest::newRow("1 point") << 1 << rt::Geometry{31, 27, 177, 111};
        QTest::newRow("30 point") << 30 << rt::Geometry{31, 27, 101, 61};  // still fits the screen
    }

    void noCreep() {
        QFETCH(int, points);
        QFETCH(rt::Geometry, start);
        // Built for each row because the font size varies, and declared outside the loop so that
        // it outlives the windows made from it.
        const rt::WindowDef def{.module = "test",
                                .name = "PLACE$WINDOW",
                                .title = "Place",
                                .w = 200,
                                .h = 100,
                                .font = {"MS Sans Serif", points},
                                .controls = kControls};
        // Written once, before the loop: from the second round on, each restore reads what the
        // save before it wrote, so an error of one unit would be carried forward. The number
        // buffers are temporaries that last until this statement ends, long enough for section()
        // to copy them.
        support::writeIni(section(
            "No", QByteArray::number(start.x).constData(), QByteArray::number(start.y).constData(),
            QByteArray::number(start.w).constData(), QByteArray::number(start.h).constData()));
        for (int round = 0; round < 20; ++round) {
            // A new window each round, destroyed at the round's end, so the next round starts from
            // the definition and the file.
            rt::Window w(def, {});
            w.open();
            support::drain();
            VOK_RestoreWindow(kSection, "VEDIVIR.INI");
            support::drain();
            VOK_SaveWindow(kSection, "VEDIVIR.INI");
            const rt::Geometry saved{
                support::iniNumber(kSection, "XPosit"), support::iniNumber(kSection, "YPosit"),
                support::iniNumber(kSection, "Width"), support::iniNumber(kSection, "Height")};
            // Compared with the start in each round, so the message names the first round that
            // drifted and the base units it happened with.
            QVERIFY2(saved == start,
                     qPrintable(QStringLiteral("round %1: %2,%3 %4x%5 (units %6x%7)")
                                    .arg(round)
                                    .arg(saved.x)
                                    .arg(saved.y)
                                    .arg(saved.w)
                                    .arg(saved.h)
                                    .arg(w.dialogUnits().baseX())
                                    .arg(w.dialogUnits().baseY())));
        }
    }

    // The section name is cut to 79 characters, on a whole character, and read back the same.
    void longSectionName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        const QString a79(79, u'a');
        QTest::newRow("79 characters") << a79 << a79;
        QTest::newRow("200 characters") << QString(200, u'b') << QString(79, u'b');
        // The bracket is the 80th character, so the cut removes it before it could end the header
        // early.
        QTest::newRow("a ']' past the cut") << a79 + QStringLiteral("]x") << a79;
        // The limit counts UTF-8 bytes: after 78 letters the accented one takes bytes 79 and 80,
        // so it is dropped whole and the header has 78.
        QTest::newRow("two-byte letter across the cut")
            << QString(78, u'c') + QStringLiteral("\u00e9tail") << QString(78, u'c');
    }

    void longSectionName() {
        QFETCH(QString, name);
        QFETCH(QString, header);
        const std::string section = name.toStdString();
        auto w = openWindow();
        w->setGeometry({25, 35, 180, 120});
        support::drain();
        VOK_SaveWindow(section, "VEDIVIR.INI");
        w.reset();

        const QByteArray bytes = [] {
            QFile file(support::iniFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Decoding replaces a broken sequence with another character, so half a letter in the file
        // would not encode back to the same bytes.
        QVERIFY2(QString::fromUtf8(bytes).toUtf8() == bytes, "the file is whole UTF-8");
        QCOMPARE(support::keysOf(header),
                 (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
        QVERIFY(support::iniText().startsWith(u'[' + header + QStringLiteral("]\n")));

        auto again = openWindow();
        // Passes the full name again, so the restore must shorten it just as the save did to find
        // the section.
        VOK_RestoreWindow(section, "VEDIVIR.INI");
        QCOMPARE(again->geometry(), (rt::Geometry{25, 35, 180, 120}));
    }

    // A placement that cannot be saved is told on standard error with its file and the
    // reason, once per file however often the windows close.
    void anUnsavedPlacementIsToldOncePerFile() {
        // The paths are new to this run, so a report made by an earlier test cannot silence the
        // ones expected here.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("folder.ini"));
        const QString huge = dir.filePath(QStringLiteral("huge.ini"));
        const QString fine = dir.filePath(QStringLiteral("fine.ini"));
        QVERIFY(QDir().mkpath(folder));  // a folder in the file's place
        QFile big(huge);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // The filler alone is 1048577 bytes, one more than 1 MiB. The section in front of it is
        // well formed, so the size is the reason for the refusal.
        big.write(QByteArray("[Place]\nXPosit=30\n") + QByteArray((1 << 20) + 1, ';'));
        big.close();

        auto w = openWindow();
        // Nine saves in all, three for each file; only the folder and the oversized file may be
        // told of, and each just in the first round.
        const QString told = standardErrorOf([&] {
            for (int round = 0; round < 3; ++round)
                for (const QString& file : {folder, huge, fine})
                    VOK_SaveWindow(kSection, file.toStdString());
        });
        QStringList lines;
        for (const QString& line : told.split(u'\n'))
            if (line.startsWith(QStringLiteral("Window placement not saved: "))) lines << line;
        // Also guards the indexing below, since a failed comparison leaves the test function here.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(folder) && lines[0].contains(QStringLiteral("no regular file")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(huge) && lines[1].contains(QStringLiteral("larger than 1 MiB")),
                 qPrintable(lines[1]));
        QVERIFY(!told.contains(fine));
        // The third file was saved although the two before it failed in the same round.
        QCOMPARE(rt::iniRead(fine.toStdString(), kSection, "Maximize"), std::string("No"));
    }

    void noCurrentWindowDoesNothing() {
        // Holds because the earlier tests' windows were destroyed with their scopes; a window left
        // open would make the two calls below act on it.
        QVERIFY(rt::currentWindow() == nullptr);
        VOK_SaveWindow(kSection, "VEDIVIR.INI");
        VOK_RestoreWindow(kSection, "VEDIVIR.INI");
        // The save must return before it creates a file, not write a section with made-up values.
        QVERIFY(!QFile::exists(support::iniFile()));
    }
};

// Supplies main() with the application object that the windows need. The moc output is included
// after the class because Q_OBJECT is used in a source file, not a header.
QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
