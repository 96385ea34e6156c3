#pragma once

#include "controls/TLocalizerForm.h"
#include "editor/IChildFrame.h"
#include "editor/MasterActions.h"
#include "editor/PictureEffectDialogs.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

class QActionGroup;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class THelpPane;
class QToolBar;
class QToolButton;
class TChild;
class TEinzelEtikett;
class TLast4Files;

// The main window: a multiple-document frame holding the document windows, with the menus and
// the command tool bar built from one action table, the tool panel, the colour bar, the help pane
// and the status bar. It routes every command to the active document window and keeps the
// enabled states and check marks current through one posted refresh per burst of changes.
class TMaster : public TLocalizerMainWindow, public IChildFrame {
    Q_OBJECT
public:
    explicit TMaster(QWidget* parent = nullptr);
    ~TMaster() override;

    // --- documents
    TChild* ActiveChild() const;
    QList<TChild*> Children() const;
    // A new untitled document window on the given sheet (the stored default without one).
    TChild* NewDocument(const class TEtikett* sheet = nullptr);
    // Opens the file in a new window, or activates the window that already shows it; none, after
    // its message, when the file cannot be loaded.
    TChild* OpenFile(const QString& path);
    // The command-line start: one existing file is opened, anything else runs New.
    void StartWith(const QStringList& arguments);
    // Files dropped onto the window open in windows of their own, in the order given.
    void OpenDroppedFiles(const QList<QUrl>& urls);

    // The action of a command by its objectName (tests, the tool bar).
    QAction* Action(const QString& name) const;
    // Runs the command-state refresh now instead of waiting for the posted one.
    void RefreshNow();
    int DocumentCounter() const { return documentCounter_; }

    // IChildFrame
    TToolDefaults ToolDefaults() const override { return defaults_; }
    bool GridShown() const override;
    bool PrinterMarginsShown() const override;
    bool UsageHintShown() const override;
    bool MainWindowSizing() const override { return frameMoving_; }
    bool FieldNamesShown() const override;
    void RefreshCommandStates() override;
    void ShowStatusText(const QString& text) override;
    void ToolChanged(int tag) override;
    void RunFigureCommand(TFigureCommand command) override;
    void DocumentSaved(const QString& path) override;
    void SheetChanged(const TEtikett& sheet) override;

    // --- command handlers (the action table's)
    void CmdNew();
    void CmdOpen();
    void CmdSave();
    void CmdSaveAs();
    void CmdClose();
    void CmdPrint();
    void CmdPrinterSetup();
    void CmdPrintPosition();
    void CmdExit();
    void CmdRecent();
    void CmdUndo();
    void CmdRedo();
    void CmdCut();
    void CmdCopy();
    void CmdPaste();
    void CmdDelete();
    void CmdSelectAll();
    void CmdDuplicate();
    void CmdRedraw();
    void CmdAlignLeft();
    void CmdAlignHCenter();
    void CmdAlignRight();
    void CmdAlignTop();
    void CmdAlignVCenter();
    void CmdAlignBottom();
    void CmdCenterOnLabel();
    void CmdOneForward();
    void CmdToFront();
    void CmdOneBackward();
    void CmdToBack();
    void CmdGroup();
    void CmdUngroup();
    void CmdRotateRight();
    void CmdRotateLeft();
    void CmdRotate180();
    void CmdRenameDesign();
    void CmdNewDesign();
    void CmdDeleteDesign();
    void CmdZoom100();
    void CmdZoom50();
    void CmdZoom75();
    void CmdZoom150();
    void CmdZoom200();
    void CmdZoom400();
    void CmdZoomIn();
    void CmdZoomOut();
    void CmdZoomWhole();
    void CmdZoomWidth();
    void CmdZoomHeight();
    void CmdZoomAll();
    void CmdZoomSelection();
    void CmdUsageHint();
    void CmdPrinterMargins();
    void CmdGrid();
    void CmdClipToLabels();
    void CmdBackSide();
    void CmdTurned();
    void CmdOffscreen();
    void CmdPosition();
    void CmdPenColour();
    void CmdPenWidth();
    void CmdFill();
    // The properties dialog of the one selected figure (a barcode), as one undo step.
    void CmdProperties();
    void CmdNoPen();
    void CmdNoFill();
    void CmdLabelType();
    void CmdEditFields();
    void CmdFieldPanel();
    void CmdFieldNames();
    void CmdCascade();
    void CmdTileHorizontal();
    void CmdTileVertical();
    void CmdArrangeIcons();
    void CmdManual();
    void CmdHelpPane();
    void CmdAbout();
    void CmdUnavailable();
    // The picture tool: the next rubber band on the design becomes a picture from a file.
    void CmdInsertPicture();
    void CmdEffectHKIG();
    void CmdEffectHSL();
    void CmdEffectSWCol();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void AfterTranslate() override;

private:
    // Puts a document window into the frame, maximized when it is the only one, and focuses its view.
    void ShowChild(TChild* child);
    void BuildActions();
    void BuildToolBar();
    void BuildToolPanel();
    void BuildColourBar();
    void BuildHelpPane();
    void BuildLanguageMenu();
    void RebuildRecentMenu();
    void DoRefresh();
    bool Enabled(EnableRule rule, TChild* child, TEinzelEtikett* design) const;
    bool Checked(CheckRule rule, TChild* child) const;
    TEinzelEtikett* CurrentDesign() const;
    void AfterEdit();
    void Align(int switches);
    void ApplyPenColour(uint32_t colour);
    void ApplyFillColour(uint32_t colour);
    void ApplyFontColour(uint32_t colour);
    void ApplyPenWidth(float width);
    void SetTool(int tag);
    void SetGridWidth(double millimetres);
    void FrameMoved();
    void LoadSettings();
    void SaveSettings();
    QMenu* ColourMenu(const QString& name, std::function<void(uint32_t)> apply, bool offerNone);
    void RunPictureEffect(PictureEffect effect);
    // A picture from another program's clipboard as a new picture of the current design.
    void PastePicture(const QImage& image);

    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolBar* toolPanel_ = nullptr;
    QToolBar* colourBar_ = nullptr;
    QWidget* helpPane_ = nullptr;
    THelpPane* helpView_ = nullptr;
    QFontComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QToolButton* gridWidthButton_ = nullptr;
    QActionGroup* tools_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> recentActions_;
    TLast4Files* recent_ = nullptr;
    TToolDefaults defaults_;
    QTimer refreshTimer_;
    QTimer moveEndTimer_;
    int documentCounter_ = 1;
    bool closing_ = false;
    bool frameMoving_ = false;
    bool firstNew_ = true;
    std::unique_ptr<TPictureEffectDialogs> effectDialogs_;
    bool showFieldNames_ = false;
    QString openFolder_;
    QString redoBase_;
};
