/*
 * Tests TRichTextEdit, which treats each merge field as one unit. Caret moves, selections,
 * deletions, typing beside a field and the clipboard all keep fields whole, and the stored RTF
 * writes them back as RTF fields. The fixture builds ab<Name>cd with a bold field in a plain
 * QTextDocument, writes it as RTF and loads that into the editor. Field spans are therefore
 * checked both in the live document and after a round trip through RTF, and keys are sent as real
 * events so the editor's own key handling runs.
 */
#include "figures/dialogs/TRichTextEdit.h"
#include "figures/dialogs/TMergeFieldTextEdit.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class RichTextEditTest : public ::testing::Test {
protected:
    // The text is built in a separate document and only the RTF reaches the editor, so SetRTF is
    // the load path under test.
    RichTextEditTest() {
        // "ab<Name>cd" in one paragraph, the field bold.
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText("ab");
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.setCharFormat(bold);
        ::InsertMergeField(cursor, "Name");
        // The format is reset after the field, so cd is plain.
        cursor.setCharFormat(QTextCharFormat());
        cursor.insertText("cd");
        rtf = WriteRTF(document);
        edit.SetRTF(rtf);
        edit.resize(400, 200);
        edit.show();
    }

    QTextEdit* Editor() { return edit.Editor(); }
    int Position() { return Editor()->textCursor().position(); }
    QString Text() { return Editor()->toPlainText(); }
    // The editor may move a caret placed inside a field, so tests read Position() back instead of
    // assuming it.
    void MoveTo(int position) {
        QTextCursor cursor = Editor()->textCursor();
        cursor.setPosition(position);
        Editor()->setTextCursor(cursor);
    }
    // Sends a press and release pair to the inner editor, with optional text for typed characters.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(Editor(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(Editor(), &release);
    }
    void Type(const QString& text) {
        for (const QChar c : text)
            Key(0, Qt::NoModifier, QString(c));
    }
    std::vector<TMergeFieldSpan> Fields() { return MergeFields(*Editor()->document()); }
    // The fields as the stored RTF holds them.
    std::vector<TMergeFieldSpan> StoredFields() {
        QTextDocument document;
        EXPECT_TRUE(ReadRTFInto(edit.RTF(), document));
        // The stored text must read back to the same plain text as the editor shows.
        EXPECT_EQ(document.toPlainText(), Text());
        return MergeFields(document);
    }

    QString rtf;
    TRichTextEdit edit;
};

// The field as loaded: <Name> takes the six positions from 2 to 8.
const TMergeFieldSpan kField{2, 8, "Name"};

// The lightness (0 to 255) of the darkest opaque pixel of an icon at 16 pixels.
int DarkestPixel(const QIcon& icon, QIcon::Mode mode) {
    const QImage image = icon.pixmap(16, mode).toImage();
    // Starts at white, so an icon with no pixel above alpha 128 returns 255.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > 128) darkest = std::min(darkest, c.lightness());
    return darkest;
}

} // namespace

TEST_F(RichTextEditTest, LoadsAndSavesTheStoredText) {
    EXPECT_EQ(Text(), "ab<Name>cd");
    EXPECT_EQ(edit.RTF(), rtf);
    EXPECT_FALSE(Editor()->document()->isUndoAvailable()) << "loading is no step to undo";
    EXPECT_EQ(Position(), 0);
}

TEST_F(RichTextEditTest, AnUneditedTextIsHandedBackAsLoaded) {
    // A truncated RTF file that must still load and show its text.
    const QString broken = QString::fromLatin1(ReadFile(FixturePath("rtf/broken-truncated.rtf")));
    ASSERT_FALSE(broken.isEmpty());
    edit.SetRTF(broken);
    EXPECT_TRUE(Text().startsWith("Kartello"));
    EXPECT_FALSE(edit.IsModified());
    // While unmodified, RTF() hands back the loaded string itself instead of writing it anew.
    EXPECT_EQ(edit.RTF(), broken);
    Type("x");
    EXPECT_TRUE(edit.IsModified());
    EXPECT_TRUE(edit.RTF().contains("xKartello"));
    Editor()->undo();
    // Undoing back to the loaded state hands the original string back again.
    EXPECT_EQ(edit.RTF(), broken);
}

TEST_F(RichTextEditTest, TheCaretNeverStopsInsideAField) {
    // Arrow keys step over the field in both directions.
    MoveTo(2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Position(), 8);
    Key(Qt::Key_Left);
    EXPECT_EQ(Position(), 2);
    // A caret put inside (a click) goes to the nearer edge.
    MoveTo(4);
    EXPECT_EQ(Position(), 2);
    MoveTo(7);
    EXPECT_EQ(Position(), 8);
    // A selection always holds the whole field.
    MoveTo(1);
    // From 1 the first step reaches 2, and the second crosses the whole field to 8.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Editor()->textCursor().selectedText(), "b<Name>");
    QTextCursor cursor = Editor()->textCursor();
    cursor.setPosition(5);
    // 5 to 9 starts inside the field, so the anchor widens to its start at 2.
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    Editor()->setTextCursor(cursor);
    EXPECT_EQ(Editor()->textCursor().selectedText(), "<Name>c");
}

