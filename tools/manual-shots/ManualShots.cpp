// Makes the pictures of the user manual with the program itself: the designer's own windows and
// dialogs, driven as a person would (tools dragged on the view, dialogs filled in and confirmed),
// grabbed with QWidget::grab. tools/manual-shots.sh runs it under Xvfb once per language:
//   kartello-manual-shots --language deu|eng --out doc/manual/eng/images
#include "ShotSupport.h"

#include "base/TLocalizer.h"
#include "catalogue/TLabelCatalogue.h"
#include "controls/ErrorReport.h"
#include "controls/MessageBoxPrompt.h"
#include "controls/TMMWindow.h"
#include "document/TEinzelEtikett.h"
#include "editor/DesignTools.h"
#include "editor/MasterToolBars.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/TFieldPanel.h"
#include "editor/TMaster.h"
#include "figures/dialogs/FigureDialogSet.h"
#include "figures/dialogs/TMergeFieldTextEdit.h"
#include "figures/dialogs/TRichTextEdit.h"
#include "figures/dialogs/TSymbolGrid.h"
#include "pictures/dialogs/TFilterSlider.h"
#include "print/dialogs/GuiPrintDialogs.h"
#include "print/dialogs/TDlgDruckauswahl.h"
#include "render/TMMRgnList.h"
#include "render/TScaleCanvas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>

namespace {

// Set once in main from --language; Tr reads it for every text the pictures show.
bool german = false;

// The text of the manual's language.
QString Tr(const char* de, const char* en) {
    return QString::fromUtf8(german ? de : en);
}

// Any failure ends the whole run with exit status 1, after writing one line to standard error.
[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "kartello-manual-shots: %s\n", qPrintable(what));
    std::exit(1);
}

// Looks the child up by object name anywhere below parent; if none is found the run ends rather
// than returning null.
template <class T> T& Child(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child) Fail(QStringLiteral("no %1").arg(QString::fromLatin1(name)));
    return *child;
}

// The main window with its documents, worked with the mouse and the commands.
struct Designer {
    // The single main window; the accessors below go through its active child, so they need an
    // open document.
    TMaster& master;

