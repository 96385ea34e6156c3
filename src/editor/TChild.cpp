/*
 * Runs one document window. A splitter holds the design view and a hideable field panel. Under it
 * is a strip with design tabs and add and delete buttons, or zoom buttons for single-label stock.
 * TChildDocument and the nested ViewHost answer the document's and the view's requests by
 * forwarding them to the window, its view and its IChildFrame. SetModified keeps modified_ and the
 * designs' flags together and refreshes the frame's commands. Save, SaveAs and SaveTo use path_
 * and savedOnce_ to decide when a file dialog is needed, and closeEvent asks before changes are
 * lost.
 */
#include "editor/TChild.h"

#include "base/SettingsKeys.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "catalogue/dialogs/TDlgSelEtikett.h"
#include "controls/TDlgInputQuery.h"
#include "controls/TMMWindow.h"
#include "document/TEtikettFiler.h"
#include "document/dialogs/TDlgFeldListe.h"
#include "editor/DesignTools.h"
#include "editor/IChildFrame.h"
#include "editor/IDesignViewHost.h"
#include "editor/LabelFileFilters.h"
#include "editor/TDesignView.h"
#include "editor/TFieldPanel.h"
#include "editor/dialogs/TDlgPosition.h"
#include "figures/FigureDialogs.h"
#include "platform/AppError.h"
#include "print/qt/TPrinterSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStorageInfo>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString DocumentExtension() {
    return QString::fromLatin1(TEtikettFiler::kExtension);
}

