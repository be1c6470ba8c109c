// The parse, salute and capitalisation windows as the user meets them: their controls as
// the tables give them, typing and completing fields, visiting a field again, bad input,
// closing, and the salute window called from the main menu.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <string>

#include "control_table.h"
#include "frame_support.h"
#include "runtime/fixed_text.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "windows.h"

namespace {

using rt::ControlKind;
using vedivir::StandardWindow;

// Short names for the kind column in the rows of parseControls, saluteControls and capsControls.
constexpr auto kText = ControlKind::Text;
// Prompts are labels such as "(Salute)"; in the parse and salute windows they stand apart from the
// plain explanatory texts, so a row with the wrong one of the two kinds describes a different
// control.
constexpr auto kPrompt = ControlKind::Prompt;
constexpr auto kImage = ControlKind::Image;
constexpr auto kEntry = ControlKind::Entry;
constexpr auto kButton = ControlKind::Button;

// Parse window: control numbers as the table gives them.
constexpr int kSalute = 5, kFirst = 7, kLast = 11, kParseClose = 12;
// Salute window.
constexpr int kFirstName = 4, kInitName = 6, kLastName = 9, kSalutation = 10, kSaluteClose = 12;
// Capitalisation window.
constexpr int kStringIn = 2, kCapitalised = 4, kCapsClose = 6;

using table::edit;
using table::shown;

// A text as a field of `width` characters shows it.
// Cut or padded to `width` characters as a reader counts them.
QString field(const QString& text, int width) {
    // The text goes through UTF-8 because rt::padded works on std::string. field("Smith", 20) is
    // the name and 15 blanks, and field({}, 40) is 40 blanks, so the tests compare an empty field
    // with blanks and not with an empty string. A longer text is cut, which lets a test pass the
    // whole expected text and still match a full field.
    return QString::fromStdString(rt::padded(text.toStdString(), static_cast<std::size_t>(width)));
}

// Hands the window over to StandardWindow::start and returns the one that is then current. The
// reference is good as long as that window exists, so a test must not use it after closing the
// window. Failures end the program through qFatal, since QVERIFY returns without a value and
// cannot stand in a function that returns a reference.
rt::Window& openWindow(std::unique_ptr<StandardWindow> window) {
    StandardWindow::start(std::move(window));
    rt::Window* w = rt::currentWindow();
    if (!w) qFatal("the window did not open");
    w->widget()->activateWindow();
    // QApplication::focusWidget() and the focus checks built on it need an active window, so
    // typing waits for activation here.
    if (!QTest::qWaitForWindowActive(w->widget())) qFatal("the window is not active");
    // Lets the events of opening run out before a test reads start values or the first focus.
    support::drain();
    return *w;
}

// Gives a field the focus as a click would, and lets its selected event run.
void visit(const rt::Window& w, int control) {
    // The mouse reason matters: a line edit that gets the focus by Tab selects its whole text,
    // while a click does not. If the field already has the focus, setFocus brings no new focus
    // event, so nothing is emptied; a test that needs a fresh visit must come from another
    // control.
    edit(w, control)->setFocus(Qt::MouseFocusReason);
    support::drain();
}

// Types into the focused field and completes it with Tab (or Return).
// Typed: ASCII key by key, other text one character at a time as an input method commits
// it (keyClicks knows no keys beyond ASCII).
void typeIn(QLineEdit* e, const QString& text) {
    // An empty text counts as ASCII and types nothing, so typeAndComplete with "" just presses the
    // completing key.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; })) {
        // Each key arrives as its own event, so a field's limit is met key by key. A refusal then
        // gives the reason for typing, without "The rest was cut.", which belongs to text inserted
        // in one piece.
        QTest::keyClicks(e, text);
        return;
    }
    // The pieces are graphemes, not QChars. The thumb with its skin tone is four UTF-16 units and
    // "e" with a combining accent is two, yet each goes in as one piece; split, half a character
    // could reach the field.
    QTextBoundaryFinder next(QTextBoundaryFinder::Grapheme, text);
    // "at" starts each piece and "end" is the next boundary; toNextBoundary gives -1 once the text
    // is used up, which ends the loop.
    for (qsizetype at = 0, end; (end = next.toNextBoundary()) != -1; at = end)
        e->insert(text.mid(at, end - at));
}