    TChild& Document() { return *master.ActiveChild(); }
    TDesignView& View() { return *Document().View(); }
    TEinzelEtikett& Design() { return *Document().CurrentDesign(); }
    QWidget* Viewport() { return View().MMWin().viewport(); }
    // Converts label millimetres to viewport pixels through the view's direct canvas.
    QPoint Dev(double x, double y) { return View().MMWin().DirectCanvas().PointToDev(x, y); }

    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The event goes straight to the viewport through sendEvent, so it is handled before the
        // call returns.
        QMouseEvent event(type, QPointF(pos), QPointF(Viewport()->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
    }
    // A drag with the left button from one point of the label to another (millimetres).
    void Drag(double x1, double y1, double x2, double y2) {
        const QPoint a = Dev(x1, y1), b = Dev(x2, y2);
        Mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        // A move to the halfway point lets the view see a drag in progress before the button is
        // released.
        Mouse(QEvent::MouseMove, (a + b) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the window that holds the viewport, not to the viewport itself.
        QKeyEvent press(QEvent::KeyPress, key, modifiers), release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&View().MMWin(), &press);
        QApplication::sendEvent(&View().MMWin(), &release);
        ShotWriter::Settle(30);
    }
    void Click(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint a = Dev(x, y);
        Mouse(QEvent::MouseButtonPress, a, button, button);
        Mouse(QEvent::MouseButtonRelease, a, button, Qt::NoButton);
        ShotWriter::Settle(30);
    }
    // Draws with a tool; the tool's dialog, if it has one, goes to `inside`.
    void DrawWith(int tool, double x1, double y1, double x2, double y2,
                  const std::function<void(QDialog&)>& inside = {}) {
        // The drawing tool is selected before the drag and the arrow tool after it, so that later
        // clicks select figures instead of drawing.
        master.ToolBars().SelectTool(tool);
        // WithDialog runs the drag and hands the dialog it opens to inside; with no inside, the
        // drag runs on its own.
        if (inside)
            ShotWriter::WithDialog([&] { Drag(x1, y1, x2, y2); }, inside);
        else
            Drag(x1, y1, x2, y2);
        master.ToolBars().SelectTool(ToolArrow);
        ShotWriter::Settle(30);
    }
    QAction& Action(const char* name) {
        // Refreshes the command states first, so that isEnabled and isChecked match the current
        // document.
        master.RefreshNow();
        QAction* action = master.Action(QString::fromLatin1(name));
        if (!action) Fail(QStringLiteral("no command %1").arg(QString::fromLatin1(name)));
        return *action;
    }
    void Run(const char* name) {
        QAction& action = Action(name);
        // A disabled command would do nothing, so the run stops here instead of taking a wrong
        // picture.
        if (!action.isEnabled()) Fail(QStringLiteral("%1 is disabled").arg(QString::fromLatin1(name)));
        action.trigger();
        ShotWriter::Settle(30);
    }
    // Runs a command that shows a dialog.
    void RunDialog(const char* name, const std::function<void(QDialog&)>& inside) {
        ShotWriter::WithDialog([&] { Run(name); }, inside);
    }
    // The view's area of the label (plus a margin in millimetres) in the main window's coordinates.
    QRect LabelArea(double margin) {
        // The corners lie margin millimetres outside the label. The rectangle is then shifted into
        // main-window coordinates and cut to the viewport's visible area.
        const TEtikett& sheet = Document().Document().Sheet();
        QRect r(Dev(-margin, -margin), Dev(sheet.LabelWidth() + margin, sheet.LabelHeight() + margin));
        r.translate(Viewport()->mapTo(&master, QPoint(0, 0)));
        // The viewport's geometry is given in its parent's coordinates, which is why the parent's
        // offset is added.
        return r.intersected(
            Viewport()->geometry().translated(Viewport()->parentWidget()->mapTo(&master, QPoint(0, 0))));
    }
    // Marks every document as unmodified, so that closing them asks no save question.
    void Forget() {
        for (TChild* child : master.Children())
            child->SetModified(false);
    }
    void CloseAll() {
        Forget();
        for (TChild* child : master.Children())
            master.CloseDocument(child);
        ShotWriter::Settle(50);
    }
};

// The catalogue entry whose name contains the text.
int StockIndex(const TLabelCatalogue& catalogue, const QString& name) {
    // A substring match, so the first entry whose name contains the text is taken.
    for (int i = 0; i < catalogue.Count(); ++i)
        if (catalogue.Sheet(i).Name().contains(name)) return i;
    // Fail never returns, so nothing is needed after the loop.
    Fail(QStringLiteral("no stock named %1").arg(name));
}

void Ok(QDialog& dialog) {
    dialog.accept();
}
void Cancel(QDialog& dialog) {
    dialog.reject();
}
// Answers a question with Yes or No.
void Answer(QDialog& dialog, bool yes) {
    // Only message boxes can be answered; any other dialog ends the run.
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) Fail(QStringLiteral("not a question"));
    QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
    if (!button) Fail(QStringLiteral("no answer button"));
    button->click();
}

// A picture for the picture figures: a small landscape painted here, so that the manual needs no
// photo from elsewhere.
QString PaintLandscape(const QString& folder) {
    // Painted from fixed colours and shapes, so every run writes the same picture.
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(250, 190, 120));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(330, 170), 42, 42);
    QPainterPath far;
    far.moveTo(0, 220);
    far.cubicTo(120, 150, 220, 240, 480, 180);
    far.lineTo(480, 320);
    far.lineTo(0, 320);
    p.setBrush(QColor(70, 120, 90));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 270);
    near.cubicTo(160, 230, 300, 300, 480, 250);
    near.lineTo(480, 320);
    near.lineTo(0, 320);
    p.setBrush(QColor(40, 80, 50));
    p.drawPath(near);
    p.end();
    // Written into the folder main passes in, which is the scratch folder removed at the end of
    // the run.
    const QString path = folder + QStringLiteral("/landscape.png");
    if (!image.save(path)) Fail(QStringLiteral("cannot write %1").arg(path));
    return path;
}