TEST_F(RichTextEditTest, BackspaceAndDeleteRemoveTheWholeField) {
    MoveTo(8);
    // Backspace right after the field removes all six characters at once and leaves the caret at
    // 2.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(Position(), 2);
    // One undo brings the whole field back as a single field span.
    Editor()->undo();
    EXPECT_EQ(Text(), "ab<Name>cd");
    EXPECT_EQ(Fields(), std::vector<TMergeFieldSpan>{kField});

    MoveTo(2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "abcd");
    // Next to ordinary text the keys remove one character as usual.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "ad");
    EXPECT_TRUE(StoredFields().empty());
}

TEST_F(RichTextEditTest, TypedTextBesideAFieldIsText) {
    // Typing after the field adds plain text. z before it shifts the field to 3 to 9, and the five
    // characters typed at 0 shift it to 8 to 14.
    MoveTo(8);
    Type("xy");
    MoveTo(2);
    Type("z");
    MoveTo(0);
    Type("<Name");
    EXPECT_EQ(Text(), "<Nameabz<Name>xycd");
    EXPECT_EQ(Fields(), (std::vector<TMergeFieldSpan>{{8, 14, "Name"}}));
    EXPECT_EQ(StoredFields(), Fields());
    // The typed text takes the format of the text it joins, without the field's mark.
    EXPECT_TRUE(edit.CurrentProperty().Style == 0);
    // 16 follows x and y at 14 and 15, which were typed right after the bold field.
    MoveTo(16);
    EXPECT_TRUE(edit.CurrentProperty().Style & TRTFProperty::Bold) << "x follows the bold field";
}

TEST_F(RichTextEditTest, FieldsAreInsertedAndSurviveTheClipboard) {
    QTextCursor cursor = Editor()->textCursor();
    // Selects d at 9 to 10, which the inserted field replaces.
    cursor.setPosition(9);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    Editor()->setTextCursor(cursor);
    edit.InsertMergeField("Town");
    EXPECT_EQ(Text(), "ab<Name>c<Town>");
    Type("!");
    EXPECT_EQ(Text(), "ab<Name>c<Town>!");

    MoveTo(2);
    // From 2 a single Shift+Right selects the whole field.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Editor()->copy();
    MoveTo(0);
    Editor()->paste();
    EXPECT_EQ(Text(), "<Name>ab<Name>c<Town>!");
    // The pasted copy is a field again, and the two fields after it move on by six.
    EXPECT_EQ(StoredFields(), (std::vector<TMergeFieldSpan>{{0, 6, "Name"}, {8, 14, "Name"}, {15, 21, "Town"}}));
    EXPECT_TRUE(edit.RTF().contains("{\\field{\\*\\fldinst Town}{\\fldrslt <Town>}}"));
    // Fields are shaded.
    QApplication::processEvents();
    EXPECT_EQ(Editor()->extraSelections().size(), 3);
}

TEST_F(RichTextEditTest, ToolRowFormatsTheSelectionAndShowsTheCaretsFormat) {
    int changes = 0;
    // Counts ContentChanged, which formatting must emit and loading must not.
    QObject::connect(&edit, &TRichTextEdit::ContentChanged, [&] { ++changes; });
    Editor()->selectAll();
    edit.findChild<QToolButton*>("cmdItalic")->click();
    auto* size = edit.findChild<QComboBox*>("cbFontSize");
    size->lineEdit()->setText("20");
    // The size applies on Return, so the signal is emitted after the text is set.
    emit size->lineEdit()->returnPressed();
    edit.findChild<QToolButton*>("cmdAlignCenter")->click();
    EXPECT_GT(changes, 0);

    const TRTFProperty first = FirstCharProperty(edit.RTF());
    // The first character, a, was plain, so italic is its only style.
    EXPECT_EQ(first.Size, 20);
    EXPECT_EQ(first.Style, TRTFProperty::Italic);
    QTextDocument stored;
    ASSERT_TRUE(ReadRTFInto(edit.RTF(), stored));
    EXPECT_EQ(stored.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Formatting leaves the field span where it was.
    EXPECT_EQ(MergeFields(stored), std::vector<TMergeFieldSpan>{kField});

    // The buttons follow the caret: inside the bold field's reach bold shows, elsewhere not.
    MoveTo(8);
    EXPECT_TRUE(edit.findChild<QToolButton*>("cmdBold")->isChecked());
    EXPECT_TRUE(edit.findChild<QToolButton*>("cmdItalic")->isChecked());
    EXPECT_EQ(size->currentText(), "20");
    // A size outside the list joins it.
    Editor()->selectAll();
    size->lineEdit()->setText("13");
    emit size->lineEdit()->returnPressed();
    EXPECT_EQ(edit.CurrentProperty().Size, 13);
    // 13 joins the size list right after 12, keeping the list in order.
    EXPECT_EQ(size->itemText(size->findText("13") - 1), "12");
    MoveTo(1);
    EXPECT_FALSE(edit.findChild<QToolButton*>("cmdBold")->isChecked());

    // Loading is no change of the content.
    changes = 0;
    edit.SetRTF(rtf);
    EXPECT_EQ(changes, 0);
}

// The bold, italic and underline buttons look enabled when they are: their glyphs are dark, and a
// disabled button is clearly lighter.
TEST_F(RichTextEditTest, StyleButtonsLookEnabledWhenTheyAre) {
    for (const char* name : {"cmdBold", "cmdItalic", "cmdUnderline"}) {
        auto* button = edit.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        const int enabled = DarkestPixel(button->icon(), QIcon::Normal);
        EXPECT_LT(enabled, 80) << name;
        EXPECT_GT(DarkestPixel(button->icon(), QIcon::Disabled), enabled + 60) << name;
    }
}