// Enters a text at the cursor and completes the field, which is what sets off the window's
// computing. It does not empty the field first, so a field that opens with a text must be cleared
// by the caller. The field must already have the focus: in tab order the Tab of one call provides
// it for the next, otherwise visit comes first.
void typeAndComplete(const rt::Window& w, int control, const QString& text, bool byReturn = false) {
    QLineEdit* e = edit(w, control);
    // A failure here leaves this helper but not the test function that called it; the failure is
    // recorded and the caller goes on with its next line.
    QCOMPARE(QApplication::focusWidget(), e);
    // More than 100 UTF-16 units go in with one insert, less goes through typeIn. In these tests
    // that sends the 10,000 characters of longTextInEveryField down the pasted path and the 85
    // letters of capsTypedText down the typed one, which decides the refusal text a field gives.
    if (text.size() > 100)
        e->insert(text);  // as pasted
    else
        typeIn(e, text);
    // Either key completes the field. After Tab the focus is on the next field, whose visit has
    // then emptied it.
    QTest::keyClick(e, byReturn ? Qt::Key_Return : Qt::Key_Tab);
    // The reaction to the completed field runs from the event queue, so results are read after the
    // queue has been emptied.
    support::drain();
}

void closeAll() {
    // The list also holds top-level widgets that are hidden, so those not on the screen are passed
    // over.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) top->close();
    support::drain();
}