void PickFile(QDialog& dialog, const QString& path) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (!files) Fail(QStringLiteral("not a file dialog"));
    // The directory is set first, then there is a pause so the dialog can list it, and only then
    // is the file selected.
    files->setDirectory(QFileInfo(path).absolutePath());
    ShotWriter::Settle(300);
    files->selectFile(QFileInfo(path).fileName());
    // The file name box of Qt's own file dialog.
    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
    ShotWriter::Settle(300);
}
// Confirms a file dialog with the file it shows.
void OpenPicked(QDialog& dialog) {
    dialog.accept();
    // If accept leaves the dialog showing, done closes it with the Accepted result.
    if (dialog.isVisible()) dialog.done(QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------
// The pictures

// File > New: the catalogue, an address sheet chosen.
void Catalogue(ShotWriter& shots, Designer& d, int stock) {
    // Opens the catalogue and picks the stock. The nested WithDialog opens the own-stock dialog
    // from inside the catalogue, takes its picture and cancels it, and only then is the catalogue
    // confirmed with the chosen stock.
    ShotWriter::WithDialog([&] { d.master.NewFromCatalogue(); },
                           [&](QDialog& dialog) {
                               Child<QListWidget>(dialog, "lbEtikett").setCurrentRow(stock);
                               shots.Save(dialog, QStringLiteral("catalogue"));
                               // New: a stock of one's own.
                               ShotWriter::WithDialog([&] { Child<QPushButton>(dialog, "cmdNeu").click(); },
                                                      [&](QDialog& own) {
                                                          shots.Save(own, QStringLiteral("stock-definition"));
                                                          Cancel(own);
                                                      });
                               Ok(dialog);
                           });
    // A longer pause, so that the new document is shown before the next picture is taken.
    ShotWriter::Settle(200);
}

void FirstAddressLabel(ShotWriter& shots, Designer& d) {
    // Draws a text frame from (5, 5) to (65, 30) mm, and its dialog gets an address in the
    // manual's language.
    d.DrawWith(ToolText, 5, 5, 65, 30, [&](QDialog& dialog) {
        Child<QPlainTextEdit>(dialog, "Memo1")
            .setPlainText(Tr("Erika Mustermann\nHauptstraße 5\n12345 Musterstadt",
                             "Jane Doe\n12 Baker Street\nSpringfield, IL 62704"));
        shots.Save(dialog, QStringLiteral("text-dialog"));
        Ok(dialog);
    });
    // The whole main window, showing the first label.
    shots.Save(d.master, QStringLiteral("main-window"));
}

// Every tool button as a small picture for the table of tools.
void ToolButtons(ShotWriter& shots, Designer& d) {
    auto& panel = Child<QToolBar>(d.master, "panWerkzeug");
    for (const DesignToolInfo& tool : DesignTools()) {
        // Tools that are not available, or whose button is missing or hidden, get no picture.
        if (!ToolAvailable(tool)) continue;
        QWidget* button = panel.findChild<QWidget*>(QString::fromLatin1(tool.button));
        if (!button || !button->isVisible()) continue;
        // The file name is the tool's icon name without its first five characters.
        shots.Save(*button, QStringLiteral("tool-") + QString::fromLatin1(tool.icon).mid(5));
    }
    // The tool bar whole, in a window wide enough for all of it.
    const QSize size = d.master.size();
    // The window is widened for a moment so the whole toolbar fits, then given back its old size.
    d.master.resize(1400, size.height());
    shots.Save(Child<QToolBar>(d.master, "panToolbar"), QStringLiteral("toolbar"));
    d.master.resize(size);
}

// Fields > Edit fields: the address fields made with the dialog, their values typed into the
// field panel.
void AddressFields(ShotWriter& shots, Designer& d) {
    const QStringList names = {Tr("Name", "Name"), Tr("Straße", "Street"), Tr("Ort", "City")};
    const QStringList values = {Tr("Erika Mustermann", "Jane Doe"), Tr("Hauptstraße 5", "12 Baker Street"),
                                Tr("12345 Musterstadt", "Springfield, IL 62704")};
    d.RunDialog("mnuFelderBearbeiten", [&](QDialog& dialog) {
        // The new design's own fields go first.
        auto& list = Child<QListWidget>(dialog, "lbFelder");
        // Deletes the fields already in the list one by one, answering Yes to each question, until
        // the list is empty.
        while (list.count() > 0) {
            list.setCurrentRow(0);
            ShotWriter::WithDialog([&] { Child<QPushButton>(dialog, "BtnLoeschen").click(); },
                                   [](QDialog& question) { Answer(question, true); });
        }
        for (const QString& name : names)
            ShotWriter::WithDialog([&] { Child<QPushButton>(dialog, "BtnNeu").click(); },
                                   [&](QDialog& query) {
                                       // The first line edit of the query dialog takes the field
                                       // name.
                                       query.findChild<QLineEdit*>()->setText(name);
                                       Ok(query);
                                   });
        list.setCurrentRow(0);
        shots.Save(dialog, QStringLiteral("field-list-dialog"));
        Ok(dialog);
    });
    // Runs the command only while it is unchecked, so the field panel is never switched off here.
    if (!d.Action("mnuFeldlisteAnzeigen").isChecked()) d.Run("mnuFeldlisteAnzeigen");
    auto& panel = Child<TFieldPanel>(d.Document(), "scroboField");
    // Stops at whichever is shorter, the value list or the panel's fields.
    for (int i = 0; i < values.size() && i < panel.Count(); ++i) {
        panel.Edit(i)->setText(values[i]);
        panel.StoreValue(i);
    }
}

// A design with a field text for each address line.
void FieldTextLabel(ShotWriter& shots, Designer& d) {
    AddressFields(shots, d);
    for (int i = 0; i < 3; ++i)
        d.DrawWith(ToolFieldText, 5, 5 + 8 * i, 60, 12 + 8 * i, [&](QDialog& dialog) {
            Child<QListWidget>(dialog, "lbFelder").setCurrentRow(i);
            if (i == 0) shots.Save(dialog, QStringLiteral("field-text-dialog"));
            Ok(dialog);
        });
    // This point lies inside the first field text, so the click selects it before the whole label
    // is zoomed.
    d.Click(30, 8);
    d.View().ZoomWholeLabel();
    // Only the central widget's area of the main window is kept.
    shots.Save(d.master, QStringLiteral("field-panel"), d.master.centralWidget()->geometry());
}

// One label with a figure of every kind, made with the tools and their dialogs.
void FiguresLabel(ShotWriter& shots, Designer& d, const QString& picture) {
    d.View().ZoomWholeLabel();
    d.DrawWith(ToolRichText, 4, 3, 70, 15, [&](QDialog& dialog) {
        auto& editor = Child<TRichTextEdit>(dialog, "edText");
        // The cursor starts in the empty document, and each insert adds its text after the one
        // before.
        QTextCursor cursor(editor.Editor()->document());
        QTextCharFormat big;
        big.setFontFamilies({QStringLiteral("Arial")});
        big.setFontPointSize(20);
        big.setFontWeight(QFont::Bold);
        big.setForeground(QColor(0, 70, 140));
        cursor.insertText(QStringLiteral("Kartello "), big);
        // The same format is reused; only the weight, italic and colour change for the second
        // word.
        big.setFontWeight(QFont::Normal);
        big.setFontItalic(true);
        big.setForeground(QColor(200, 60, 20));
        cursor.insertText(QStringLiteral("Label"), big);
        shots.Save(dialog, QStringLiteral("rich-text-dialog"));
        Ok(dialog);
    });
    d.DrawWith(ToolCounter, 74, 4, 101, 12, [&](QDialog& dialog) {
        Child<QSpinBox>(dialog, "edStellen").setValue(3);
        shots.Save(dialog, QStringLiteral("counter-dialog"));
        Ok(dialog);
    });
    // The picture frame is drawn without DrawWith; its file dialog is filled in by PickFile and
    // confirmed by OpenPicked.
    d.master.ToolBars().SelectTool(ToolPicture);
    ShotWriter::WithDialog([&] { d.Drag(4, 18, 40, 42); },
                           [&](QDialog& dialog) {
                               PickFile(dialog, picture);
                               OpenPicked(dialog);
                           });
    d.master.ToolBars().SelectTool(ToolArrow);
    d.RunDialog("mnuHSL", [&](QDialog& dialog) {
        QList<TFilterSlider*> sliders = dialog.findChildren<TFilterSlider*>();
        if (!sliders.isEmpty()) {
            // Moves the first slider to 60 and then calls its change handler, if it has one,
            // before the pause and the picture.
            sliders.front()->SetPosition(60);
            if (sliders.front()->OnChange) sliders.front()->OnChange();
        }
        ShotWriter::Settle(500);
        shots.Save(dialog, QStringLiteral("picture-effects-dialog"));
        Cancel(dialog);
    });
    d.DrawWith(ToolSymbol, 45, 18, 59, 32, [&](QDialog& dialog) {
        Child<TSymbolGrid>(dialog, "sgSymbols").SetCell(0, 5);
        shots.Save(dialog, QStringLiteral("symbol-dialog"));
        Ok(dialog);
    });
    // Each fill colour is applied before its tool is chosen, so it holds for the shape drawn next.
    d.master.ToolBars().ApplyFillColour(0x0020C0F0);
    d.DrawWith(ToolEllipse, 63, 18, 81, 32);
    d.master.ToolBars().ApplyFillColour(0x00F0C080);
    d.DrawWith(ToolRectangle, 84, 18, 101, 32);
    d.master.ToolBars().ApplyFillColour(0x00A0E0A0);
    d.DrawWith(ToolLine, 4, 46, 101, 46);
    // The pen width of 0.5 holds for the figures drawn after this point.
    d.master.ToolBars().ApplyPenWidth(0.5f);
    d.DrawWith(ToolText, 4, 50, 56, 70, [&](QDialog& dialog) {
        Child<QPlainTextEdit>(dialog, "Memo1").setPlainText(Tr("Versand an:", "Ship to:"));
        Ok(dialog);
    });
    d.DrawWith(ToolBarcode, 62, 50, 101, 70, [&](QDialog& dialog) {
        auto& types = Child<QComboBox>(dialog, "cbTyp");
        // The barcode type is chosen by its shown text, then the 12 digits of the code are
        // entered.
        types.setCurrentIndex(types.findText(QStringLiteral("EAN 13")));
        Child<QLineEdit>(dialog, "edText").setText(QStringLiteral("400638133393"));
        ShotWriter::Settle(100);
        shots.Save(dialog, QStringLiteral("barcode-dialog"));
        Ok(dialog);
    });
    // The selection is cleared and the view redrawn so no handles show, and the picture is cut to
    // the label plus 3 mm.
    d.Design().ClearSelection();
    d.View().Redraw();
    shots.Save(d.master, QStringLiteral("figures-label"), d.LabelArea(3));
}

// File > Open with the preview of a saved label file.
void OpenDialog(ShotWriter& shots, Designer& d, const QString& folder) {
    // Saved in the labels folder under the scratch home first, so that the open dialog has a file
    // to preview.
    const QString file = folder + u'/' + Tr("Versand.lab", "Shipping.lab");
    if (!d.Document().SaveTo(file)) Fail(QStringLiteral("cannot save %1").arg(file));
    d.RunDialog("mnuOeffnen", [&](QDialog& dialog) {
        // The cast relies on this command showing a QFileDialog.
        auto& files = static_cast<QFileDialog&>(dialog);
        files.setDirectory(folder);
        ShotWriter::Settle(300);
        // The file clicked in the list, as a person would.
        auto& list = Child<QAbstractItemView>(dialog, "treeView");
        list.setFocus();
        list.setCurrentIndex(list.model()->index(0, 0, list.rootIndex()));
        ShotWriter::Settle(300);
        shots.Save(dialog, QStringLiteral("open-dialog"));
        Cancel(dialog);
    });
}

// The selection: a turned rectangle with its handles, and the context menu over it.
void Selection(ShotWriter& shots, Designer& d) {
    d.Design().ClearSelection();
    // This point lies on the rectangle drawn from (84, 18) to (101, 32), so the click selects it.
    d.Click(92, 25);
    d.Key(Qt::Key_Right, Qt::ControlModifier); // turns by 15 degrees
    shots.Save(d.master, QStringLiteral("selection"), d.LabelArea(3));
    // Undo takes the turn back before the position dialog is opened.
    d.Run("mnuRueckgaengig");
    d.RunDialog("mnuGroessePosition", [&](QDialog& dialog) {
        shots.Save(dialog, QStringLiteral("position-dialog"));
        Cancel(dialog);
    });
    d.Click(92, 25, Qt::RightButton);
    ShotWriter::Settle(100);
    // The context menu is a separate pop-up that the main window's grab leaves out, so it is
    // grabbed on its own and painted onto the picture at its place relative to the window.
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu) Fail(QStringLiteral("no context menu"));
    QImage image = d.master.grab().toImage();
    {
        QPainter p(&image);
        p.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - d.master.mapToGlobal(QPoint(0, 0)), menu->grab());
    }
    // The cut covers both the menu and the label area, kept within the picture.
    const QRect area = QRect(menu->mapToGlobal(QPoint(0, 0)) - d.master.mapToGlobal(QPoint(0, 0)), menu->size())
                           .united(d.LabelArea(3))
                           .intersected(image.rect());
    shots.Save(image.copy(area), QStringLiteral("context-menu"));
    // Closed, so that the next step starts with no pop-up open.
    menu->close();
}

