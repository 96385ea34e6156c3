/*
 * The main window: it holds the MDI area of document windows, the menus, tool bars, status bar and
 * a docked help pane, and it is the frame that the children report to through the IChildFrame
 * methods. Command states are refreshed lazily: RefreshCommandStates only starts a zero-interval
 * single-shot timer, so many changes within one event end in one DoRefresh, which reads the active
 * child through State. The construction order is needed: menus come before the tool bars that take
 * their actions, and the help pane before LoadSettings sets it. closing_ stops refreshes and focus
 * handling once closing has begun.
 */
#include "editor/TMaster.h"

#include "base/SettingsKeys.h"
#include "base/TLast4Files.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "catalogue/dialogs/TDlgSelEtikett.h"
#include "controls/ErrorReport.h"
#include "controls/TMMWindow.h"
#include "controls/WindowPlacementWidget.h"
#include "editor/IDesignViewHost.h"
#include "editor/MasterMenus.h"
#include "editor/MasterSettings.h"
#include "editor/MasterStatusBar.h"
#include "editor/MasterToolBars.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/THelpPane.h"
#include "editor/WindowCommands.h"
#include "editor/dialogs/TOpenLabelDialog.h"
#include "figures/SnapService.h"
#include "platform/AppError.h"
#include "platform/BusyIndicator.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <optional>

TMaster::TMaster(QWidget* parent) : TLocalizerMainWindow(parent) {
    setObjectName(QStringLiteral("TMaster"));
    setWindowTitle(LocText(QStringLiteral("IDS_MASTERCAPTION")));
    setWindowIcon(QIcon(QStringLiteral(":/app/kartello.svg")));
    setAcceptDrops(true);
    // The dialogs are registered globally; the destructor unregisters them only if they are still
    // the registered ones.
    effectDialogs_ = std::make_unique<TPictureEffectDialogs>(this);
    SetPictureEffectDialogs(effectDialogs_.get());

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // The signal also arrives with nullptr when no window is active; then only the command states
    // are refreshed.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // A window brought forward takes the keyboard in its view, unless a control of it has it.
        if (auto* child = sub ? qobject_cast<TChild*>(sub->widget()) : nullptr)
            if (!child->isAncestorOf(QApplication::focusWidget())) child->View()->MMWin().setFocus();
        RefreshCommandStates();
    });

    // A zero interval runs the refresh once control returns to the event loop, merging every
    // request made before it.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &TMaster::DoRefresh);
    moveEndTimer_.setSingleShot(true);
    // One redraw of all views follows 300 ms after the last move or resize, through FrameMoved.
    moveEndTimer_.setInterval(300);
    connect(&moveEndTimer_, &QTimer::timeout, this, &TMaster::FrameMoved);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TMaster::RefreshCommandStates);

    recent_ = new TLast4Files(this);
    recent_->Load();
    // Connected after Load, so loading the list never reaches menus_, which does not exist yet.
    connect(recent_, &TLast4Files::changed, this, [this] { menus_->ShowRecentFiles(*recent_); });

    menus_ = std::make_unique<TMasterMenus>(*this);
    menus_->OnRecentFile = [this](int index) { OpenRecent(index); };
    menus_->Build();
    // The tool bars take the actions of the menus, which must therefore be built first.
    toolBars_ = std::make_unique<TMasterToolBars>(*this, menus_->Actions());
    toolBars_->Build();
    BuildHelpPane();
    menus_->ShowRecentFiles(*recent_);
    statusBar()->setObjectName(QStringLiteral("QDStatusBar1"));
    status_ = std::make_unique<TMasterStatusBar>(*this);
    // Needs the tool bars, the menu actions and the help pane, all created above.
    LoadSettings();
    openFolder_ = DocumentsFolder();
    // A size that shows a whole sheet on a usual screen, shrunk onto smaller ones, centred; then
    // the placement the user left it in.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // An available area of 1920 × 1040 gives 1280 × 900; one of 1024 × 738 gives 994 × 708.
        const QSize size(std::min(1280, area.width() - 30), std::min(900, area.height() - 30));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    }
    RestoreWindowPlacement(this, SettingsKeys::kMainWindow);
    Localize();
    // Called directly, because the refresh timer would not run before the window first shows.
    DoRefresh();
    // Every dialog that closes gives the keyboard back to the design view.
    qApp->installEventFilter(this);
}