// Closing by the window's Close button saves its placement under its section.
void closesAndSaves(const rt::Window& w, int close, const char* section, int width, int height) {
    // The guarded pointer turns null if closing destroys the widget. The check after the click
    // therefore accepts both a deleted window and a hidden one, where a plain pointer could
    // dangle. The caller's reference is not to be used after the click either.
    QPointer<QWidget> top = w.widget();
    QTest::mouseClick(qobject_cast<QPushButton*>(w.widget(close)), Qt::LeftButton);
    QTRY_VERIFY(!top || !top->isVisible());
    // The whole list is compared, so a missing key, an extra one or another order fails. XPosit
    // and YPosit are checked for being there but not for their values.
    QCOMPARE(support::keysOf(section),
             (QStringList{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
    // The numbers are in the units of the window's definition, the same ones geometry() gives: 260
    // by 109 for the parse window.
    QCOMPARE(support::iniNumber(section, "Width"), width);
    QCOMPARE(support::iniNumber(section, "Height"), height);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around
// every test row; a slot ending in _data fills the table for the slot of the same name. The
// columns must have the names and types that QFETCH asks for there. home_ is a member, so the
// settings folder lasts for the whole run.
class StringWindowsTest : public QObject {
    Q_OBJECT

    support::ConfigHome home_;

  private slots:
    // If this fails, Qt Test runs none of the test functions, so no window is opened without a
    // usable settings folder.
    void initTestCase() { QVERIFY(home_.valid()); }
    // Each row begins without a saved placement, so the keys and sizes that closesAndSaves reads
    // were written within the same row.
    void init() { support::removeIni(); }
    // Runs after a failed test as well, so a window left open by an early return does not become
    // part of the next test.
    void cleanup() { closeAll(); }

    // ---- the parse window ----

    void parseControls() {
        rt::Window& w = openWindow(vedivir::makeVokParse());
        QCOMPARE(w.widget()->windowTitle(), QStringLiteral("VOK_Parse DEMO"));
        QCOMPARE(w.geometry().w, 260);
        QCOMPARE(w.geometry().h, 109);
        // Rows follow the control numbers. An entry has a picture in place of a text, and its
        // length is the width the other tests give to field(): "s40" for the salutation, "s20" for
        // the two names.
        const table::Row rows[] = {
            {1, kText, 45, 4, "Parses almost any salutation into First and Last names.", nullptr},
            {2, kImage, 3, 6, "VOK_NEW.BMP", nullptr},
            {3, kPrompt, 48, 20, "(Salute)", nullptr},
            {4, kText, 184, 43, "Returns First Name ", nullptr},
            {5, kEntry, 75, 18, nullptr, "s40"},
            {6, kPrompt, 13, 43, "VOK_Parse(Salute,0)", nullptr},
            {7, kEntry, 89, 42, nullptr, "s20"},
            {8, kPrompt, 13, 62, "VOK_Parse(Salute,1)", nullptr},
            {9, kText, 184, 62, "Return Last Name", nullptr},
            {10, kImage, 217, 74, "VOK_CONS.BMP", nullptr},
            {11, kEntry, 89, 61, nullptr, "s20"},
            {12, kButton, 113, 86, "Close", nullptr, 0, 35, 14},
        };
        table::check(w, rows);
        // The check above is handed twelve rows; this count makes a thirteenth control in the
        // definition fail as well.
        QCOMPARE(w.definition().controls.size(), std::size_t{12});
        QVERIFY(qobject_cast<QPushButton*>(w.widget(kParseClose))->isDefault());
        table::nothingOverlaps(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        // The focus goes from the text (control 1) to the first field.
        QCOMPARE(QApplication::focusWidget(), w.widget(kSalute));
    }

    void parseTypedSalutation_data() {
        // The names are given unpadded; the test itself brings them to the 20 characters of the
        // result fields.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // All words before the last go to the first name, so the middle "Q" stays with "John". Tab
        // and Return must give the same result.
        QTest::newRow("John Q Smith, Tab") << "John Q Smith" << false << "John Q"
                                           << "Smith";
        QTest::newRow("John Q Smith, Return") << "John Q Smith" << true << "John Q"
                                              << "Smith";
        // With a single word there is nothing to split, and both names stay blank, the last name
        // included.
        QTest::newRow("one word") << "Smith" << false << ""
                                  << "";
        // The title in front and the suffix behind are left out of the names. A title is dropped
        // here because two names remain; parseResultFieldsAreOverwritten shows "Mr. Smith", where
        // "Mr." becomes the first name.
        QTest::newRow("title and suffix") << "Mr. John Smith Jr" << false << "John"
                                          << "Smith";
        // The typed text has 39 characters and fits its field, but the first name has 22 and its
        // field takes 20, so "Bartholomew-Maximilian" loses its last two letters.
        QTest::newRow("a first name longer than its field")
            << "Mr. Bartholomew-Maximilian Featherstone" << false << "Bartholomew-Maximili"
            << "Featherstone";
        QTest::newRow("a last name longer than its field")
            << "Dr. Jo Featherstonehaugh-Wolfe-Smythe" << false << "Jo"
            << "Featherstonehaugh-Wo";
        // "Pan" is dropped as a title, as "Bay" is in the Turkish row, and the letters beyond
        // ASCII must come through whole.
        QTest::newRow("Polish") << QString::fromUtf8("Pan \u0141ukasz \u017b\u00f3\u0142kiewski")
                                << false << QString::fromUtf8("\u0141ukasz")
                                << QString::fromUtf8("\u017b\u00f3\u0142kiewski");
        QTest::newRow("Turkish") << QString::fromUtf8("Bay \u0130smail I\u015f\u0131k") << true
                                 << QString::fromUtf8("\u0130smail")
                                 << QString::fromUtf8("I\u015f\u0131k");
        // The two words are joined by U+00A0, not by a plain blank, and still have to be parted.
        QTest::newRow("Greek, a no-break space")
            << QString::fromUtf8(
                   "\u039f\u03b4\u03c5\u03c3\u03c3\u03ad\u03b1\u03c2\u00a0\u0395\u03bb\u03cd\u03c4"
                   "\u03b7\u03c2")
            << false << QString::fromUtf8("\u039f\u03b4\u03c5\u03c3\u03c3\u03ad\u03b1\u03c2")
            << QString::fromUtf8("\u0395\u03bb\u03cd\u03c4\u03b7\u03c2");
        QTest::newRow("Chinese") << QString::fromUtf8("\u738b \u5c0f\u660e") << false
                                 << QString::fromUtf8("\u738b")
                                 << QString::fromUtf8("\u5c0f\u660e");
        // The middle word is an emoji made of two code points and the first name has a combining
        // accent; both must stay in one piece in the first name.
        QTest::newRow("an emoji initial, a combining accent")
            << QString::fromUtf8("Zoe\u0308 \U0001F44D\U0001F3FD Stra\u00dfe") << false
            << QString::fromUtf8("Zoe\u0308 \U0001F44D\U0001F3FD")
            << QString::fromUtf8("Stra\u00dfe");
    }

    // Text the field cannot take, pasted or typed, is refused there with its reason, in a
    // tip under the field: of too many characters, what fits is kept, cut between whole
    // characters, whether typed or pasted; a control character leaves what the field held.
    // Nothing beeps, and completing the field works on what it kept.
    void refusedInputKeepsTheField_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("reason");
        const QString tooLong = QStringLiteral("This field holds at most 40 characters.");
        const QString cut = tooLong + QStringLiteral(" The rest was cut.");
        const QString control =
            QStringLiteral("This field takes no control characters (tabs, line breaks).");
        const QString thumb = QString::fromUtf8("\U0001F44D\U0001F3FD");
        // The test types "Mr. John" first, which is 8 characters, so 32 of the 40 are left for the
        // input. All the kept texts below are built on that.
        QTest::newRow("10,000 characters pasted")
            << QString(10000, u'x') << true << "Mr. John" + QString(32, u'x') << cut;
        QTest::newRow("a name pasted past the end")
            << QStringLiteral(" Quincy Adams of the Massachusetts Bay Colony") << true
            << QStringLiteral("Mr. John Quincy Adams of the Massachuset") << cut;
        // "Mr. John Q " has 11 characters, so 29 thumbs fit. Each counts as one character although
        // it takes four UTF-16 units; the kept text is far longer than 40 in QChars.
        QTest::newRow("emoji pasted past the end: whole ones kept")
            << " Q " + thumb.repeated(40) << true << "Mr. John Q " + thumb.repeated(29) << cut;
        // Nine characters stand before the first accented letter, which leaves room for 31. Each
        // letter and its accent count as one, so no bare "e" may end the kept text.
        QTest::newRow("accented letters pasted: the accent stays with its letter")
            << " " + QString::fromUtf8("e\u0301").repeated(40) << true
            << "Mr. John " + QString::fromUtf8("e\u0301").repeated(31) << cut;
        // "Mr. John Quincy Adams" has 21 characters, so 19 of the 30 letters are taken and the
        // last 11 keys refused one at a time.
        QTest::newRow("typing past the end")
            << QString(" Quincy Adams") + QString(30, u'y') << false
            << QString("Mr. John Quincy Adams") + QString(19, u'y') << tooLong;
        QTest::newRow("emoji typed past the end")
            << QString(" Q ") + QString::fromUtf8("\U0001F44D\U0001F3FD").repeated(40) << false
            << QString("Mr. John Q ") + QString::fromUtf8("\U0001F44D\U0001F3FD").repeated(29)
            << tooLong;
        // The whole paste is refused, not just the tab: " Q" in front of it does not reach the
        // field either.
        QTest::newRow("a tab pasted")
            << QStringLiteral(" Q\tSmith") << true << "Mr. John" << control;
        QTest::newRow("a line break pasted")
            << QStringLiteral(" Q\nSmith") << true << "Mr. John" << control;
    }

    // Works without typeAndComplete, because the kept text and the reason have to be read between
    // the input and its completion.
    void refusedInputKeepsTheField() {
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, reason);
        rt::Window& w = openWindow(vedivir::makeVokParse());
        const int beeps = rt::beepCount();
        QLineEdit* e = edit(w, kSalute);
        // Gives the field something to hold, so the test can tell a refused paste from one that
        // emptied the field.
        QTest::keyClicks(e, QStringLiteral("Mr. John"));
        if (pasted)
            e->insert(input);
        else
            typeIn(e, input);
        // The field's text may carry the blanks that fill it up, so they are trimmed before the
        // comparison.
        QCOMPARE(e->text().trimmed(), kept);
        // The field keeps its last reason in the property "refusal", which can be read without
        // waiting for the tip.
        QCOMPARE(e->property("refusal").toString(), reason);
        // The tip need not be up at once, so its visibility is polled; its text is compared after
        // that.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), reason);
        QTest::keyClick(e, Qt::Key_Return);
        support::drain();
        QCOMPARE(shown(w, kSalute), field(kept, 40));
        QCOMPARE(rt::beepCount(), beeps);
    }

    void parseTypedSalutation() {
        QFETCH(QString, typed);
        QFETCH(bool, byReturn);
        QFETCH(QString, first);
        QFETCH(QString, last);
        rt::Window& w = openWindow(vedivir::makeVokParse());
        // The counter runs on through the whole program, so a test compares it with the value
        // taken before its own input and not with 0.
        const int beeps = rt::beepCount();
        typeAndComplete(w, kSalute, typed, byReturn);
        QCOMPARE(shown(w, kSalute), field(typed, 40));
        QCOMPARE(shown(w, kFirst), field(first, 20));
        QCOMPARE(shown(w, kLast), field(last, 20));
        QCOMPARE(rt::beepCount(), beeps);  // a text field takes any text, cut to its length
    }

    // Each visit of the salutation starts from an empty field; the names stay until the
    // next salutation is completed, and leaving the field unchanged computes nothing.
    void parseVisitClearsTheSalutation() {
        rt::Window& w = openWindow(vedivir::makeVokParse());
        typeAndComplete(w, kSalute, QStringLiteral("John Q Smith"));
        // Tab has moved on to the first name, so the visit that follows is a real change of focus
        // and empties the salutation.
        QCOMPARE(QApplication::focusWidget(), w.widget(kFirst));
        visit(w, kSalute);
        QCOMPARE(shown(w, kSalute), field({}, 40));
        QCOMPARE(shown(w, kFirst), field("John Q", 20));
        // No key was typed since the visit, so this leaves the field unchanged. Were the blank
        // salutation parsed here, both names would go blank.
        QTest::keyClick(edit(w, kSalute), Qt::Key_Tab);
        support::drain();
        QCOMPARE(shown(w, kFirst), field("John Q", 20));
        QCOMPARE(shown(w, kLast), field("Smith", 20));
    }

    // A click into the blank part of a field that already has the focus puts the cursor
    // behind the text, not among the blanks that fill the field.
    void parseClickIntoABlankField() {
        rt::Window& w = openWindow(vedivir::makeVokParse());
        QLineEdit* e = edit(w, kSalute);
        QCOMPARE(QApplication::focusWidget(), e);
        // Three quarters across lies well behind the text, in the blanks. Left to itself, the line
        // edit would put the cursor there and later typing would start in the middle of them.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() * 3 / 4, e->height() / 2));
        support::drain();
        QCOMPARE(e->cursorPosition(), 0);
        typeAndComplete(w, kSalute, QStringLiteral("John Q Smith"));
        QCOMPARE(shown(w, kFirst), field("John Q", 20));
        // After some text, the cursor goes behind it.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() * 3 / 4, e->height() / 2));
        support::drain();
        QCOMPARE(e->cursorPosition(), 0);  // the visit emptied the field
        QTest::keyClicks(e, QStringLiteral("Mr. Smith"));
        // The field has the focus already, so this click does not empty it: the cursor lands
        // behind the nine characters of "Mr. Smith".
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() * 3 / 4, e->height() / 2));
        support::drain();
        QCOMPARE(e->cursorPosition(), 9);
    }

    // The result fields take typing, which nothing reacts to; the next salutation
    // overwrites it.
    void parseResultFieldsAreOverwritten() {
        rt::Window& w = openWindow(vedivir::makeVokParse());
        // The window opens with the focus on the salutation, so the result field has to be visited
        // before typeAndComplete.
        visit(w, kFirst);
        typeAndComplete(w, kFirst, QStringLiteral("typed"));
        QCOMPARE(shown(w, kFirst), field("typed", 20));
        // Completing the first name sets off no parsing, so the last name stays blank.
        QCOMPARE(shown(w, kLast), field({}, 20));
        visit(w, kSalute);
        // Both result fields change: the typed text gives way to "Mr.", which counts as a first
        // name when just one other word follows.
        typeAndComplete(w, kSalute, QStringLiteral("Mr. Smith"));
        QCOMPARE(shown(w, kFirst), field("Mr.", 20));
        QCOMPARE(shown(w, kLast), field("Smith", 20));
    }

    void parseCloses() {
        rt::Window& w = openWindow(vedivir::makeVokParse());
        closesAndSaves(w, kParseClose, "VOKParse", 260, 109);
    }

    // ---- the salute window ----

    void saluteControls() {
        rt::Window& w = openWindow(vedivir::makeVokSalute());
        QCOMPARE(w.widget()->windowTitle(), QStringLiteral("VOK_Salute Demo"));
        QCOMPARE(w.geometry().w, 193);
        QCOMPARE(w.geometry().h, 139);
        // The first three entries take 20 characters each and the fourth, control 10, takes 50 for
        // the composed salutation. saluteLongInput shows what happens when the parts need more.
        const table::Row rows[] = {
            {1, kText, 26, 4, "Returns a Salute from the parameters passed.", nullptr},
            {2, kImage, 1, 6, "VOK_NEW.BMP", nullptr},
            {3, kPrompt, 31, 20, "(First_Name)", nullptr},
            {4, kEntry, 76, 19, nullptr, "s20"},
            {5, kPrompt, 34, 38, "(Init_Name)", nullptr},
            {6, kEntry, 76, 36, nullptr, "s20"},
            {7, kPrompt, 30, 55, "(Last_Name)", nullptr},
            {8, kText, 22, 75, "VOK_Salute(First_Name,Init_Name,Last_Name)", nullptr},
            {9, kEntry, 76, 54, nullptr, "s20"},
            {10, kEntry, 28, 87, nullptr, "s50"},
            {11, kImage, 152, 105, "VOK_CONS.BMP", nullptr},
            {12, kButton, 80, 118, "Close", nullptr, 0, 35, 14},
        };
        table::check(w, rows);
        QCOMPARE(w.definition().controls.size(), std::size_t{12});
        QVERIFY(qobject_cast<QPushButton*>(w.widget(kSaluteClose))->isDefault());
        table::nothingOverlaps(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        QCOMPARE(QApplication::focusWidget(), w.widget(kFirstName));
    }

    void saluteFromThreeFields_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("salutation");
        // Without an initial its period and its blank are left out too, so "John Smith" has a
        // single blank.
        QTest::newRow("blank initial") << ""
                                       << "John Smith";
        QTest::newRow("initial") << "Q"
                                 << "John Q. Smith";
        QTest::newRow("initial with its period") << "Q."
                                                 << "John Q.. Smith";
        QTest::newRow("middle name") << "Quincy"
                                     << "John Quincy. Smith";
    }

    // Typed in tab order; the salutation appears when the last name is completed.
    void saluteFromThreeFields() {
        QFETCH(QString, initial);
        QFETCH(QString, salutation);
        rt::Window& w = openWindow(vedivir::makeVokSalute());
        typeAndComplete(w, kFirstName, QStringLiteral("John"));
        typeAndComplete(w, kInitName, initial);
        // Two of three fields are complete and the salutation is still blank: it is the last name
        // that sets off the composing.
        QCOMPARE(shown(w, kSalutation), field({}, 50));
        typeAndComplete(w, kLastName, QStringLiteral("Smith"));
        QCOMPARE(shown(w, kSalutation), field(salutation, 50));
    }

    // Completing the first name clears an old salutation; visiting a field empties it.
    void saluteFirstNameClearsTheSalutation() {
        rt::Window& w = openWindow(vedivir::makeVokSalute());
        typeAndComplete(w, kFirstName, QStringLiteral("John"));
        typeAndComplete(w, kInitName, QStringLiteral("Q"));
        typeAndComplete(w, kLastName, QStringLiteral("Smith"));
        QCOMPARE(shown(w, kSalutation), field("John Q. Smith", 50));

        // The visit empties the first name but leaves the salutation; it is completing the field,
        // further down, that clears it.
        visit(w, kFirstName);
        QCOMPARE(shown(w, kFirstName), field({}, 20));
        QCOMPARE(shown(w, kSalutation), field("John Q. Smith", 50));
        typeAndComplete(w, kFirstName, QStringLiteral("Jane"));
        QCOMPARE(shown(w, kSalutation), field({}, 50));

        // The initial is emptied by the visit, so the last name completes without it.
        QCOMPARE(shown(w, kInitName), field({}, 20));
        // Passes the emptied initial with a bare Tab, which brings the focus to the last name. The
        // "Q" typed earlier must not come back in the result.
        QTest::keyClick(edit(w, kInitName), Qt::Key_Tab);
        support::drain();
        typeAndComplete(w, kLastName, QStringLiteral("Doe"));
        QCOMPARE(shown(w, kSalutation), field("Jane Doe", 50));
    }

    // Typing past a field's end: the keys beyond it are refused, no beep, the window goes on.
    void saluteLongInput() {
        rt::Window& w = openWindow(vedivir::makeVokSalute());
        const int beeps = rt::beepCount();
        // Each text is five characters longer than its field and short enough to be typed key by
        // key.
        const QString a(25, u'a'), b(25, u'b'), c(25, u'c');
        typeAndComplete(w, kFirstName, a);
        typeAndComplete(w, kInitName, b);
        typeAndComplete(w, kLastName, c);
        QCOMPARE(shown(w, kFirstName), QString(20, u'a'));
        // The parts need 20 + 1 + 20 + 2 + 20 = 63 characters. field() cuts that to 50, so the
        // first 43 and seven of the "c" letters remain.
        QCOMPARE(shown(w, kSalutation), field(QString(20, u'a') + u' ' + QString(20, u'b') +
                                                  QStringLiteral(". ") + QString(20, u'c'),
                                              50));
        QCOMPARE(rt::beepCount(), beeps);
    }

    void saluteCloses() {
        rt::Window& w = openWindow(vedivir::makeVokSalute());
        closesAndSaves(w, kSaluteClose, "VOKSalute", 193, 139);
    }

    // The menu calls the salute window: modal, and the menu's command goes on only once it
    // has closed.
    void saluteIsCalledFromTheMenu() {
        StandardWindow::start(vedivir::makeMainMenu());
        support::drain();
        rt::Window* menu = rt::currentWindow();
        QVERIFY(menu && menu->definition().name == "MAIN$MENUWINDOW");
        bool closedInside = false;
        QString salutation;
        // The modal call does not return while the salute window is open, so the test's steps are
        // queued beforehand and run from the event loop of that call. The early returns leave
        // closedInside false, so just a full pass sets it.
        QTimer::singleShot(100, [&] {
            rt::Window* salute = rt::currentWindow();
            if (!salute || salute->definition().name != "VOKSALUTE$WINDOW") return;
            QWidget* top = salute->widget();
            if (top->windowModality() == Qt::NonModal) return;
            top->activateWindow();
            if (!QTest::qWaitForWindowActive(top)) return;
            support::drain();
            typeAndComplete(*salute, kFirstName, QStringLiteral("John"));
            typeAndComplete(*salute, kInitName, QStringLiteral("Q"));
            typeAndComplete(*salute, kLastName, QStringLiteral("Smith"));
            // Read before the click on Close, since the window's fields may be gone after it.
            salutation = shown(*salute, kSalutation).trimmed();
            QTest::mouseClick(qobject_cast<QPushButton*>(salute->widget(kSaluteClose)),
                              Qt::LeftButton);
            closedInside = true;
        });
        menu->action(6)->trigger();  // VOK_Salute
        // The item is handled from the menu's event queue; the call returns from there.
        QTRY_VERIFY(closedInside);
        // Lets the menu's command finish after the call, so the menu is the current window again.
        support::drain();
        QCOMPARE(salutation, QStringLiteral("John Q. Smith"));
        QCOMPARE(rt::currentWindow(), menu);
        QCOMPARE(support::iniNumber("VOKSalute", "Width"), 193);
        QVERIFY(menu->isOpen());
    }

    // ---- the capitalisation window ----

    void capsControls() {
        rt::Window& w = openWindow(vedivir::makeVokCapsStr());
        QCOMPARE(w.widget()->windowTitle(), QStringLiteral("Test VOK_CapsStr"));
        QCOMPARE(w.geometry().w, 260);
        QCOMPARE(w.geometry().h, 82);
        // The first entry takes the text and the second shows the result, both with 80 characters.
        const table::Row rows[] = {
            {1, kText, 45, 4, "Capitalize first letter of each word passed in parameter.", nullptr},
            {2, kEntry, 98, 19, nullptr, "s80"},
            {3, kPrompt, 61, 20, "(StringIn)", nullptr},
            {4, kEntry, 98, 37, nullptr, "s80"},
            {5, kPrompt, 18, 38, "VOK_CapsStr(StringIn)", nullptr},
            {6, kButton, 114, 62, "Close", nullptr},
        };
        table::check(w, rows);
        QCOMPARE(w.definition().controls.size(), std::size_t{6});
        QCOMPARE(w.widget(kStringIn)->toolTip(), QStringLiteral("The String to Capitalize."));
        QCOMPARE(w.widget(kCapitalised)->toolTip(),
                 QStringLiteral("Capitalizes the first letter of each word in the string passed."));
        table::nothingOverlaps(w, {1, 2, 3, 4, 5, 6});
        QCOMPARE(QApplication::focusWidget(), w.widget(kStringIn));
    }

    void capsOpensCapitalised() {
        rt::Window& w = openWindow(vedivir::makeVokCapsStr());
        // The window opens with a text and its result already computed, before any field is
        // completed.
        QCOMPARE(shown(w, kStringIn), field("and of the to too is", 80));
        QCOMPARE(shown(w, kCapitalised), field("And Of The To Too Is", 80));
    }

    void capsTypedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("capitalised");
        QTest::newRow("title") << "gone with the wind"
                               << "Gone With The Wind";
        // A run of blanks becomes one, also at the start, where one is kept. The letters after a
        // hyphen or an apostrophe do not begin a word and stay small.
        QTest::newRow("blanks collapse") << "  jean-paul   o'neil"
                                         << " Jean-paul O'neil";
        QTest::newRow("blank gives blank") << ""
                                           << "";
        // Of the 85 letters typed the field takes 80, so the result is one capital and 79 small
        // letters.
        QTest::newRow("typed past the end: the first 80")
            << QString(85, u'z') << QStringLiteral("Z") + QString(79, u'z');
        // The rest of a word is made small, accented capitals included, so text typed in capitals
        // comes out capitalised as well.
        QTest::newRow("French") << QString::fromUtf8("\u00c9L\u00c8VE g\u00e9n\u00e9ral")
                                << QString::fromUtf8("\u00c9l\u00e8ve G\u00e9n\u00e9ral");
        QTest::newRow("Polish") << QString::fromUtf8("\u0142ukasz \u017b\u00d3\u0141KIEWSKI")
                                << QString::fromUtf8("\u0141ukasz \u017b\u00f3\u0142kiewski");
        // The dotless small letter has the plain capital "I".
        QTest::newRow("Turkish") << QString::fromUtf8("\u0131sparta")
                                 << QString::fromUtf8("Isparta");
        QTest::newRow("German") << QString::fromUtf8("GROSSE STRA\u00dfE")
                                << QString::fromUtf8("Grosse Stra\u00dfe");
        // The small sigma has a form of its own at the end of a word, so the last letter differs
        // from the two in the middle.
        QTest::newRow("Greek, final sigma")
            << QString::fromUtf8("\u039f\u0394\u03a5\u03a3\u03a3\u0395\u03a5\u03a3")
            << QString::fromUtf8("\u039f\u03b4\u03c5\u03c3\u03c3\u03b5\u03c5\u03c2");
        QTest::newRow("Chinese, an emoji, a combining accent")
            << QString::fromUtf8("\u738b\u5c0f\u660e \U0001F44D\U0001F3FD e\u0301cole")
            << QString::fromUtf8("\u738b\u5c0f\u660e \U0001F44D\U0001F3FD E\u0301cole");
    }

    void capsTypedText() {
        QFETCH(QString, typed);
        QFETCH(QString, capitalised);
        rt::Window& w = openWindow(vedivir::makeVokCapsStr());
        const int beeps = rt::beepCount();
        // The field opens with a start text and the focus, and typing goes in at the cursor;
        // without clearing, the new text would be mixed into the old one.
        edit(w, kStringIn)->clear();
        typeAndComplete(w, kStringIn, typed);
        QCOMPARE(shown(w, kCapitalised), field(capitalised, 80));
        QCOMPARE(rt::beepCount(), beeps);
    }

    void capsCloses() {
        rt::Window& w = openWindow(vedivir::makeVokCapsStr());
        closesAndSaves(w, kCapsClose, "VOKCapsstr", 260, 82);
    }

    // Closed and opened again: the start values, whatever was typed before.
    void reopeningStartsAfresh() {
        rt::Window& w = openWindow(vedivir::makeVokCapsStr());
        edit(w, kStringIn)->clear();
        typeAndComplete(w, kStringIn, QStringLiteral("something else"));
        closesAndSaves(w, kCapsClose, "VOKCapsstr", 260, 82);
        // A new window from the same function; the first reference is no longer used. The result
        // field is compared because it shows that both the start text and the computing are fresh.
        rt::Window& again = openWindow(vedivir::makeVokCapsStr());
        QCOMPARE(shown(again, kCapitalised), field("And Of The To Too Is", 80));
    }

    // 10,000 characters pasted into every field of the three windows: the field keeps as
    // many as it holds and says the rest was cut, without a beep, and the window goes on.
    void longTextInEveryField_data() {
        QTest::addColumn<int>("window");  // 0 parse, 1 salute, 2 capitalisation
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("width");
        // Nine fields, the results among them. The width is both the count named in the refusal
        // and the number of letters kept.
        const struct {
            const char* name;
            int window, control, width;
        } rows[] = {
            {"parse: Salute", 0, kSalute, 40},
            {"parse: first name", 0, kFirst, 20},
            {"parse: last name", 0, kLast, 20},
            {"salute: First_Name", 1, kFirstName, 20},
            {"salute: Init_Name", 1, kInitName, 20},
            {"salute: Last_Name", 1, kLastName, 20},
            {"salute: salutation", 1, kSalutation, 50},
            {"capitalisation: StringIn", 2, kStringIn, 80},
            {"capitalisation: result", 2, kCapitalised, 80},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.window << row.control << row.width;
    }

    void longTextInEveryField() {
        QFETCH(int, window);
        QFETCH(int, control);
        QFETCH(int, width);
        // The column picks the maker: 0 parse, 1 salute, anything else capitalisation.
        rt::Window& w = openWindow(window == 0   ? vedivir::makeVokParse()
                                   : window == 1 ? vedivir::makeVokSalute()
                                                 : vedivir::makeVokCapsStr());
        const int beeps = rt::beepCount();
        visit(w, control);
        // The paste replaces what the field holds. The capitalisation input already has the focus
        // after opening, so visiting it empties nothing and its start text goes here.
        edit(w, control)->selectAll();
        typeAndComplete(w, control, QString(10000, u'q'));
        QCOMPARE(
            edit(w, control)->property("refusal").toString(),
            QStringLiteral("This field holds at most %1 characters. The rest was cut.").arg(width));
        // Only the first characters, as many as the field holds, are compared; the refusal text
        // above is what shows that the rest was cut.
        QCOMPARE(edit(w, control)->text().left(width), QString(width, u'q'));
        QCOMPARE(rt::beepCount(), beeps);
        QVERIFY(w.isOpen());
    }

    // The menu starts the parse and capitalisation windows beside itself.
    void menuStartsParseAndCaps() {
        StandardWindow::start(vedivir::makeMainMenu());
        support::drain();
        rt::Window* menu = rt::currentWindow();
        QVERIFY(menu);
        menu->action(5)->trigger();
        // A menu item is handled from the event queue, so each trigger is followed by a drain
        // before the next.
        support::drain();
        menu->action(7)->trigger();
        support::drain();
        // The titles of all visible windows are gathered because both new windows stay open beside
        // the menu. Which of the items 5 and 7 opens which window is not checked.
        QStringList titles;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) titles << top->windowTitle();
        QVERIFY(titles.contains(QStringLiteral("VOK_Parse DEMO")));
        QVERIFY(titles.contains(QStringLiteral("Test VOK_CapsStr")));
        QVERIFY(menu->isOpen());
    }
};

// Supplies main, which makes the application first and the test object, with its settings folder,
// after it.
QTEST_MAIN(StringWindowsTest)
#include "string_windows_test.moc"