// Designs: three tabs below the view.
void Designs(ShotWriter& shots, Designer& d) {
    // The second design starts as a copy of the first, the third empty.
    ShotWriter::WithDialog([&] { d.Run("mnuDesignNeu"); }, [](QDialog& question) { Answer(question, true); });
    d.Design().ClearSelection();
    ShotWriter::WithDialog([&] { d.Run("mnuDesignNeu"); }, [](QDialog& question) { Answer(question, false); });
    // Back to the first design for the picture of the tab strip.
    d.Document().SetCurrentDesign(0);
    ShotWriter::Settle(50);
    QWidget& strip = Child<QWidget>(d.Document(), "Panel2");
    shots.Save(strip, QStringLiteral("design-tabs"));
}

// Printing a sheet: the pages of the print dialog, its preview and the print position.
void Printing(ShotWriter& shots, Designer& d) {
    d.RunDialog("mnuDrucken", [&](QDialog& dialog) {
        auto& next = Child<QPushButton>(dialog, "BtnWeiter");
        auto& pages = Child<QStackedWidget>(dialog, "Pages");
        const QStringList names = {QStringLiteral("print-printer"), QStringLiteral("print-designs"),
                                   QStringLiteral("print-count"), QStringLiteral("print-missing")};
        // Walks the pages with Next until page 3, setting each page's values before taking its
        // picture. names.value gives an empty name for any other index.
        for (;;) {
            const int page = pages.currentIndex();
            if (page == 1) {
                // The first two designs.
                auto& designs = Child<QListWidget>(dialog, "lbDesigns");
                designs.clearSelection();
                // Relies on the two designs beyond the first, made in Designs before this step.
                designs.item(0)->setSelected(true);
                designs.item(1)->setSelected(true);
            }
            if (page == 2) Child<QSpinBox>(dialog, "edEtiketten").setValue(3);
            if (page == 3) {
                // The first two labels of the sheet are used up.
                auto& print = static_cast<TDlgDruckauswahl&>(dialog);
                print.ToggleCell(1);
                print.ToggleCell(2);
            }
            shots.Save(dialog, names.value(page));
            if (page == 3) break;
            next.click();
            ShotWriter::Settle(50);
        }
        ShotWriter::WithDialog([&] { Child<QPushButton>(dialog, "BtnDruckvorschau").click(); },
                               [&](QDialog& preview) {
                                   // A fixed size and the whole-page zoom, with pauses in between,
                                   // so the preview picture does not depend on the screen.
                                   preview.resize(520, 700);
                                   ShotWriter::Settle(300);
                                   Child<QAbstractButton>(preview, "BtnZoomGanzeSeite").click();
                                   ShotWriter::Settle(300);
                                   shots.Save(preview, QStringLiteral("print-preview"));
                                   Cancel(preview);
                               });
        Cancel(dialog);
    });
    d.RunDialog("mnuDruckposition", [&](QDialog& dialog) {
        shots.Save(dialog, QStringLiteral("print-position"));
        Cancel(dialog);
    });
}

