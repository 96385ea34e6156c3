/*
 * Tests the TFieldPanel widget, which shows one label and one edit per field of a TFeldListe.
 * SetFields rebuilds the rows, and each edit writes its text back to the list on focus out, on
 * Enter or arrow navigation, on a press on its label, and when the list is replaced. Every write
 * emits ValueChanged with the row index, and focusing an edit emits EditEntered. TestPanel records
 * both signals and overrides StartDrag, so the drag threshold can be checked without a real drag.
 * Drag data is built and parsed by static MakeMimeData and FieldIndexFromMime.
 */
#include "editor/TFieldPanel.h"
#include "base/TQDRegIniFile.h"
#include "common/TestSupport.h"
#include "document/TFeldListe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Remembers the drags it is asked to start instead of running them.
class TestPanel : public TFieldPanel {
public:
    // Row indices for which StartDrag was called, in order.
    std::vector<int> drags;
    std::vector<int> entered;
    std::vector<int> changed;
    TestPanel() {
        // The lambdas capture this. They stay connected for the panel's lifetime and only append
        // indices.
        connect(this, &TFieldPanel::EditEntered, [this](int i) { entered.push_back(i); });
        connect(this, &TFieldPanel::ValueChanged, [this](int i) { changed.push_back(i); });
    }

protected:
    // Replaces the real drag, which would block in a nested event loop, with a record of the
    // index.
    void StartDrag(int index) override { drags.push_back(index); }
};

class TFieldPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Erases stored field settings so each test starts with the same default layout.
        Settings().EraseSection(QStringLiteral("Felder"));
        fields = std::make_unique<TFeldListe>(); // the twelve video fields
        fields->SetValue(QStringLiteral("100002"), QStringLiteral("95 min"));
        // The list is owned by the fixture and outlives the panel's use of it in each test.
        panel.SetFields(fields.get());
    }

    // Shows the panel as the active window, so focus moves as it does for a person.
    void Activate() {
        panel.resize(200, 120);
        panel.show();
        panel.activateWindow();
        // Window activation happens asynchronously, so events are pumped for up to two seconds
        // until the panel is active. Focus and key tests rely on the focus behaving as it would
        // for a person.
        QElapsedTimer clock;
        clock.start();
        while (!panel.isActiveWindow() && clock.elapsed() < 2000)
            QApplication::processEvents();
        ASSERT_TRUE(panel.isActiveWindow());
    }

    static bool Key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent returns what the event handler returned, so true means the panel consumed the
        // key.
        return QApplication::sendEvent(target, &press);
    }

    static void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // A move carries no button of its own. Press and release name the left button, and buttons
        // gives the held state after the event.
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    std::unique_ptr<TFeldListe> fields;
    TestPanel panel;
};

TEST_F(TFieldPanelTest, ShowsOneLabelAndEditPerFieldFortyPixelsApart) {
    ASSERT_EQ(panel.Count(), 12);
    EXPECT_EQ(panel.Label(1)->objectName(), "LA1");
    EXPECT_EQ(panel.Label(1)->text(), "Spieldauer1");
    EXPECT_EQ(panel.Edit(1)->objectName(), "FE1");
    EXPECT_EQ(panel.Edit(1)->text(), "95 min");
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("LA11"))->text(), QString::fromUtf8("Kassettennummer"));
    EXPECT_EQ(panel.Label(12), nullptr);
    for (int i = 0; i < 12; ++i) {
        // Rows are 40 pixels apart, and each label sits wholly above its edit inside the row.
        EXPECT_EQ(panel.Label(i)->y(), panel.Label(0)->y() + 40 * i);
        EXPECT_EQ(panel.Edit(i)->y(), panel.Edit(0)->y() + 40 * i);
        EXPECT_LT(panel.Label(i)->geometry().bottom(), panel.Edit(i)->y());
        EXPECT_LE(panel.Edit(i)->geometry().bottom(), 40 * i + 40);
    }
    // The content height is 40 pixels per row plus 10: 12 rows give 490, and no rows give 10.
    EXPECT_EQ(panel.widget()->minimumHeight(), 12 * 40 + 10);
    EXPECT_EQ(panel.Label(0)->cursor().shape(), Qt::DragCopyCursor);

    // With a null list every row widget is removed, not just hidden, as the missing LA0 shows.
    panel.SetFields(nullptr);
    EXPECT_EQ(panel.Count(), 0);
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("LA0")), nullptr);
    EXPECT_EQ(panel.widget()->minimumHeight(), 10);
}