// Optical discs cannot be written in place: their documents are saved elsewhere.
bool OnOpticalDisc(const QString& path) {
    // Storage that cannot be read, such as a folder that does not exist, counts as not optical.
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (!storage.isValid()) return false;
    const QByteArray type = storage.fileSystemType();
    return type == "iso9660" || type == "udf";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The document as the host of its figures

TScaleCanvas* TChildDocument::ViewCanvas() const {
    // view_ is null once the destructor has run, so the figures then get no canvas.
    return window_.view_ ? window_.view_->ViewCanvas() : nullptr;
}

std::vector<TRegion> TChildDocument::AreaClipRegions(const TScaleCanvas& canvas) const {
    // Only the view's own canvas gets the view's clip regions; any other canvas gets the base
    // document's.
    if (window_.view_ && &canvas == window_.view_->ViewCanvas()) return window_.view_->AreaClipRegions();
    return TLabelDocument::AreaClipRegions(canvas);
}

bool TChildDocument::ShowsAreaClipping() const {
    return window_.view_ && window_.view_->ClipToLabels();
}

TRect TChildDocument::RepaintRect() const {
    return window_.view_ ? window_.view_->RepaintRect() : TLabelDocument::RepaintRect();
}

void TChildDocument::InvalidateDeviceRect(const TRect& rect) {
    if (window_.view_) window_.view_->InvalidateDeviceRect(rect);
}

bool TChildDocument::EditPosition(TPositionValues& values, int switches) {
    return EditPositionValues(&window_, values, switches);
}

bool TChildDocument::ShowFieldNames() const {
    return window_.frame_.FieldNamesShown();
}

void TChildDocument::Beep() {
    QApplication::beep();
}

void TChildDocument::DocumentChanged() {
    window_.SetModified(true);
}

void TChildDocument::ToolStateChanged() {
    window_.CommandStatesChanged();
}

// The frame is told as well, so the tool panel presses the arrow too.
void TChildDocument::SelectArrowTool() {
    if (!window_.view_) return;
    window_.view_->SetTool(ToolArrow);
    window_.frame_.ToolChanged(ToolArrow);
}

// ---------------------------------------------------------------------------------------------
// What the view asks of the window

class TChild::ViewHost : public IDesignViewHost {
public:
    // Owned by the window through viewHost_ and holds a reference back to it; every call is passed
    // on to the window or its frame.
    explicit ViewHost(TChild& window) : window_(window) {}
    TLabelDocument& Document() override { return window_.document_; }
    TEinzelEtikett* ActiveDesign() override { return window_.CurrentDesign(); }
    void MarkModified() override { window_.SetModified(true); }
    void RefreshCommandStates() override { window_.CommandStatesChanged(); }
    void ShowStatusText(const QString& text) override { window_.frame_.ShowStatusText(text); }
    TToolDefaults ToolDefaults() const override { return window_.frame_.ToolDefaults(); }
    bool GridShown() const override { return window_.frame_.GridShown(); }
    bool PrinterMarginsShown() const override { return window_.frame_.PrinterMarginsShown(); }
    TPrinterMargins PrinterMargins() const override {
        // The printer borders, already in millimetres, are copied side by side into the margin
        // structure the view uses.
        const TPrinterBorders b = TPrinterSupport::Instance().PrinterBorders();
        return {.Left = b.LeftMM, .Top = b.TopMM, .Right = b.RightMM, .Bottom = b.BottomMM};
    }
    bool UsageHintShown() const override { return window_.frame_.UsageHintShown(); }
    bool MainWindowSizing() const override { return window_.frame_.MainWindowSizing(); }
    void ToolChanged(int tag) override { window_.frame_.ToolChanged(tag); }
    void RunFigureCommand(TFigureCommand command) override { window_.frame_.RunFigureCommand(command); }
    void DropField(int fieldIndex, const QPoint& point) override { window_.DropField(fieldIndex, point); }
    void DropPictureFiles(const QStringList& files, const QPoint& point) override {
        window_.DropPictureFiles(files, point);
    }
    void PointerMoved(const std::optional<QPointF>& millimetres) override {
        window_.frame_.ShowPointerPosition(millimetres);
    }
    // The status bar shows the zoom with the other states.
    void ZoomChanged() override { window_.frame_.RefreshCommandStates(); }

private:
    TChild& window_;
};

// ---------------------------------------------------------------------------------------------

TChild::TChild(IChildFrame& frame, QWidget* parent)
    : TLocalizerForm(parent), frame_(frame), document_(*this), viewHost_(std::make_unique<ViewHost>(*this)) {
    setObjectName(QStringLiteral("TChild"));
    // An accepted close deletes the window, which runs the destructor.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Neither side can collapse. Stretch 1 for the view and 0 for the panel give any resize to the
    // view.
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("pSplitter"));
    splitter_->setChildrenCollapsible(false);
    // viewHost_ is built in the initialiser list, so it exists before the view that keeps a
    // reference to it.
    view_ = new TDesignView(*viewHost_, splitter_);
    splitter_->addWidget(view_);
    fieldPanel_ = new TFieldPanel(splitter_);
    fieldPanel_->setObjectName(QStringLiteral("scroboField"));
    splitter_->addWidget(fieldPanel_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    fieldPanel_->hide();
    connect(fieldPanel_, &TFieldPanel::ValueChanged, this, [this](int) { FieldValueChanged(); });
    // Typing into a field clears the design's selection.
    connect(fieldPanel_, &TFieldPanel::EditEntered, this, [this](int) {
        if (TEinzelEtikett* design = CurrentDesign()) design->ClearSelection();
    });
    layout->addWidget(splitter_, 1);

    panel2_ = new QWidget(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* strip = new QHBoxLayout(panel2_);
    strip->setContentsMargins(2, 0, 2, 0);
    strip->setSpacing(4);
    tabs_ = new QTabBar(panel2_);
    tabs_->setObjectName(QStringLiteral("EtiTab"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    strip->addWidget(tabs_, 1);
    plus_ = new QPushButton(QStringLiteral("Neu"), panel2_);
    plus_->setObjectName(QStringLiteral("cmdEtiPlus"));
    minus_ = new QPushButton(QStringLiteral("Löschen"), panel2_);
    minus_->setObjectName(QStringLiteral("cmdEtiMinus"));
    strip->addWidget(plus_);
    strip->addWidget(minus_);
    // BuildBottomStrip fills zoomBarLayout_ and clears it on each rebuild.
    zoomBar_ = new QWidget(panel2_);
    zoomBar_->setObjectName(QStringLiteral("ZoomBar"));
    zoomBarLayout_ = new QHBoxLayout(zoomBar_);
    zoomBarLayout_->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(zoomBar_, 1);
    layout->addWidget(panel2_);

    // The actions are kept, so ShowTabMenu can compare them with the entry exec returns.
    tabMenu_ = new QMenu(this);
    tabMenu_->setObjectName(QStringLiteral("pmTabset"));
    renameAction_ = tabMenu_->addAction(QStringLiteral("Design &umbenennen..."));
    renameAction_->setObjectName(QStringLiteral("mnuDesignUmbenennen"));
    leftAction_ = tabMenu_->addAction(QStringLiteral("Nach &links verschieben"));
    leftAction_->setObjectName(QStringLiteral("mnuDesignNachLinks"));
    rightAction_ = tabMenu_->addAction(QStringLiteral("Nach &rechts verschieben"));
    rightAction_->setObjectName(QStringLiteral("mnuDesignNachRechts"));

    connect(plus_, &QPushButton::clicked, this, [this] { NewDesign(true); });
    connect(minus_, &QPushButton::clicked, this, [this] { DeleteDesign(); });
    // updatingTabs_ is set while code changes the tabs, so only the user's tab changes switch the
    // design.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (!updatingTabs_) SetCurrentDesign(index);
    });
    connect(tabs_, &QTabBar::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int index = tabs_->tabAt(pos);
        if (index >= 0) ShowTabMenu(index, tabs_->mapToGlobal(pos));
    });

    // The sheet comes from the settings before the tabs and strip are built; the window starts
    // unmodified before Localize runs.
    document_.Sheet().LoadFromSettings(SettingsKeys::kStandard, SettingsKeys::kDefaultSheet);
    view_->SetClipToLabels(true);
    RebuildTabs();
    ApplySheet(document_.Sheet());
    SetModified(false);
    Localize();
}

TChild::~TChild() {
    // The view and the field panel work on the document and its designs: they go first, while
    // those still exist, and the figures find no view afterwards.
    delete splitter_;
    view_ = nullptr;
    fieldPanel_ = nullptr;
    // The frame refreshes its commands once the window's view and panel are gone.
    frame_.RefreshCommandStates();
}

// An index of -1, or one past the designs, gives nullptr.
TEinzelEtikett* TChild::CurrentDesign() const {
    const int index = document_.CurrentDesignIndex();
    return index >= 0 && index < document_.DesignCount() ? &document_.Design(index) : nullptr;
}

int TChild::CurrentDesignIndex() const {
    return document_.CurrentDesignIndex();
}

void TChild::InitNew(int counter) {
    // The folder comes from the settings, with the documents folder as default, and gets a
    // trailing slash if it lacks one. Counter 3 gives "<folder>/<IDS_DATEINAME
    // text>3.<extension>".
    const QString folder = Settings().ReadString(SettingsKeys::kGeneral, SettingsKeys::kSaveFolder, DocumentsFolder());
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    SetPath(dir + LocText(QStringLiteral("IDS_DATEINAME")) + QString::number(counter) + u'.' + DocumentExtension());
    // savedOnce_ stays false, so the first Save goes through SaveAs.
    SetModified(false);
}

void TChild::LoadFile(const QString& path) {
    // A file with no designs gets one. The first design becomes current, and every undo history is
    // cleared so the load cannot be undone.
    document_.ClearDesigns();
    TEtikettFiler(document_).LoadFromFile(path);
    if (document_.DesignCount() == 0) document_.AddDesign(document_.NewDesignName());
    document_.SetCurrentDesignIndex(0);
    for (int i = 0; i < document_.DesignCount(); ++i)
        document_.Design(i).ClearUndo();
    SetPath(QFileInfo(path).absoluteFilePath());
    // From now on Save writes straight to this path.
    savedOnce_ = true;
    RebuildTabs();
    ApplySheet(document_.Sheet());
    SetModified(false);
}

void TChild::SetPath(const QString& path) {
    path_ = path;
    UpdateCaption();
}

void TChild::UpdateCaption() {
    // Qt replaces "[*]" with its modified marker while windowModified is set.
    setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*]"));
    setWindowModified(modified_);
}