// The box of a named area of the sheet (a ring of CD stock), in millimetres.
QRectF AreaBox(Designer& d, const QString& name) {
    // The box comes from the stock's named areas; the name must match exactly.
    const TMMRgnList& areas = d.Document().Document().Sheet().Areas();
    for (int i = 0; i < areas.Count(); ++i)
        if (areas.Items(i).Name() == name)
            return QRectF(QPointF(areas.Items(i).Left(), areas.Items(i).Top()),
                          QPointF(areas.Items(i).Right(), areas.Items(i).Bottom()));
    Fail(QStringLiteral("no area %1").arg(name));
}

// A circle text over the ring with the dialog's style (0 on top, 1 at the bottom).
void CircleText(Designer& d, const QRectF& ring, const QString& text, int style,
                const std::function<void(QDialog&)>& more = {}) {
    // Each circle text spans the whole box of the ring.
    d.DrawWith(ToolCircleText, ring.left(), ring.top(), ring.right(), ring.bottom(), [&](QDialog& dialog) {
        auto& editor = Child<TRichTextEdit>(dialog, "edText");
        QTextCursor cursor(editor.Editor()->document());
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(20);
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(255, 200, 40));
        cursor.insertText(text, format);
        Child<QComboBox>(dialog, "cbStil").setCurrentIndex(style);
        Child<QComboBox>(dialog, "cbAusrichtung").setCurrentIndex(1); // centred
        // more runs once the dialog is filled in and before OK, so a picture taken there shows the
        // finished settings.
        if (more) more(dialog);
        Ok(dialog);
    });
}