TMaster::~TMaster() {
    // Set first, so that refresh requests from the children going away do nothing.
    closing_ = true;
    if (PictureEffectDialogs() == effectDialogs_.get()) SetPictureEffectDialogs(nullptr);
    // The document windows and the help pane report to the frame while they go (a shown pane
    // reports being hidden): they must go while it still is one.
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    delete mdi_;
    mdi_ = nullptr;
    delete helpPane_;
    helpPane_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building the window

void TMaster::BuildHelpPane() {
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("panRight"));
    // The pane can be closed but not moved or floated.
    dock->setFeatures(QDockWidget::DockWidgetClosable);
    helpView_ = new THelpPane(dock);
    helpView_->setMinimumWidth(200);
    helpView_->OnManual = [] { RunGuarded([] { OpenManual(); }); };
    helpView_->ShowHome();
    dock->setWidget(helpView_);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The pane starts 400 pixels wide.
    resizeDocks({dock}, {400}, Qt::Horizontal);
    helpPane_ = dock;
    // Showing or hiding the pane refreshes the command states.
    connect(dock, &QDockWidget::visibilityChanged, this, [this](bool) { RefreshCommandStates(); });
}

// ---------------------------------------------------------------------------------------------
// Settings

void TMaster::LoadSettings() {
    const MasterSettingsValues v = LoadMasterSettings();
    toolBars_->SetGridWidth(v.gridWidth);
    Action(QStringLiteral("mnuGitter"))->setChecked(v.grid);
    Action(QStringLiteral("mnuDruckerrand"))->setChecked(v.printerMargins);
    Action(QStringLiteral("mnuVerwendungshinweis"))->setChecked(v.usageHint);
    Action(QStringLiteral("mnuOffscreenBMP"))->setChecked(v.offscreenPaint);
    showFieldNames_ = v.fieldNames;
    helpPane_->setVisible(v.helpVisible);
    // Every tenth start from the fifth on brings a tip, unless the user asked for none.
    const int starts = CountStart();
    // bounded(10) gives the 0 to 9 that TipForStart expects.
    const int tip = THelpPane::TipForStart(starts, QDate::currentDate(), QRandomGenerator::global()->bounded(10));
    if (tip > 0 && TipsWanted()) {
        helpView_->ShowTip(tip);
        helpPane_->setVisible(true);
    }
}

void TMaster::SaveSettings() {
    // The first AppError skips every later step, the saving of the recent-file list included.
    try {
        MasterSettingsValues v;
        v.gridWidth = GridStep();
        v.offscreenPaint = Action(QStringLiteral("mnuOffscreenBMP"))->isChecked();
        v.grid = GridShown();
        v.printerMargins = PrinterMarginsShown();
        v.usageHint = UsageHintShown();
        v.fieldNames = showFieldNames_;
        v.helpVisible = helpPane_->isVisible();
        SaveMasterSettings(v);
        recent_->Save();
    } catch (const AppError&) {
        // Settings that cannot be written only cost the remembered state.
    }
}

// ---------------------------------------------------------------------------------------------
// Documents

TChild* TMaster::ActiveChild() const {
    // The window last active stays the current one while another application has the focus, or
    // none has it (without a window manager, after a dialog).
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (!sub) {
        const QList<QMdiSubWindow*> list = mdi_->subWindowList();
        // With no current sub-window, a single open window still counts; with two or more, none
        // does.
        if (list.size() == 1) sub = list.front();
    }
    return sub ? qobject_cast<TChild*>(sub->widget()) : nullptr;
}

QList<TChild*> TMaster::Children() const {
    QList<TChild*> children;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* child = qobject_cast<TChild*>(sub->widget())) children << child;
    return children;
}

TEinzelEtikett* TMaster::CurrentDesign() const {
    TChild* child = ActiveChild();
    return child ? child->CurrentDesign() : nullptr;
}

TChild* TMaster::NewDocument(const TEtikett* sheet) {
    auto* child = new TChild(*this);
    if (sheet) child->ApplySheet(*sheet);
    // Each new document takes the next counter value.
    child->InitNew(documentCounter_++);
    ShowChild(child);
    return child;
}

void TMaster::ShowChild(TChild* child) {
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    sub->setWindowIcon(windowIcon());
    // The frame's own menu would take Ctrl+W and Ctrl+F4 as well, and a key claimed twice runs
    // neither: the window's commands have them.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* a : menu->actions())
            a->setShortcuts({});
    // The first window opens maximized, later ones in normal size.
    if (mdi_->subWindowList().size() == 1)
        sub->showMaximized();
    else
        sub->show();
    child->View()->ZoomWholeLabel();
    child->View()->MMWin().setFocus();
    RefreshCommandStates();
}

TChild* TMaster::OpenFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file already open (compared by absolute path) is only brought forward, not read again.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* child = qobject_cast<TChild*>(sub->widget()); child && child->Path() == absolute) {
            mdi_->setActiveSubWindow(sub);
            return child;
        }
    // Optional, so the busy indicator can end before the error report is shown.
    std::optional<BusyScope> busy(std::in_place);
    auto* child = new TChild(*this);
    try {
        child->LoadFile(absolute);
    } catch (const AppError& e) {
        busy.reset();
        delete child;
        // The report names the file and gives the reason, as the command line does.
        const QString cannotRead = LocFormat(QStringLiteral("IDS_CANNOTREADFILE"), {absolute});
        // A message that already is the "cannot read" text is reported as it is; any other is
        // wrapped in a new error with that text first and the original message second.
        ReportError(e.message() == cannotRead ? e : AppError(cannotRead, e.message()));
        return nullptr;
    }
    ShowChild(child);
    busy.reset();
    return child;
}

