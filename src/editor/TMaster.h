#pragma once

#include "controls/TLocalizerForm.h"
#include "editor/CommandTable.h"
#include "editor/IChildFrame.h"
#include "editor/PictureEffectDialogs.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class THelpPane;
class TChild;
class TEinzelEtikett;
class TLast4Files;
class TMasterMenus;
class TMasterStatusBar;
class TMasterToolBars;

// The main window: a multiple-document frame holding the document windows, with the menus and
// the tool bar built from the command table, the tool panel, the colour bar, the help pane and
// the status bar. It routes every command to the active document window and keeps the enabled
// states and check marks current through one posted refresh per burst of changes.
class TMaster : public TLocalizerMainWindow, public IChildFrame {
    Q_OBJECT
public:
    explicit TMaster(QWidget* parent = nullptr);
    ~TMaster() override;

    // --- documents
    TChild* ActiveChild() const;
    QList<TChild*> Children() const;
    // The design being edited in the active document window, if any.
    TEinzelEtikett* CurrentDesign() const;
    // A new untitled document window on the given sheet (the stored default without one).
    TChild* NewDocument(const class TEtikett* sheet = nullptr);
    // Opens the file in a new window, or activates the window that already shows it; none, after
    // its message, when the file cannot be loaded.
    TChild* OpenFile(const QString& path);
    // The command-line start: one existing file is opened, anything else runs New.
    void StartWith(const QStringList& arguments);
    // Files dropped onto the window open in windows of their own, in the order given.
    void OpenDroppedFiles(const QList<QUrl>& urls);
    // New: the label catalogue, which may also ask to open a file instead.
    void NewFromCatalogue();
    // Open: the open dialog, starting in the folder used last.
    void OpenWithDialog();
    // Closes the document window (after its save question).
    void CloseDocument(TChild* child);
    QMdiArea& DocumentArea() const { return *mdi_; }

    // The action of a command by its objectName (tests, the tool bar).
    QAction* Action(const QString& name) const;
    TMasterToolBars& ToolBars() const { return *toolBars_; }
    // Runs the command-state refresh now instead of waiting for the posted one.
    void RefreshNow();
    int DocumentCounter() const { return documentCounter_; }
    // After a change of the current design: its view repaints and the commands follow.
    void AfterEdit();
    void RedrawViews();
    void ToggleFieldNames();
    void ToggleHelpPane();
    bool HelpPaneShown() const;
    // The window that comes after (or before) the active one in the Window menu, and back to the first.
    void ActivateNextDocument(bool forward);
    // The keyboard goes back to the active document's view, also where no window manager gives
    // the main window the focus again (after a dialog has closed).
    void FocusActiveView();

    // IChildFrame
    TToolDefaults ToolDefaults() const override;
    bool GridShown() const override;
    bool PrinterMarginsShown() const override;
    bool UsageHintShown() const override;
    bool MainWindowSizing() const override { return frameMoving_; }
    bool FieldNamesShown() const override;
    void RefreshCommandStates() override;
    void ShowStatusText(const QString& text) override;
    void ShowPointerPosition(const std::optional<QPointF>& millimetres) override;
    void ToolChanged(int tag) override;
    void RunFigureCommand(TFigureCommand command) override;
    void DocumentSaved(const QString& path) override;
    void SheetChanged(const TEtikett& sheet) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void AfterTranslate() override;

private:
    // Puts a document window into the frame, maximized when it is the only one, and focuses its view.
    void ShowChild(TChild* child);
    void BuildHelpPane();
    void OpenRecent(int index);
    CommandState State() const;
    void DoRefresh();
    void FrameMoved();
    void LoadSettings();
    void SaveSettings();

    QMdiArea* mdi_ = nullptr;
    QWidget* helpPane_ = nullptr;
    THelpPane* helpView_ = nullptr;
    std::unique_ptr<TMasterMenus> menus_;
    std::unique_ptr<TMasterToolBars> toolBars_;
    std::unique_ptr<TMasterStatusBar> status_;
    TLast4Files* recent_ = nullptr;
    QTimer refreshTimer_;
    QTimer moveEndTimer_;
    int documentCounter_ = 1;
    bool closing_ = false;
    bool frameMoving_ = false;
    bool firstNew_ = true;
    std::unique_ptr<TPictureEffectDialogs> effectDialogs_;
    bool showFieldNames_ = false;
    QString openFolder_;
};