// A CD label: a picture over the first disc, clipped to the ring, and text along its edge.
void CdLabel(ShotWriter& shots, Designer& d, const QString& picture) {
    // Switches clipping to the ring on only when it is off.
    if (!d.Action("mnuClipRing").isChecked()) d.Run("mnuClipRing");
    d.View().ZoomWholeLabel();
    const QRectF ring = AreaBox(d, QStringLiteral("Ring 1"));
    d.master.ToolBars().SelectTool(ToolPicture);
    // The picture is dragged 40 mm wider than the ring on each side, then centred on ring 1.
    ShotWriter::WithDialog([&] { d.Drag(ring.left() - 40, ring.top(), ring.right() + 40, ring.bottom()); },
                           [&](QDialog& dialog) {
                               PickFile(dialog, picture);
                               OpenPicked(dialog);
                           });
    d.master.ToolBars().SelectTool(ToolArrow);
    d.View().CenterSelectionOnRing(1);
    CircleText(d, ring, Tr("Sommerferien 2025", "Summer holidays 2025"), 0,
               [&](QDialog& dialog) { shots.Save(dialog, QStringLiteral("circle-text-dialog")); });
    CircleText(d, ring, Tr("Titel 1 bis 14", "Tracks 1 to 14"), 1);
    d.Design().ClearSelection();
    // The zoom bar's button of the first ring.
    for (auto* button : Child<QWidget>(d.Document(), "ZoomBar").findChildren<QToolButton*>())
        if (button->text() == QLatin1String("Ring 1")) button->click();
    shots.Save(d.master, QStringLiteral("cd-label"), d.master.centralWidget()->geometry());
    d.RunDialog("mnuDrucken", [&](QDialog& dialog) {
        shots.Save(dialog, QStringLiteral("print-cd"));
        Cancel(dialog);
    });
}