void TMaster::StartWith(const QStringList& arguments) {
    // Exactly one argument naming an existing file is opened; in every other case, or when opening
    // fails, the catalogue dialog follows.
    if (arguments.size() == 1 && QFileInfo(arguments.front()).isFile()) {
        if (OpenFile(arguments.front())) return;
    }
    NewFromCatalogue();
}

void TMaster::NewFromCatalogue() {
    TDlgSelEtikett dialog(this);
    // The dialog's open button is offered only the first time.
    dialog.SetOpenButtonVisible(firstNew_);
    firstNew_ = false;
    const int result = dialog.exec();
    if (result == TDlgSelEtikett::OpenResult) {
        OpenWithDialog();
        return;
    }
    // A cancelled dialog, or one without a chosen sheet, opens nothing.
    if (result != QDialog::Accepted || !dialog.SelectedSheet()) return;
    NewDocument(dialog.SelectedSheet());
}

void TMaster::OpenWithDialog() {
    const QString path = TOpenLabelDialog::GetOpenFileName(this, LoadOpenFolder(openFolder_));
    if (path.isEmpty()) return;
    if (OpenFile(path)) {
        // The folder is remembered only when the file opened.
        openFolder_ = QFileInfo(path).absolutePath();
        SaveOpenFolder(openFolder_);
    }
    if (TChild* child = ActiveChild()) child->View()->Redraw();
}

void TMaster::CloseDocument(TChild* child) {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == child) sub->close();
}

void TMaster::OpenRecent(int index) {
    // An index outside the recent list does nothing.
    if (index < 0 || index >= recent_->Files().size()) return;
    OpenFile(recent_->Files().at(index));
}

QAction* TMaster::Action(const QString& name) const {
    return menus_->Action(name);
}

void TMaster::AfterEdit() {
    if (TChild* child = ActiveChild()) child->View()->Redraw();
    RefreshCommandStates();
}

void TMaster::RedrawViews() {
    for (TChild* child : Children())
        child->View()->Redraw();
}

void TMaster::ToggleFieldNames() {
    showFieldNames_ = !showFieldNames_;
    SaveFieldNamesShown(showFieldNames_);
    for (TChild* child : Children())
        child->FieldNamesChanged();
    RefreshCommandStates();
}

void TMaster::ToggleHelpPane() {
    helpPane_->setVisible(!helpPane_->isVisible());
}

bool TMaster::HelpPaneShown() const {
    return helpPane_->isVisible();
}

void TMaster::ActivateNextDocument(bool forward) {
    if (forward)
        mdi_->activateNextSubWindow();
    else
        mdi_->activatePreviousSubWindow();
}