TEST_F(TFieldPanelTest, LeavingAnEditStoresAChangedValueAndReportsIt) {
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    // Focusing an edit reports its row index at once.
    QApplication::sendEvent(panel.Edit(4), &in);
    EXPECT_EQ(panel.entered, std::vector<int>{4});

    QApplication::sendEvent(panel.Edit(4), &out);
    EXPECT_TRUE(panel.changed.empty()) << "an unchanged text is no change";

    panel.Edit(4)->setText(QStringLiteral("Ein Film"));
    // setText alone writes nothing to the list. The value under this id changes only on focus out.
    EXPECT_EQ(fields->ValueOf(QStringLiteral("100005")), "") << "stored on leaving, not while typing";
    QApplication::sendEvent(panel.Edit(4), &out);
    EXPECT_EQ(fields->ValueOf(QStringLiteral("100005")), "Ein Film");
    EXPECT_EQ(panel.changed, std::vector<int>{4});
}

TEST_F(TFieldPanelTest, EnterAndDownGoToTheNextEditUpToThePrevious) {
    Activate();
    panel.Edit(0)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), panel.Edit(0));
    panel.Edit(0)->setText(QStringLiteral("Titel"));

    // Return commits the text of edit 0 before focus moves, which is why the list and changed
    // already hold it.
    EXPECT_TRUE(Key(panel.Edit(0), Qt::Key_Return)) << "Enter is swallowed";
    EXPECT_EQ(QApplication::focusWidget(), panel.Edit(1));
    EXPECT_EQ(fields->ValueOf(QStringLiteral("100001")), "Titel");
    EXPECT_EQ(panel.changed, std::vector<int>{0});
    EXPECT_TRUE(Key(panel.Edit(1), Qt::Key_Enter));
    EXPECT_EQ(QApplication::focusWidget(), panel.Edit(2));
    EXPECT_TRUE(Key(panel.Edit(2), Qt::Key_Down));
    EXPECT_EQ(QApplication::focusWidget(), panel.Edit(3));
    EXPECT_TRUE(Key(panel.Edit(3), Qt::Key_Up));
    EXPECT_EQ(QApplication::focusWidget(), panel.Edit(2));
    EXPECT_EQ(panel.entered, (std::vector<int>{0, 1, 2, 3, 2}));

    // The last field scrolls the panel to the bottom, the first to the top; the ends stay put.
    panel.Edit(11)->setFocus();
    QApplication::processEvents();
    EXPECT_GT(panel.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(panel.verticalScrollBar()->value(), panel.verticalScrollBar()->maximum());
    // Return on the last row and Up on the first are still consumed but leave focus where it is.
    EXPECT_TRUE(Key(panel.Edit(11), Qt::Key_Return));
    EXPECT_EQ(QApplication::focusWidget(), panel.Edit(11));
    panel.Edit(0)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(panel.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Key(panel.Edit(0), Qt::Key_Up));
    EXPECT_EQ(QApplication::focusWidget(), panel.Edit(0));
    // A key the panel does not use passes through to the edit and is typed.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(panel.Edit(0), &letter);
    EXPECT_EQ(panel.Edit(0)->text(), "Titela") << "other keys reach the edit";
}