// A CD insert: one label, the front and back panels; printing it asks for copies and designs.
void CdInsert(ShotWriter& shots, Designer& d, const QString& picture) {
    d.View().ZoomWholeLabel();
    // The picture on the front panel, the first area of the stock.
    const TMMRgn& front = d.Document().Document().Sheet().Areas().Items(0);
    d.master.ToolBars().SelectTool(ToolPicture);
    ShotWriter::WithDialog(
        [&] { d.Drag(front.Left() + 10, front.Top() + 10, front.Right() - 10, front.Bottom() - 10); },
        [&](QDialog& dialog) {
            PickFile(dialog, picture);
            OpenPicked(dialog);
        });
    d.master.ToolBars().SelectTool(ToolArrow);
    d.Design().ClearSelection();
    shots.Save(d.master, QStringLiteral("cd-insert"), d.master.centralWidget()->geometry());
    d.RunDialog("mnuDrucken", [&](QDialog& dialog) {
        shots.Save(dialog, QStringLiteral("print-page"));
        Cancel(dialog);
    });
}

} // namespace

int main(int argc, char** argv) {
    QString language = QStringLiteral("eng"), out;
    // Options are read in pairs. A trailing option with no value is ignored, and so is any unknown
    // option.
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option == QLatin1String("--language")) language = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--out")) out = QString::fromLocal8Bit(argv[i + 1]);
    }
    // A missing output folder or an unknown language prints the usage line and exits with status
    // 2.
    if (out.isEmpty() || (language != QLatin1String("deu") && language != QLatin1String("eng"))) {
        std::fprintf(stderr, "usage: kartello-manual-shots --language deu|eng --out FOLDER\n");
        return 2;
    }
    german = language == QLatin1String("deu");
    // Fresh settings: the pictures show the program as a new user first sees it.
    QTemporaryDir scratch;
    // Points the program's settings at the scratch folder before the application object is
    // created.
    qputenv("KARTELLO_CONFIG_DIR", scratch.path().toLocal8Bit());
    // A home folder of its own: the file dialogs show no folders of this machine.
    qputenv("HOME", (scratch.path() + QStringLiteral("/home")).toLocal8Bit());

    TGuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("KartelloLabel"));
    MessageBoxPrompt prompt;
    // Questions go to real message boxes, which the pictures answer through WithDialog.
    SetUserPrompt(&prompt);
    TLocalizer::Instance().SetLanguage(german ? TLocalizer::kGerman : TLocalizer::kEnglish);
    // Numbers as the manual's readers write them, whatever this machine's settings.
    QLocale::setDefault(
        QLocale(german ? QLocale::German : QLocale::English, german ? QLocale::Germany : QLocale::UnitedKingdom));
    // The dialog factories are registered before any command that shows a dialog is run.
    RegisterFigureDialogs();
    RegisterPrintDialogs();

    TLabelCatalogue catalogue;
    catalogue.LoadEntries();
    ShotWriter shots(out);
    // Nothing here waits for a person: a window left open by mistake ends the run with its name.
    QTimer watchdog;
    // Started once and fires once, 30 seconds in. When it fires it names the modal widget, its
    // class and any message box text, as well as the pop-up, then ends the run.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* popup = QApplication::activePopupWidget();
        Fail(QStringLiteral("stuck (modal %1, pop-up %2)")
                 .arg(modal
                          ? modal->objectName() + u' ' + QString::fromLatin1(modal->metaObject()->className()) + u' ' +
                                (qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text()
                                                                   : QString())
                          : QStringLiteral("none"),
                      popup ? popup->objectName() : QStringLiteral("none")));
    });
    watchdog.start(30000);
    {
        // The main window lives in its own scope, so it is destroyed before the prompt is unset.
        TMaster master;
        master.resize(1000, 720);
        master.show();
        ShotWriter::Settle(300);
        Designer d{master};
        // The picture and the labels folder are both made inside the scratch folder, the labels
        // folder under the separate home.
        const QString picture = PaintLandscape(scratch.path());
        const QString labels = scratch.path() + QStringLiteral("/home/") + Tr("Etiketten", "Labels");
        QDir().mkpath(labels);
        Catalogue(shots, d, StockIndex(catalogue, QStringLiteral("70 x 42,3")));
        FirstAddressLabel(shots, d);
        ToolButtons(shots, d);
        // Each part starts from a fresh document: everything is closed, then a new document is
        // made on the part's stock.
        d.CloseAll();
        // The help pane stays closed from here on: the label gets the room.
        d.Run("mnuHilfeWizzard");
        master.NewDocument(&catalogue.Sheet(StockIndex(catalogue, QStringLiteral("70 x 42,3"))));
        FieldTextLabel(shots, d);
        d.CloseAll();
        master.NewDocument(&catalogue.Sheet(StockIndex(catalogue, QStringLiteral("105 x 74"))));
        FiguresLabel(shots, d, picture);
        // Open, Selection, Designs and Printing all continue on the figures label, each relying on
        // the figures and designs made before it.
        OpenDialog(shots, d, labels);
        Selection(shots, d);
        Designs(shots, d);
        Printing(shots, d);
        d.CloseAll();
        master.NewDocument(&catalogue.Sheet(StockIndex(catalogue, QStringLiteral("VM-7101"))));
        CdLabel(shots, d, picture);
        d.CloseAll();
        master.NewDocument(&catalogue.Sheet(StockIndex(catalogue, QStringLiteral("VM-730X"))));
        CdInsert(shots, d, picture);
        d.CloseAll();
    }
    // Unset only once the main window has been destroyed.
    SetUserPrompt(nullptr);
    return 0;
}