void TMaster::FocusActiveView() {
    // Does nothing while closing, while hidden, or while a popup menu is open.
    if (closing_ || !isVisible() || QApplication::activePopupWidget()) return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A dialog that opened this one gets the keyboard back instead.
        if (modal->isVisible() && !modal->isActiveWindow()) modal->activateWindow();
        return;
    }
    // Another window of the program keeps the keyboard it has.
    if (QWidget* active = QApplication::activeWindow(); active && active != this && active->isVisible()) return;
    TChild* child = ActiveChild();
    // The frame is activated first, so that the view's focus takes effect.
    if (!isActiveWindow()) activateWindow();
    if (child) child->View()->MMWin().setFocus(Qt::ActiveWindowFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Command states

void TMaster::RefreshCommandStates() {
    if (closing_) return;
    refreshTimer_.start();
}

void TMaster::RefreshNow() {
    // Stopping the pending timer keeps DoRefresh from running a second time.
    refreshTimer_.stop();
    DoRefresh();
}

CommandState TMaster::State() const {
    TChild* child = ActiveChild();
    // Without an active child, every part of the state except the frame is null.
    return {this, child, child ? child->View() : nullptr, child ? child->CurrentDesign() : nullptr,
            child ? &child->Document().Sheet() : nullptr};
}

void TMaster::DoRefresh() {
    if (closing_) return;
    const CommandState state = State();
    menus_->Refresh(state);
    toolBars_->Refresh(ActiveChild());
    // The zoom is shown only when there is a view.
    status_->ShowView(state.design, state.view ? std::optional<float>(state.view->Zoom()) : std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// IChildFrame

TToolDefaults TMaster::ToolDefaults() const {
    return toolBars_->Defaults();
}

bool TMaster::GridShown() const {
    return Action(QStringLiteral("mnuGitter"))->isChecked();
}

bool TMaster::PrinterMarginsShown() const {
    return Action(QStringLiteral("mnuDruckerrand"))->isChecked();
}

bool TMaster::UsageHintShown() const {
    return Action(QStringLiteral("mnuVerwendungshinweis"))->isChecked();
}

bool TMaster::FieldNamesShown() const {
    return showFieldNames_;
}

void TMaster::ShowStatusText(const QString& text) {
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(u' ' + text);
}

void TMaster::ShowPointerPosition(const std::optional<QPointF>& millimetres) {
    status_->ShowPointer(millimetres);
}

void TMaster::ToolChanged(int tag) {
    toolBars_->ShowTool(tag);
    RefreshCommandStates();
}

void TMaster::RunFigureCommand(TFigureCommand command) {
    TChild* child = ActiveChild();
    switch (command) {
    case TFigureCommand::PenWidth:
        toolBars_->AskPenWidth();
        break;
    case TFigureCommand::PenColor:
        toolBars_->AskPenColour();
        break;
    case TFigureCommand::Fill:
        toolBars_->AskFillColour();
        break;
    case TFigureCommand::EditText:
        if (child) child->EditSelectedContent(QStringLiteral("IDS_UNDOCHANGETEXT"), false);
        break;
    case TFigureCommand::Field:
        if (child) child->EditSelectedContent(QStringLiteral("IDS_UNDOFIELDTEXT"), true);
        break;
    case TFigureCommand::Properties:
        if (child) child->EditSelectedContent(QStringLiteral("IDS_UNDOPROPERTIES"), false);
        break;
    case TFigureCommand::PictureEffects: {
        // The three corrections of the Format menu, offered where the context menu was.
        QMenu menu(this);
        for (const char* name : {"mnuHKIG", "mnuHSL", "mnuSWCol"})
            if (QAction* action = Action(QString::fromLatin1(name))) menu.addAction(action);
        // Runs the menu until it closes; the actions stay the menus'.
        menu.exec(QCursor::pos());
        break;
    }
    default:
        // The text, font, properties, field and picture dialogs arrive with their figure kinds;
        // until then no figure offers them.
        break;
    }
}

void TMaster::DocumentSaved(const QString& path) {
    recent_->AddFile(path);
    // A failed save is ignored; the file stays in the list held in memory.
    try {
        recent_->Save();
    } catch (const AppError&) {
    }
}

void TMaster::SheetChanged(const TEtikett&) {
    RefreshCommandStates();
}

// ---------------------------------------------------------------------------------------------
// Window events

void TMaster::closeEvent(QCloseEvent* event) {
    // Each window is made active before it closes. The first refusal stops the frame from closing,
    // but windows already closed stay closed.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        mdi_->setActiveSubWindow(sub);
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    SaveSettings();
    SaveWindowPlacement(this, SettingsKeys::kMainWindow);
    // Set only after every child has closed and the settings are saved.
    closing_ = true;
    event->accept();
}

bool TMaster::eventFilter(QObject* watched, QEvent* event) {
    // Where no window manager hands the focus back, nothing else does after a dialog has gone.
    if (event->type() == QEvent::Hide && !closing_ && qobject_cast<QDialog*>(watched) &&
        static_cast<QWidget*>(watched)->isWindow())
        QTimer::singleShot(0, this, &TMaster::FocusActiveView);
    return TLocalizerMainWindow::eventFilter(watched, event);
}

void TMaster::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts any drop that carries URLs; only local files are opened.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMaster::dropEvent(QDropEvent* event) {
    OpenDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void TMaster::OpenDroppedFiles(const QList<QUrl>& urls) {
    // Each local file is opened in turn, and OpenFile reports each failure on its own.
    for (const QUrl& url : urls)
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
}

void TMaster::moveEvent(QMoveEvent* event) {
    TLocalizerMainWindow::moveEvent(event);
    // Moves and resizes before the window is shown do not count.
    if (!isVisible()) return;
    frameMoving_ = true;
    // Each move restarts the timer, so frameMoving_ stays true until 300 ms pass without another.
    moveEndTimer_.start();
}

void TMaster::resizeEvent(QResizeEvent* event) {
    TLocalizerMainWindow::resizeEvent(event);
    if (!isVisible()) return;
    frameMoving_ = true;
    moveEndTimer_.start();
}

void TMaster::FrameMoved() {
    frameMoving_ = false;
    RedrawViews();
}

void TMaster::AfterTranslate() {
    setWindowTitle(LocText(QStringLiteral("IDS_MASTERCAPTION")));
    // Reloads the home page in the language just set.
    helpView_->ShowHome();
    menus_->TakeTranslatedCaptions();
    toolBars_->AfterTranslate();
    RefreshCommandStates();
}