TEST_F(TFieldPanelTest, PressingALabelStoresItsValueAndMovingStartsTheDrag) {
    panel.Edit(3)->setText(QStringLiteral("Drama"));
    // Pressing a label commits its edit's text before any drag can start, so a dragged field
    // carries the current value.
    Mouse(panel.Label(3), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(fields->ValueOf(QStringLiteral("100004")), "Drama");
    EXPECT_EQ(panel.changed, std::vector<int>{3});
    EXPECT_TRUE(panel.drags.empty()) << "a click is no drag";

    // A move of one pixel from the press point is below the system drag distance. Exactly
    // startDragDistance pixels does start the drag.
    Mouse(panel.Label(3), QEvent::MouseMove, {6, 5}, Qt::LeftButton);
    EXPECT_TRUE(panel.drags.empty());
    Mouse(panel.Label(3), QEvent::MouseMove, {5 + QApplication::startDragDistance(), 5}, Qt::LeftButton);
    EXPECT_EQ(panel.drags, std::vector<int>{3});
    Mouse(panel.Label(3), QEvent::MouseButtonRelease, {40, 5}, Qt::NoButton);

    // A move after the release starts nothing.
    Mouse(panel.Label(3), QEvent::MouseMove, {60, 5}, Qt::LeftButton);
    EXPECT_EQ(panel.drags, std::vector<int>{3});
}

TEST_F(TFieldPanelTest, DragDataCarriesTheFieldIndexOfALabelOnly) {
    std::unique_ptr<QMimeData> mime(TFieldPanel::MakeMimeData(7));
    // The text carries the label's object name, and the index travels in the kMimeType data as
    // well.
    EXPECT_EQ(mime->text(), "LA7");
    EXPECT_EQ(TFieldPanel::FieldIndexFromMime(mime.get()), 7);

    EXPECT_EQ(TFieldPanel::FieldIndexFromMime(nullptr), std::nullopt);
    QMimeData plain;
    plain.setText(QStringLiteral("LA7"));
    // Without the kMimeType data the text is ignored.
    EXPECT_EQ(TFieldPanel::FieldIndexFromMime(&plain), std::nullopt) << "text alone is no field";
    struct Case {
        const char* data;
        const char* text;
    };
    // Each case is rejected: an edit name instead of a label, a text that disagrees with the data,
    // a negative index, or data that is not a number.
    for (const Case& c : {Case{"7", "FE7"}, Case{"7", "LA8"}, Case{"-1", "LA-1"}, Case{"x", "LAx"}}) {
        QMimeData other;
        other.setData(QString::fromLatin1(TFieldPanel::kMimeType), c.data);
        other.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(TFieldPanel::FieldIndexFromMime(&other), std::nullopt) << c.data << " " << c.text;
    }
}

TEST_F(TFieldPanelTest, ANewListTakesTheTypedValueIntoThePreviousOne) {
    Activate();
    panel.Edit(2)->setFocus();
    QApplication::processEvents();
    panel.Edit(2)->setText(QStringLiteral("Komödie"));

    TFeldListe other;
    // The list is emptied first, so it holds only the one added field.
    other.Clear();
    other.AddField(QStringLiteral("Artikel"), QStringLiteral("4711"));
    // Replacing the list first writes the focused edit's typed text into the old list and reports
    // row 2. Only then are the rows rebuilt from the new list.
    panel.SetFields(&other);
    EXPECT_EQ(fields->ValueOf(QStringLiteral("100003")), QString::fromUtf8("Komödie"));
    EXPECT_EQ(panel.changed, std::vector<int>{2});
    ASSERT_EQ(panel.Count(), 1);
    EXPECT_EQ(panel.Edit(0)->text(), "4711");

    // Values changed elsewhere show on request.
    other.SetValue(QStringLiteral("100001"), QStringLiteral("0815"));
    // RefreshValues re-reads every value into the edits without emitting ValueChanged, so changed
    // stays at the one earlier report.
    panel.RefreshValues();
    EXPECT_EQ(panel.Edit(0)->text(), "0815");
    EXPECT_EQ(panel.changed, std::vector<int>{2});
    // other is local and is destroyed before the fixture's panel, so the panel is detached from it
    // here.
    panel.SetFields(nullptr);
}

} // namespace
