#include "MasterTestSupport.h"

#include "base/TLocalizer.h"

#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

// The Window menu lists the open documents as multiple-document programs do, Ctrl+Tab walks
// through them, and the keyboard is back in the design view after a dialog.

namespace {

class WindowMenuTest : public ShownMasterTest {
protected:
    // The document entries of the Window menu: their texts, the checked one marked with "*".
    QStringList Entries() {
        master->RefreshNow();
        QStringList entries;
        for (QAction* a : master->findChild<QMenu*>(QStringLiteral("mnuFenster"))->actions()) {
            if (!a->objectName().startsWith(QStringLiteral("mnuFenster"))) continue;
            entries << (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
        }
        return entries;
    }
    QString FileName(int counter) { return LocText(QStringLiteral("IDS_DATEINAME")) + QString::number(counter); }
    // The document windows in the order they opened.
    QList<TChild*> documents;
    void OpenThree() {
        for (int i = 0; i < 3; ++i)
            documents << master->NewDocument();
        master->RefreshNow();
    }
};

TEST_F(WindowMenuTest, TheMenuListsTheDocumentsAndChecksTheActiveOne) {
    EXPECT_EQ(Entries(), QStringList());
    OpenThree();
    documents[1]->SetPath(dir.filePath(QStringLiteral("Rock & Roll.lab")));
    EXPECT_EQ(Entries(),
              (QStringList{"&1 " + FileName(1) + ".lab", "&2 Rock && Roll.lab", "*&3 " + FileName(3) + ".lab"}));

    // Choosing an entry brings its document forward, with the keyboard in its view.
    for (QAction* a : master->findChild<QMenu*>(QStringLiteral("mnuFenster"))->actions())
        if (a->objectName() == QStringLiteral("mnuFenster1")) a->trigger();
    EXPECT_EQ(master->ActiveChild(), documents[0]);
    EXPECT_EQ(QApplication::focusWidget(), ViewOf(documents[0]));
    EXPECT_TRUE(Entries().value(0).startsWith(u'*'));

    master->CloseDocument(documents[1]);
    QApplication::processEvents();
    EXPECT_EQ(Entries(), (QStringList{"*&1 " + FileName(1) + ".lab", "&2 " + FileName(3) + ".lab"}));
}

TEST_F(WindowMenuTest, CtrlTabWalksThroughTheDocuments) {
    OpenThree();
    ASSERT_EQ(master->ActiveChild(), documents[2]);
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int active;
    } const steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 0}, // after the last comes the first
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0}, // as X reports Ctrl+Shift+Tab
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 2},
    };
    for (const Step& s : steps) {
        Type(s.key, s.modifiers);
        EXPECT_EQ(master->ActiveChild(), documents[s.active]) << "to " << s.active;
        EXPECT_EQ(QApplication::focusWidget(), ViewOf(documents[s.active])) << "to " << s.active;
    }
    // Tab alone still walks through the figures of the design.
    AddBox();
    AddBox(50, 30);
    Design().ClearSelection();
    Type(Qt::Key_Tab);
    EXPECT_EQ(master->ActiveChild(), documents[2]);
    EXPECT_EQ(Design().SelectedCount(), 1);
}

TEST_F(WindowMenuTest, AfterADialogTheArrowKeysMoveTheSelectionAgain) {
    master->NewDocument();
    AddBox(30, 20);
    master->RefreshNow();
    // The size and position dialog, cancelled as soon as it is up.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    Trigger("mnuGroessePosition");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), master.get());
    ASSERT_EQ(QApplication::focusWidget(), ViewOf(master->ActiveChild()));
    const double x = Design().SelectedAt(0)->CenterX();
    Type(Qt::Key_Right);
    EXPECT_GT(Design().SelectedAt(0)->CenterX(), x);
}

} // namespace