// true marks only the current design, and false clears every design. The design flags are updated
// even when modified_ does not change; only the window state and the refresh are skipped then.
void TChild::SetModified(bool modified) {
    if (modified) {
        if (TEinzelEtikett* design = CurrentDesign()) design->SetModified();
    } else {
        for (int i = 0; i < document_.DesignCount(); ++i)
            document_.Design(i).ClearModified();
    }
    if (modified_ == modified) return;
    modified_ = modified;
    setWindowModified(modified);
    CommandStatesChanged();
}

void TChild::CommandStatesChanged() {
    frame_.RefreshCommandStates();
}

void TChild::ApplySheet(const TEtikett& sheet) {
    // ToggleBackSide and ToggleTurned pass the document's own sheet, which must not be assigned to
    // itself.
    if (&sheet != &document_.Sheet()) document_.Sheet().Assign(sheet);
    view_->SheetChanged();
    BuildBottomStrip();
    frame_.SheetChanged(document_.Sheet());
    CommandStatesChanged();
}

// ---------------------------------------------------------------------------------------------
// The bottom strip: design tabs, or the zoom areas of single-label stock

void TChild::BuildBottomStrip() {
    const TEtikett& sheet = document_.Sheet();
    // Single-label stock has no design tabs: tabs, plus and minus are hidden, and zoom buttons may
    // take their place.
    const bool single = sheet.CellCount() == 1;
    tabs_->setVisible(!single);
    plus_->setVisible(!single);
    minus_->setVisible(!single);
    // takeAt returns null once the layout is empty; each old button is deleted with its layout
    // item.
    while (QLayoutItem* item = zoomBarLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    zoomBar_->setVisible(false);
    panel2_->setVisible(true);
    if (!single) {
        UpdateDesignButtons();
        return;
    }
    const TMMRgnList& areas = sheet.Areas();
    // A single label with no zoom areas hides the whole strip.
    if (!areas.HasZoomRegions()) {
        panel2_->setVisible(false);
        return;
    }
    auto* label = new QLabel(LocText(QStringLiteral("IDS_CHILDZoom1")), zoomBar_);
    zoomBarLayout_->addWidget(label);
    auto addButton = [this](const QString& caption, std::function<void()> action) {
        auto* button = new QToolButton(zoomBar_);
        button->setText(caption);
        button->setAutoRaise(true);
        // The width is the caption's width plus 20 pixels of room.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 20);
        connect(button, &QToolButton::clicked, this, std::move(action));
        zoomBarLayout_->addWidget(button);
    };
    addButton(LocText(QStringLiteral("IDS_CHILDZoom2")), [this] { view_->ZoomWholeLabel(); });
    for (int i = 0; i < areas.Count(); ++i) {
        const TMMRgn& area = areas.Items(i);
        // Only areas flagged for zoom get a button. Their corners are captured by value and stay
        // until the strip is rebuilt.
        if (!(area.Flags() & TMMRgn::FlagZoom)) continue;
        const double l = area.Left(), t = area.Top(), r = area.Right(), b = area.Bottom();
        addButton(LocTemplateText(area.Name()),
                  [this, l, t, r, b] { view_->ZoomToMM(QRectF(QPointF(l, t), QPointF(r, b))); });
    }
    zoomBarLayout_->addStretch(1);
    zoomBar_->setVisible(true);
    // The strip is at least 21 pixels high, or as high as a scroll bar if that is more.
    panel2_->setMinimumHeight(std::max(21, style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
}

void TChild::RebuildTabs() {
    // Removing and adding tabs emits currentChanged; the flag keeps those emissions from switching
    // designs.
    updatingTabs_ = true;
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (int i = 0; i < document_.DesignCount(); ++i)
        tabs_->addTab(document_.Design(i).Name());
    tabs_->setCurrentIndex(document_.CurrentDesignIndex());
    updatingTabs_ = false;
    UpdateDesignButtons();
    // The field panel gets the current design's fields, or null when there is no design.
    if (fieldPanel_) fieldPanel_->SetFields(CurrentDesign() ? &CurrentDesign()->Fields() : nullptr);
}

bool TChild::CanAddDesign() const {
    const TEtikett& sheet = document_.Sheet();
    // There is at most one design per cell: a sheet of 8 cells allows 8 designs.
    return int64_t(document_.DesignCount()) < sheet.CellCount();
}

bool TChild::CanDeleteDesign() const {
    // At least one design always remains.
    return document_.DesignCount() > 1;
}

void TChild::UpdateDesignButtons() {
    plus_->setEnabled(CanAddDesign());
    minus_->setEnabled(CanDeleteDesign());
}

void TChild::NewDesign(bool askToCopy) {
    if (!CanAddDesign()) return;
    TEinzelEtikett* previous = CurrentDesign();
    // The user is asked only when askToCopy is set and the previous design has figures; otherwise
    // the new design starts empty.
    const bool copy = askToCopy && previous && previous->FigureCount() > 0 &&
                      UserPrompt().AskYesNo(LocText(QStringLiteral("IDS_CHILDMSG6")));
    if (previous) previous->ClearSelection();
    TEinzelEtikett& design = document_.AddDesign(document_.NewDesignName());
    if (copy) {
        // The copies are not recorded as undo steps, and the new design starts with no history at
        // all.
        TEinzelEtikett::SuppressUndoScope lock(design);
        for (int i = 0; i < previous->FigureCount(); ++i)
            if (auto clone = previous->Figure(i).Clone()) design.AddFigure(std::move(clone));
        design.ClearUndo();
    }
    document_.SetCurrentDesignIndex(document_.DesignCount() - 1);
    RebuildTabs();
    // Adding the first design of an empty document does not mark it modified.
    if (document_.DesignCount() > 1) SetModified(true);
    view_->Redraw();
    CommandStatesChanged();
}

void TChild::DeleteDesign() {
    if (!CanDeleteDesign()) return;
    const int index = document_.CurrentDesignIndex();
    // The confirmation names the design; a No leaves everything as it was.
    if (!UserPrompt().AskYesNo(LocFormat(QStringLiteral("IDS_CHILDMSG2"), {document_.Design(index).Name()}))) return;
    document_.RemoveDesign(index);
    // Removing the last design moves the index back: with 3 designs and index 2 removed, the index
    // becomes 1.
    if (document_.CurrentDesignIndex() >= document_.DesignCount())
        document_.SetCurrentDesignIndex(document_.DesignCount() - 1);
    RebuildTabs();
    SetModified(true);
    view_->Redraw();
    CommandStatesChanged();
}

void TChild::SetCurrentDesign(int index) {
    if (index < 0 || index >= document_.DesignCount()) return;
    // A drag in progress is cancelled, so it cannot finish on another design.
    view_->CancelDrag();
    // The old design's selection is cleared only when another design is chosen.
    if (TEinzelEtikett* previous = CurrentDesign(); previous && index != document_.CurrentDesignIndex())
        previous->ClearSelection();
    document_.SetCurrentDesignIndex(index);
    // The tab is moved only if it differs, with updatingTabs_ set, so the change does not come
    // back through currentChanged.
    if (tabs_->currentIndex() != index) {
        updatingTabs_ = true;
        tabs_->setCurrentIndex(index);
        updatingTabs_ = false;
    }
    if (fieldPanel_) fieldPanel_->SetFields(&document_.Design(index).Fields());
    view_->Redraw();
    CommandStatesChanged();
}

void TChild::RenameDesign() {
    TEinzelEtikett* design = CurrentDesign();
    if (!design) return;
    QString name = design->Name();
    if (!InputQuery(this, LocText(QStringLiteral("IDS_CHILDMSG4")), LocText(QStringLiteral("IDS_CHILDMSG5")), name))
        return;
    // The name is trimmed and cut to 30 characters; if it ends up unchanged, nothing is marked.
    name = name.trimmed().left(30);
    if (name == design->Name()) return;
    design->SetName(name);
    tabs_->setTabText(document_.CurrentDesignIndex(), name);
    SetModified(true);
}

void TChild::MoveDesign(int delta) {
    // A move past either end does nothing: index 0 with delta -1 gives -1.
    const int from = document_.CurrentDesignIndex(), to = from + delta;
    if (to < 0 || to >= document_.DesignCount()) return;
    document_.MoveDesign(from, to);
    document_.SetCurrentDesignIndex(to);
    RebuildTabs();
    SetModified(true);
}

void TChild::ShowTabMenu(int index, const QPoint& globalPos) {
    // The right-clicked tab becomes current first, so the menu acts on it. Left is disabled on the
    // first tab, and Right on the last.
    SetCurrentDesign(index);
    renameAction_->setEnabled(true);
    leftAction_->setEnabled(index > 0);
    rightAction_->setEnabled(index + 1 < document_.DesignCount());
    QAction* chosen = tabMenu_->exec(globalPos);
    if (chosen == renameAction_)
        RenameDesign();
    else if (chosen == leftAction_)
        MoveDesign(-1);
    else if (chosen == rightAction_)
        MoveDesign(+1);
}

// ---------------------------------------------------------------------------------------------
// Saving

IUserPrompt::Answer TChild::SaveQuestion() {
    // An unmodified window answers No without asking.
    if (!modified_) return IUserPrompt::Answer::No;
    IUserPrompt::Answer answer = UserPrompt().AskYesNoCancel(LocFormat(QStringLiteral("IDS_CHILDSAVE3"), {path_}));
    if (answer == IUserPrompt::Answer::Yes) {
        // Cleared before saving, so callers can tell a cancelled dialog (flag set by SaveAs) from
        // a save that failed.
        saveAsCancelled_ = false;
        // A save that was cancelled or failed keeps the window and its changes.
        if (!Save()) answer = IUserPrompt::Answer::Cancel;
    } else if (answer == IUserPrompt::Answer::No) {
        // No discards the changes, so the window counts as unmodified.
        SetModified(false);
    }
    return answer;
}

bool TChild::Save() {
    // A document that was never saved, or one on an optical disc, goes through the dialog instead.
    if (!savedOnce_ || OnOpticalDisc(path_)) return SaveAs();
    try {
        TEtikettFiler(document_).SaveToFile(path_);
    } catch (const AppError& e) {
        // On failure the message is shown and the document stays modified.
        UserPrompt().ShowMessage(MessageType::Error, e.message());
        return false;
    }
    SetModified(false);
    frame_.DocumentSaved(path_);
    // After a save, every design's undo history is cleared.
    for (int i = 0; i < document_.DesignCount(); ++i)
        document_.Design(i).ClearUndo();
    CommandStatesChanged();
    return true;
}

bool TChild::SaveAs() {
    QString folder = QFileInfo(path_).absolutePath();
    // The dialog starts at the document's folder, or at the documents folder for an optical disc
    // or an empty path; setDefaultSuffix adds the extension when none is typed.
    if (OnOpticalDisc(path_) || folder.isEmpty()) folder = DocumentsFolder();
    QFileDialog dialog(this, LocText(QStringLiteral("IDS_CHILDSAVE1")), folder);
    dialog.setNameFilters(LabelFileFilters());
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(DocumentExtension());
    dialog.selectFile(QFileInfo(path_).fileName());
    // A cancelled dialog, or one with no file, sets saveAsCancelled_ for SaveQuestion's callers.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        saveAsCancelled_ = true;
        return false;
    }
    return SaveTo(dialog.selectedFiles().constFirst());
}

bool TChild::SaveTo(const QString& chosen) {
    // The chosen path and savedOnce_ are set before Save, so Save writes there; a chosen path on
    // an optical disc sends Save back to the dialog.
    const QString previousPath = path_;
    const bool previousSaved = savedOnce_;
    SetPath(QFileInfo(chosen).absoluteFilePath());
    savedOnce_ = true;
    if (!Save()) {
        // The document still belongs where it was.
        SetPath(previousPath);
        savedOnce_ = previousSaved;
        return false;
    }
    try {
        // The folder is stored with a trailing slash, the form InitNew expects when it builds a
        // new name.
        Settings().WriteString(SettingsKeys::kGeneral, SettingsKeys::kSaveFolder,
                               QFileInfo(chosen).absolutePath() + u'/');
    } catch (const AppError&) {
        // The folder is only remembered for the next dialog.
    }
    return true;
}

void TChild::closeEvent(QCloseEvent* event) {
    if (modified_) {
        // The window's parent is raised first, so the question is seen next to its document.
        if (QWidget* sub = parentWidget()) sub->raise();
        if (SaveQuestion() == IUserPrompt::Answer::Cancel) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Label type

void TChild::ChangeLabelType() {
    // The dialog preselects the current sheet and its orientation.
    TDlgSelEtikett dialog(this);
    dialog.SelectMatching(document_.Sheet());
    dialog.SetLandscape(document_.Sheet().Landscape() != 0);
    if (dialog.exec() != QDialog::Accepted) return;
    const TEtikett* chosen = dialog.SelectedSheet();
    if (!chosen) return;
    // A sheet with fewer cells than there are designs is refused with a warning.
    if (chosen->CellCount() < document_.DesignCount()) {
        UserPrompt().ShowMessage(MessageType::Warning, LocText(QStringLiteral("IDS_CHILDMSG3")));
        return;
    }
    ApplySheet(*chosen);
    SetModified(true);
    FitToFiguresAndLabel();
}

void TChild::FitToFiguresAndLabel() {
    TEinzelEtikett* design = CurrentDesign();
    if (!design || design->FigureCount() == 0) {
        view_->ZoomWholeLabel();
        return;
    }
    // Zooms to the union of the figures' bounds and the label rectangle from (0, 0). For example,
    // figures from (-5, 2) to (70, 30) on a 60 by 40 label give (-5, 0) to (70, 40).
    const TMMBounds b = design->FiguresBoundsMM();
    const QSizeF label = document_.Sheet().ShownLabelSize();
    view_->ZoomToMM(QRectF(QPointF(std::min(b.Left, 0.0), std::min(b.Top, 0.0)),
                           QPointF(std::max(b.Right, label.width()), std::max(b.Bottom, label.height()))));
}

void TChild::ToggleBackSide() {
    TEtikett& sheet = document_.Sheet();
    // Flips the flag and passes the document's own sheet, so ApplySheet skips Assign and only
    // rebuilds from it.
    sheet.SetShowReverse(!sheet.ShowReverse());
    ApplySheet(sheet);
    view_->Redraw();
}

void TChild::ToggleTurned() {
    TEtikett& sheet = document_.Sheet();
    sheet.SetShowTurned(!sheet.ShowTurned());
    ApplySheet(sheet);
    view_->Redraw();
}

// ---------------------------------------------------------------------------------------------
// Fields

void TChild::ShowFieldPanel(bool on) {
    if (on == fieldPanel_->isVisible()) return;
    // The panel's width is remembered when it hides and restored when it shows, with the view
    // getting at least 100 pixels. For example, with a splitter of 800 and a panel of 250, the
    // view gets 550.
    if (!on) fieldPanelWidth_ = fieldPanel_->width();
    fieldPanel_->setVisible(on);
    if (on) {
        fieldPanel_->SetFields(CurrentDesign() ? &CurrentDesign()->Fields() : nullptr);
        const int total = splitter_->width();
        splitter_->setSizes({std::max(100, total - fieldPanelWidth_), fieldPanelWidth_});
    }
}

bool TChild::FieldPanelShown() const {
    // isVisibleTo reports the panel's own state relative to the window, even while the window
    // itself is hidden.
    return fieldPanel_->isVisibleTo(const_cast<TChild*>(this));
}

void TChild::EditFields() {
    TEinzelEtikett* design = CurrentDesign();
    if (!design) return;
    // Nothing is marked or redrawn unless the field list dialog reports a change.
    if (EditFieldList(this, design->Fields())) {
        SetModified(true);
        fieldPanel_->SetFields(&design->Fields());
        view_->Redraw();
    }
}

void TChild::EditSelectedContent(const QString& caption, bool fieldTextOnly) {
    TEinzelEtikett* design = CurrentDesign();
    // Only a single selected figure is edited; with fieldTextOnly set, only a field text is.
    if (!design || design->SelectedCount() != 1) return;
    TFigure& figure = *design->SelectedAt(0);
    if (fieldTextOnly && figure.Kind() != TFigure::KindFieldText) return;
    // The undo step is recorded before the dialog and dropped on cancel, but only if one was
    // recorded.
    const bool recorded = design->RecordPropertyStep(caption);
    if (!RunFigureDialog(figure)) {
        if (recorded) design->DropLastStep();
        return;
    }
    SetModified(true);
    // A field's value may have changed with it.
    fieldPanel_->SetFields(&design->Fields());
    view_->Redraw();
    // The undo caption, the format bar and the status bar show the edited figure.
    CommandStatesChanged();
}

void TChild::FieldValueChanged() {
    // A new value is a change of the document: it would be lost on closing otherwise.
    SetModified(true);
    view_->Redraw();
}

void TChild::FieldNamesChanged() {
    view_->Redraw();
}

void TChild::DropField(int fieldIndex, const QPoint& point) {
    TEinzelEtikett* design = CurrentDesign();
    if (!design || fieldIndex < 0 || fieldIndex >= design->Fields().Count()) return;
    // The box is 8 x 2 times a zoomed line height, around the drop point.
    const int l = int(std::nearbyint(view_->MMWin().Zoom() * 15));
    const QPoint a(point.x() - 4 * l, point.y() - l), b(point.x() + 4 * l, point.y() + l);
    const DesignToolInfo* tool = FindDesignTool(ToolFieldText);
    if (!tool || !tool->create) return; // field texts arrive with the text figures
    TToolCreation creation;
    creation.owner = &document_;
    creation.start = a;
    creation.end = b;
    creation.defaults = frame_.ToolDefaults();
    creation.dialogParent = this;
    creation.fieldIndex = fieldIndex;
    // A null result, for example from a cancelled dialog, leaves the design untouched.
    auto figure = tool->create(creation);
    if (!figure) return;
    design->AddFigure(std::move(figure), true);
    SetModified(true);
    design->ShowTrackers(true);
    view_->MMWin().setFocus();
    view_->Redraw();
}

void TChild::DropPictureFiles(const QStringList& files, const QPoint& point) {
    TEinzelEtikett* design = CurrentDesign();
    if (!design) return;
    bool added = false;
    QPoint at = point;
    for (const QString& file : files) {
        TToolCreation creation;
        creation.owner = &document_;
        creation.start = creation.end = at;
        creation.defaults = frame_.ToolDefaults();
        creation.dialogParent = this;
        // A file that gives no figure is skipped and does not move the position.
        auto figure = CreatePictureFromFile(creation, file);
        if (!figure) continue;
        // Only the first picture is added with the flag set. Each later one is added without it
        // and then passed to SelectFigure.
        design->AddFigure(std::move(figure), !added);
        if (added) design->SelectFigure(design->FigureCount() - 1);
        added = true;
        // Each further picture is placed 20 device pixels right of and below the previous one.
        at += QPoint(20, 20);
    }
    if (!added) return;
    SetModified(true);
    design->ShowTrackers(true);
    view_->MMWin().setFocus();
    view_->Redraw();
}

void TChild::AfterTranslate() {
    // The sheet's kind text, the zoom captions and the button widths all depend on the translated
    // texts, so they are rebuilt here.
    document_.Sheet().UpdateKind();
    BuildBottomStrip();
    for (QPushButton* button : {plus_, minus_})
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 20);
}
