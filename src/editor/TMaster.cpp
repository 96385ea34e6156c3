#include "editor/TMaster.h"

#include "base/TLast4Files.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "catalogue/dialogs/TDlgSelEtikett.h"
#include "controls/AppIcons.h"
#include "controls/ErrorReport.h"
#include "controls/TMMWindow.h"
#include "controls/WindowPlacementWidget.h"
#include "document/DesignRenderer.h"
#include "document/LabelThumbnail.h"
#include "document/TEtikettFiler.h"
#include "editor/DesignTools.h"
#include "editor/IDesignViewHost.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/THelpPane.h"
#include "editor/dialogs/TOpenLabelDialog.h"
#include "figures/SnapService.h"
#include "figures/TBild32.h"
#include "platform/AppError.h"
#include "platform/BusyIndicator.h"
#include "platform/DIBImaging.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"
#include "print/dialogs/GuiPrintDialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>
#include <optional>

namespace {

const QString kFigureMime = QStringLiteral("application/x-velmora-figur32");

// The standard colours as colour references (0x00BBGGRR), five rows of eight.
constexpr uint32_t kStandardColours[40] = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333, //
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080, //
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x969696, //
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0, //
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF, //
};

constexpr float kPenWidths[] = {0.1f, 0.18f, 0.25f, 0.35f, 0.5f, 0.7f, 1.0f, 2.0f, 5.0f};
constexpr double kGridWidths[] = {0.1, 0.5, 1, 2, 2.5, 5, 10};

QColor FromColorRef(uint32_t ref) {
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

uint32_t ToColorRef(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

QIcon Swatch(uint32_t ref, int size = 14) {
    QPixmap pixmap(size, size);
    pixmap.fill(FromColorRef(ref));
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

// A colour cell of the colour bar: left click fills, right click sets the pen, Ctrl + left the font.
class ColourCell : public QToolButton {
public:
    ColourCell(uint32_t colour, std::function<void(uint32_t, Qt::MouseButton, Qt::KeyboardModifiers)> pick,
               QWidget* parent)
        : QToolButton(parent), colour_(colour), pick_(std::move(pick)) {
        setIcon(Swatch(colour, 12));
        setIconSize(QSize(12, 12));
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pick_(colour_, event->button(), event->modifiers());
        event->accept();
    }

private:
    uint32_t colour_;
    std::function<void(uint32_t, Qt::MouseButton, Qt::KeyboardModifiers)> pick_;
};

} // namespace

TMaster::TMaster(QWidget* parent) : TLocalizerMainWindow(parent) {
    setObjectName(QStringLiteral("TMaster"));
    setWindowTitle(LocText(QStringLiteral("IDS_MASTERCAPTION")));
    setWindowIcon(QIcon(QStringLiteral(":/app/kartello.svg")));
    setAcceptDrops(true);
    effectDialogs_ = std::make_unique<TPictureEffectDialogs>(this);
    SetPictureEffectDialogs(effectDialogs_.get());

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { RefreshCommandStates(); });

    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &TMaster::DoRefresh);
    moveEndTimer_.setSingleShot(true);
    moveEndTimer_.setInterval(300);
    connect(&moveEndTimer_, &QTimer::timeout, this, &TMaster::FrameMoved);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TMaster::RefreshCommandStates);

    recent_ = new TLast4Files(this);
    recent_->Load();
    connect(recent_, &TLast4Files::changed, this, &TMaster::RebuildRecentMenu);

    BuildActions();
    BuildToolBar();
    BuildToolPanel();
    BuildColourBar();
    BuildHelpPane();
    BuildLanguageMenu();
    RebuildRecentMenu();
    statusBar()->setObjectName(QStringLiteral("QDStatusBar1"));
    LoadSettings();
    openFolder_ = DocumentsFolder();
    // A size that shows a whole sheet on a usual screen, shrunk onto smaller ones, centred; then
    // the placement the user left it in.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QSize size(std::min(1280, area.width() - 30), std::min(900, area.height() - 30));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    }
    RestoreWindowPlacement(this, QStringLiteral("MDIFrame"));
    Localize();
    DoRefresh();
}

TMaster::~TMaster() {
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

void TMaster::BuildActions() {
    for (const MasterMenu& m : MasterMenus()) {
        auto* menu = new QMenu(QString::fromUtf8(m.caption), this);
        menu->setObjectName(QString::fromLatin1(m.name));
        menus_.insert(menu->objectName(), menu);
        if (!m.parent) menuBar()->addMenu(menu);
    }
    QSet<QString> placedSubmenus;
    for (const MasterAction& row : MasterActions()) {
        auto* action = new QAction(QString::fromUtf8(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.name));
        const QString hint = QString::fromUtf8(row.hint);
        const qsizetype bar = hint.indexOf(u'|');
        action->setToolTip(bar < 0 ? hint : hint.left(bar));
        action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
        if (row.keys) {
            QList<QKeySequence> keys;
            for (const QString& key : QString::fromLatin1(row.keys).split(u';', Qt::SkipEmptyParts))
                keys << QKeySequence(key, QKeySequence::PortableText);
            action->setShortcuts(keys);
        }
        if (row.icon) action->setIcon(AppIcon(QString::fromLatin1(row.icon)));
        action->setCheckable(row.check != CheckRule::None);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler = row.handler] {
            // A command from the keyboard while the mouse drags would pair the wrong undo steps.
            if (TChild* child = ActiveChild(); child && child->View()->Dragging()) child->View()->CancelDrag();
            RunGuarded([&] { (this->*handler)(); });
        });
        actions_.insert(action->objectName(), action);
        addAction(action); // shortcuts work whichever menu is hidden
        if (!row.menu) continue;
        const QString menuName = QString::fromLatin1(row.menu);
        QMenu* menu = menus_.value(menuName);
        if (!menu) continue;
        for (const MasterMenu& m : MasterMenus()) {
            if (menuName != QLatin1String(m.name) || !m.parent || placedSubmenus.contains(menuName)) continue;
            QMenu* parentMenu = menus_.value(QString::fromLatin1(m.parent));
            parentMenu->addSeparator();
            parentMenu->addMenu(menu);
            placedSubmenus.insert(menuName);
        }
        if (row.separatorBefore && !menu->isEmpty()) menu->addSeparator();
        menu->addAction(action);
        if (action->objectName() == QLatin1String("mnuDruckposition")) {
            // The recent files follow the printing commands.
            menu->addSeparator();
            for (int i = 0; i < TLast4Files::kMaxFiles; ++i) {
                auto* recent = new QAction(this);
                recent->setObjectName(QStringLiteral("mnuLD%1").arg(i + 1));
                connect(recent, &QAction::triggered, this, &TMaster::CmdRecent);
                menu->addAction(recent);
                recentActions_ << recent;
            }
        }
    }
    redoBase_ = Action(QStringLiteral("mnuWiederherstellen"))->text();
}

void TMaster::BuildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("panToolbar"));
    toolBar_->setObjectName(QStringLiteral("panToolbar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(20, 20));
    const auto addButton = [this](const char* action) {
        QAction* a = actions_.value(QString::fromLatin1(action));
        toolBar_->addAction(a);
        for (const MasterAction& row : MasterActions())
            if (QLatin1String(row.name) == QLatin1String(action) && row.button)
                toolBar_->widgetForAction(a)->setObjectName(QString::fromLatin1(row.button));
    };
    for (const char* name : {"mnuNeu", "mnuOeffnen", "mnuSpeichern", "mnuDrucken"})
        addButton(name);
    toolBar_->addSeparator();
    for (const char* name :
         {"mnuAusschneiden", "mnuKopieren", "mnuEinfuegen", "mnuRueckgaengig", "mnuWiederherstellen"})
        addButton(name);
    toolBar_->addSeparator();
    for (const char* name : {"mnuVergroessern", "mnuVerkleinern", "mnuDruckerrand", "mnuGitter"})
        addButton(name);

    gridWidthButton_ = new QToolButton(toolBar_);
    gridWidthButton_->setObjectName(QStringLiteral("RastenBtn"));
    gridWidthButton_->setIcon(AppIcon(QStringLiteral("grid-width")));
    gridWidthButton_->setToolTip(QStringLiteral("Rasterweite"));
    gridWidthButton_->setPopupMode(QToolButton::InstantPopup);
    auto* gridMenu = new QMenu(gridWidthButton_);
    for (double w : kGridWidths) {
        QAction* a = gridMenu->addAction(QLocale().toString(w) + QStringLiteral(" mm"));
        connect(a, &QAction::triggered, this, [this, w] { SetGridWidth(w); });
    }
    gridWidthButton_->setMenu(gridMenu);
    toolBar_->addWidget(gridWidthButton_);
    toolBar_->addSeparator();

    auto popupButton = [this](const QString& name, const QString& icon, const QString& tip, QMenu* menu) {
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(name);
        button->setIcon(AppIcon(icon));
        button->setToolTip(tip);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(menu);
        toolBar_->addWidget(button);
        return button;
    };
    popupButton(QStringLiteral("colpopPen"), QStringLiteral("pen-colour"), QStringLiteral("Linienfarbe"),
                ColourMenu(
                    QStringLiteral("mnuPenColours"), [this](uint32_t c) { ApplyPenColour(c); }, true));
    auto* widthMenu = new QMenu(this);
    for (float w : kPenWidths) {
        QAction* a = widthMenu->addAction(QLocale().toString(double(w)) + QStringLiteral(" mm"));
        connect(a, &QAction::triggered, this, [this, w] { ApplyPenWidth(w); });
    }
    widthMenu->addSeparator();
    connect(widthMenu->addAction(QStringLiteral("…")), &QAction::triggered, this, &TMaster::CmdPenWidth);
    popupButton(QStringLiteral("QDPenWidthButton1"), QStringLiteral("pen-width"), QStringLiteral("Linienbreite"),
                widthMenu);
    popupButton(QStringLiteral("colpopBrush"), QStringLiteral("fill-colour"), QStringLiteral("Füllfarbe"),
                ColourMenu(
                    QStringLiteral("mnuFillColours"), [this](uint32_t c) { ApplyFillColour(c); }, true));
    addButton("mnuClipRing");
    addButton("mnuFeldlisteAnzeigen");
    addButton("mnuHilfeWizzard");
    toolBar_->addSeparator();

    fontName_ = new QFontComboBox(toolBar_);
    fontName_->setObjectName(QStringLiteral("cbFontName"));
    fontName_->setCurrentFont(QFont(QStringLiteral("Arial")));
    fontName_->setMaximumWidth(180);
    fontName_->setToolTip(QStringLiteral("Schriftart"));
    connect(fontName_, &QFontComboBox::textActivated, this, [this](const QString& name) {
        defaults_.FontName = name;
        if (TEinzelEtikett* design = CurrentDesign()) {
            design->SetFontName(name);
            AfterEdit();
        }
    });
    toolBar_->addWidget(fontName_);
    fontSize_ = new QComboBox(toolBar_);
    fontSize_->setObjectName(QStringLiteral("cbFontSize"));
    fontSize_->setEditable(true);
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        fontSize_->addItem(QString::number(s));
    fontSize_->setCurrentText(QStringLiteral("10"));
    fontSize_->setToolTip(QStringLiteral("Schriftgröße"));
    connect(fontSize_, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        int size = text.trimmed().toInt(&ok);
        if (!ok) size = 8; // what the box cannot read counts as 8 points
        defaults_.FontSize = size;
        if (TEinzelEtikett* design = CurrentDesign()) {
            design->SetFontSize(size);
            AfterEdit();
        }
    });
    toolBar_->addWidget(fontSize_);
    popupButton(QStringLiteral("colpopFont"), QStringLiteral("font-colour"), QStringLiteral("Schriftfarbe"),
                ColourMenu(
                    QStringLiteral("mnuFontColours"), [this](uint32_t c) { ApplyFontColour(c); }, false));

    struct StyleButton {
        const char* name;
        const char* icon;
        const char* hint;
        uint8_t bit;
    };
    for (const StyleButton& s :
         {StyleButton{"cmdFett", "format-text-bold", "Fett", TFigure::StyleBold},
          StyleButton{"cmdKursiv", "format-text-italic", "Kursiv", TFigure::StyleItalic},
          StyleButton{"cmdUnderline", "format-text-underline", "Unterstrichen", TFigure::StyleUnderline}}) {
        auto* a = toolBar_->addAction(AppIcon(QString::fromLatin1(s.icon)), QString::fromUtf8(s.hint));
        a->setToolTip(QString::fromUtf8(s.hint));
        a->setObjectName(QString::fromLatin1(s.name));
        a->setCheckable(true);
        toolBar_->widgetForAction(a)->setObjectName(QString::fromLatin1(s.name));
        connect(a, &QAction::toggled, this, [this, bit = s.bit](bool on) {
            (bit == TFigure::StyleBold     ? defaults_.Bold
             : bit == TFigure::StyleItalic ? defaults_.Italic
                                           : defaults_.Underline) = on;
            const uint8_t style =
                uint8_t((defaults_.Bold ? TFigure::StyleBold : 0) | (defaults_.Italic ? TFigure::StyleItalic : 0) |
                        (defaults_.Underline ? TFigure::StyleUnderline : 0));
            if (TEinzelEtikett* design = CurrentDesign(); design && design->SelectedCount() > 0) {
                design->SetFontStyle(style, 0);
                AfterEdit();
            }
        });
        actions_.insert(a->objectName(), a);
    }
    struct AlignButton {
        const char* name;
        const char* icon;
        const char* hint;
        bool horizontal;
        int value;
    };
    auto* hGroup = new QActionGroup(this);
    auto* vGroup = new QActionGroup(this);
    for (const AlignButton& b : {AlignButton{"cmdHLeft", "format-justify-left", "Linksbündig", true, 0},
                                 AlignButton{"cmdHCenter", "format-justify-center", "Zentriert", true, 1},
                                 AlignButton{"cmdHRight", "format-justify-right", "Rechtsbündig", true, 2},
                                 AlignButton{"cmdHFull", "format-justify-fill", "Blocksatz", true, 3},
                                 AlignButton{"cmdVTop", "align-top", "Oben", false, 0},
                                 AlignButton{"cmdVCenter", "align-middle", "Vertikal zentriert", false, 1},
                                 AlignButton{"cmdVBottom", "align-bottom", "Unten", false, 2}}) {
        auto* a = toolBar_->addAction(AppIcon(QString::fromLatin1(b.icon)), QString::fromUtf8(b.hint));
        a->setToolTip(QString::fromUtf8(b.hint));
        a->setObjectName(QString::fromLatin1(b.name));
        a->setCheckable(true);
        (b.horizontal ? hGroup : vGroup)->addAction(a);
        a->setChecked(b.value == 0);
        toolBar_->widgetForAction(a)->setObjectName(QString::fromLatin1(b.name));
        connect(a, &QAction::triggered, this, [this, b] {
            (b.horizontal ? defaults_.HorizontalAlign : defaults_.VerticalAlign) = b.value;
            if (TEinzelEtikett* design = CurrentDesign(); design && design->SelectedCount() > 0) {
                design->SetTextAlign(defaults_.HorizontalAlign, defaults_.VerticalAlign);
                AfterEdit();
            }
        });
        actions_.insert(a->objectName(), a);
    }
    toolBar_->addSeparator();
    for (const char* name : {"mnuEinsNachHinten", "mnuGanzNachHinten", "mnuGanzNachVorn", "mnuEinsNachVorn"})
        addButton(name);
}

QMenu* TMaster::ColourMenu(const QString& name, std::function<void(uint32_t)> apply, bool offerNone) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    if (offerNone) {
        QAction* none = menu->addAction(LocText(QStringLiteral("cCaptionNoColor")));
        connect(none, &QAction::triggered, this, [apply] { apply(1); });
    }
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < 40; ++i) {
        auto* cell = new QToolButton(grid);
        cell->setIcon(Swatch(kStandardColours[i]));
        cell->setAutoRaise(true);
        connect(cell, &QToolButton::clicked, this, [menu, apply, c = kStandardColours[i]] {
            menu->close();
            apply(c);
        });
        layout->addWidget(cell, i / 8, i % 8);
    }
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    QAction* more = menu->addAction(LocText(QStringLiteral("cCaptionMoreColor")));
    connect(more, &QAction::triggered, this, [this, apply] {
        const QColor c = QColorDialog::getColor(Qt::black, this);
        if (c.isValid()) apply(ToColorRef(c));
    });
    return menu;
}

void TMaster::BuildToolPanel() {
    toolPanel_ = new QToolBar(QStringLiteral("panWerkzeug"), this);
    toolPanel_->setObjectName(QStringLiteral("panWerkzeug"));
    toolPanel_->setOrientation(Qt::Vertical);
    toolPanel_->setMovable(false);
    toolPanel_->setIconSize(QSize(22, 22));
    addToolBar(Qt::LeftToolBarArea, toolPanel_);
    tools_ = new QActionGroup(this);
    tools_->setExclusive(true);
    for (const DesignToolInfo& tool : DesignTools()) {
        auto* a = toolPanel_->addAction(AppIcon(QString::fromLatin1(tool.icon)), QString::fromUtf8(tool.hint));
        a->setObjectName(QString::fromLatin1(tool.button));
        a->setToolTip(QString::fromUtf8(tool.hint));
        a->setStatusTip(QString::fromUtf8(tool.hint));
        a->setCheckable(true);
        a->setData(tool.tag);
        tools_->addAction(a);
        toolPanel_->widgetForAction(a)->setObjectName(QString::fromLatin1(tool.button));
        connect(a, &QAction::triggered, this, [this, tag = tool.tag] { SetTool(tag); });
        actions_.insert(a->objectName(), a);
    }
}

void TMaster::BuildColourBar() {
    colourBar_ = new QToolBar(QStringLiteral("Farbleiste"), this);
    colourBar_->setObjectName(QStringLiteral("Farbleiste"));
    colourBar_->setOrientation(Qt::Vertical);
    colourBar_->setMovable(false);
    addToolBar(Qt::RightToolBarArea, colourBar_);
    auto* cells = new QWidget(colourBar_);
    auto* layout = new QGridLayout(cells);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    const auto pick = [this](uint32_t colour, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        if (button == Qt::RightButton)
            ApplyPenColour(colour);
        else if (button == Qt::LeftButton && (modifiers & Qt::ControlModifier))
            ApplyFontColour(colour);
        else if (button == Qt::LeftButton)
            ApplyFillColour(colour);
    };
    for (int i = 0; i < 40; ++i)
        layout->addWidget(new ColourCell(kStandardColours[i], pick, cells), i % 20, i / 20);
    cells->setObjectName(QStringLiteral("Farbfelder"));
    cells->setToolTip(QStringLiteral("Links: Füllfarbe, rechts: Linienfarbe, Strg + links: Schriftfarbe"));
    colourBar_->addWidget(cells);
}

void TMaster::BuildHelpPane() {
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("panRight"));
    dock->setFeatures(QDockWidget::DockWidgetClosable);
    helpView_ = new THelpPane(dock);
    helpView_->setMinimumWidth(200);
    helpView_->OnManual = [this] { RunGuarded([this] { CmdManual(); }); };
    helpView_->ShowHome();
    dock->setWidget(helpView_);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    resizeDocks({dock}, {400}, Qt::Horizontal);
    helpPane_ = dock;
    connect(dock, &QDockWidget::visibilityChanged, this, [this](bool) { RefreshCommandStates(); });
}

void TMaster::BuildLanguageMenu() {
    QMenu* menu = menus_.value(QStringLiteral("mnuSprache"));
    auto* group = new QActionGroup(this);
    for (const LanguageInfo& language : Languages()) {
        auto* a = menu->addAction(QString::fromUtf8(language.ownName));
        a->setObjectName(QString::fromLatin1(language.menuItem));
        a->setCheckable(true);
        a->setData(language.index);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [index = language.index] {
            TLocalizer::Instance().SetLanguage(index);
            try {
                Settings().WriteInteger(QString(), QStringLiteral("Sprache"), index);
            } catch (const AppError&) {
            }
        });
    }
    connect(menu, &QMenu::aboutToShow, this, [menu] {
        for (QAction* a : menu->actions()) {
            const int index = a->data().toInt();
            a->setVisible(TLocalizer::Instance().IsLanguageAvailable(index));
            a->setChecked(index == TLocalizer::Instance().Language());
        }
    });
}

void TMaster::RebuildRecentMenu() {
    const QStringList& files = recent_->Files();
    for (int i = 0; i < recentActions_.size(); ++i) {
        QAction* a = recentActions_[i];
        a->setVisible(i < files.size());
        if (i < files.size()) a->setText(recent_->MenuCaption(i));
    }
}

// ---------------------------------------------------------------------------------------------
// Settings

void TMaster::LoadSettings() {
    TQDRegIniFile& s = Settings();
    const QString general = QStringLiteral("Allgemein");
    SetGridWidth(s.ReadFloat(QStringLiteral("Raster"), QStringLiteral("Gitterweite2"), 1.0));
    Action(QStringLiteral("mnuGitter"))->setChecked(s.ReadBool(general, QStringLiteral("Gitter"), true));
    Action(QStringLiteral("mnuDruckerrand"))->setChecked(s.ReadBool(general, QStringLiteral("DruckerRand"), false));
    Action(QStringLiteral("mnuVerwendungshinweis"))
        ->setChecked(s.ReadBool(general, QStringLiteral("Verwendungshinweis"), true));
    Action(QStringLiteral("mnuOffscreenBMP"))->setChecked(s.ReadBool(general, QStringLiteral("OffscreenBMP"), true));
    showFieldNames_ = s.ReadBool(QStringLiteral("Felder"), QStringLiteral("NamenZeigen"), false);
    helpPane_->setVisible(s.ReadBool(QString(), QStringLiteral("HelpVisible"), true));
    // Every tenth start from the fifth on brings a tip, unless the user asked for none.
    const int starts = s.ReadInteger(general, QStringLiteral("TippStarts"), 0) + 1;
    try {
        s.WriteInteger(general, QStringLiteral("TippStarts"), starts);
    } catch (const AppError&) {
    }
    const int tip = THelpPane::TipForStart(starts, QDate::currentDate(), QRandomGenerator::global()->bounded(10));
    if (tip > 0 && !s.ReadBool(QString(), QStringLiteral("Keine Tipps Anzeigen"), false)) {
        helpView_->ShowTip(tip);
        helpPane_->setVisible(true);
    }
}

void TMaster::SaveSettings() {
    try {
        TQDRegIniFile& s = Settings();
        const QString general = QStringLiteral("Allgemein");
        s.WriteFloat(QStringLiteral("Raster"), QStringLiteral("Gitterweite2"), GridStep());
        s.WriteBool(general, QStringLiteral("OffscreenBMP"), Action(QStringLiteral("mnuOffscreenBMP"))->isChecked());
        s.WriteBool(general, QStringLiteral("Gitter"), GridShown());
        s.WriteBool(general, QStringLiteral("DruckerRand"), PrinterMarginsShown());
        s.WriteBool(general, QStringLiteral("Verwendungshinweis"),
                    Action(QStringLiteral("mnuVerwendungshinweis"))->isChecked());
        s.WriteBool(QString(), QStringLiteral("HelpVisible"), helpPane_->isVisible());
        recent_->Save();
    } catch (const AppError&) {
        // Settings that cannot be written only cost the remembered state.
    }
}

// ---------------------------------------------------------------------------------------------
// Documents

TChild* TMaster::ActiveChild() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub) {
        const QList<QMdiSubWindow*> list = mdi_->subWindowList();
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
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* child = qobject_cast<TChild*>(sub->widget()); child && child->Path() == absolute) {
            mdi_->setActiveSubWindow(sub);
            return child;
        }
    std::optional<BusyScope> busy(std::in_place);
    auto* child = new TChild(*this);
    try {
        child->LoadFile(absolute);
    } catch (const AppError& e) {
        busy.reset();
        delete child;
        UserPrompt().ShowMessage(MessageType::Error, e.message());
        return nullptr;
    }
    ShowChild(child);
    busy.reset();
    return child;
}

void TMaster::StartWith(const QStringList& arguments) {
    if (arguments.size() == 1 && QFileInfo(arguments.front()).isFile()) {
        if (OpenFile(arguments.front())) return;
    }
    CmdNew();
}

QAction* TMaster::Action(const QString& name) const {
    return actions_.value(name);
}

// ---------------------------------------------------------------------------------------------
// Command states

void TMaster::RefreshCommandStates() {
    if (closing_) return;
    refreshTimer_.start();
}

void TMaster::RefreshNow() {
    refreshTimer_.stop();
    DoRefresh();
}

bool TMaster::Enabled(EnableRule rule, TChild* child, TEinzelEtikett* design) const {
    if (rule == EnableRule::Always) return true;
    if (!child) return false;
    const int selected = design ? design->SelectedCount() : 0;
    switch (rule) {
    case EnableRule::Always:
    case EnableRule::Document:
        return true;
    case EnableRule::Selection:
        return selected > 0;
    case EnableRule::Paste: {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return design && data && (data->hasFormat(kFigureMime) || data->hasImage());
    }
    case EnableRule::Undo:
        return design && design->CanUndo();
    case EnableRule::Redo:
        return design && design->CanRedo();
    case EnableRule::Stacking:
        return selected > 0 && design->FigureCount() > 1;
    case EnableRule::Figures:
        return design && design->FigureCount() > 0;
    case EnableRule::Group:
        return selected > 1;
    case EnableRule::Ungroup:
        return selected == 1 && design->SelectedAt(0)->AsGroup() != nullptr;
    case EnableRule::One:
        return selected == 1;
    case EnableRule::Pen:
        return design && design->HasPen();
    case EnableRule::Fill:
        return design && design->CanFill();
    case EnableRule::Text:
        return design && design->CanEditText();
    case EnableRule::Font:
        return design && design->HasFont();
    case EnableRule::AlignText:
        return design && design->CanAlignText();
    case EnableRule::Properties:
        return design && design->HasProperties();
    case EnableRule::Field:
        return selected == 1 && design->SelectedOfKind(TFigure::KindFieldText) == 1;
    case EnableRule::EditBitmap:
        return design && design->CanEditBitmap();
    case EnableRule::Rename:
        return int64_t(child->Document().Sheet().CountX()) * child->Document().Sheet().CountY() > 1;
    case EnableRule::Unavailable:
        return false;
    }
    return false;
}

bool TMaster::Checked(CheckRule rule, TChild* child) const {
    switch (rule) {
    case CheckRule::None:
        return false;
    case CheckRule::Grid:
        return GridShown();
    case CheckRule::PrinterMargins:
        return PrinterMarginsShown();
    case CheckRule::ClipToLabels:
        return child && child->View()->ClipToLabels();
    case CheckRule::BackSide:
        return child && child->Document().Sheet().ShowReverse();
    case CheckRule::Turned:
        return child && child->Document().Sheet().ShowTurned();
    case CheckRule::OffscreenPaint:
        return Action(QStringLiteral("mnuOffscreenBMP"))->isChecked();
    case CheckRule::UsageHint:
        return Action(QStringLiteral("mnuVerwendungshinweis"))->isChecked();
    case CheckRule::FieldPanel:
        return child && child->FieldPanelShown();
    case CheckRule::FieldNames:
        return showFieldNames_;
    case CheckRule::HelpPane:
        return helpPane_->isVisible();
    }
    return false;
}

void TMaster::DoRefresh() {
    if (closing_) return;
    TChild* child = ActiveChild();
    TEinzelEtikett* design = child ? child->CurrentDesign() : nullptr;
    for (const MasterAction& row : MasterActions()) {
        QAction* a = actions_.value(QString::fromLatin1(row.name));
        a->setEnabled(Enabled(row.enable, child, design));
        // The program-wide switches read their own check mark, so this keeps what the user gave them.
        if (row.check != CheckRule::None) a->setChecked(Checked(row.check, child));
    }
    const bool hasChild = child != nullptr;
    for (const MasterMenu& m : MasterMenus())
        if (m.needsDocument && !m.parent) menus_.value(QString::fromLatin1(m.name))->menuAction()->setVisible(hasChild);
    for (const char* name : {"mnuSpeichern", "mnuSpeichernUnter", "mnuSchliessen", "mnuDrucken",
                             "mnuDruckereinrichtung", "mnuDruckposition"})
        Action(QString::fromLatin1(name))->setVisible(hasChild);

    QAction* undo = Action(QStringLiteral("mnuRueckgaengig"));
    undo->setText(design ? design->UndoMenuCaption() : LocText(QStringLiteral("IDS_MNURUECKGAENGIG")));
    QAction* redo = Action(QStringLiteral("mnuWiederherstellen"));
    redo->setText(design && design->CanRedo() ? redoBase_ + QStringLiteral(" - ") + design->NextRedoName() : redoBase_);

    if (child) {
        const TEtikett& sheet = child->Document().Sheet();
        const bool multi = int64_t(sheet.CountX()) * sheet.CountY() > 1;
        for (const char* name : {"mnuDesignUmbenennen", "mnuDesignNeu", "mnuDesignLoeschen"})
            Action(QString::fromLatin1(name))->setVisible(multi);
        Action(QStringLiteral("mnuDesignNeu"))->setEnabled(multi && child->CanAddDesign());
        Action(QStringLiteral("mnuDesignLoeschen"))->setEnabled(multi && child->CanDeleteDesign());
        Action(QStringLiteral("mnuClipRing"))->setVisible(sheet.Areas().HasClipRegions());
        Action(QStringLiteral("mnuBogenRueckseite"))->setVisible(sheet.KindFlags() & TEtikett::MayShowReverse);
        Action(QStringLiteral("mnuBogenGedreht"))->setVisible(sheet.KindFlags() & TEtikett::MayShowTurned);
    }

    // The tool panel and the formatting controls only work on a document.
    for (QAction* tool : tools_->actions()) {
        tool->setEnabled(hasChild && ToolAvailable(tool->data().toInt()));
        if (child && child->View()->Tool() == tool->data().toInt()) tool->setChecked(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{fontName_, fontSize_, gridWidthButton_})
        w->setEnabled(hasChild);
    for (const char* name : {"colpopPen", "QDPenWidthButton1", "colpopBrush", "colpopFont"})
        if (auto* w = toolBar_->findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(hasChild);
    for (const char* name : {"cmdFett", "cmdKursiv", "cmdUnderline", "cmdHLeft", "cmdHCenter", "cmdHRight", "cmdHFull",
                             "cmdVTop", "cmdVCenter", "cmdVBottom"})
        Action(QString::fromLatin1(name))->setEnabled(hasChild);
    colourBar_->setEnabled(hasChild);
}

// ---------------------------------------------------------------------------------------------
// IChildFrame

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

void TMaster::ToolChanged(int tag) {
    for (QAction* tool : tools_->actions())
        if (tool->data().toInt() == tag) tool->setChecked(true);
    RefreshCommandStates();
}

void TMaster::CmdProperties() {
    if (TChild* child = ActiveChild()) child->EditSelectedContent(QStringLiteral("IDS_UNDOPROPERTIES"), false);
}

void TMaster::RunFigureCommand(TFigureCommand command) {
    switch (command) {
    case TFigureCommand::PenWidth:
        CmdPenWidth();
        break;
    case TFigureCommand::PenColor:
        CmdPenColour();
        break;
    case TFigureCommand::Fill:
        CmdFill();
        break;
    case TFigureCommand::EditText:
        if (TChild* child = ActiveChild()) child->EditSelectedContent(QStringLiteral("IDS_UNDOCHANGETEXT"), false);
        break;
    case TFigureCommand::Field:
        if (TChild* child = ActiveChild()) child->EditSelectedContent(QString::fromUtf8("Feldtext ändern"), true);
        break;
    case TFigureCommand::Properties:
        CmdProperties();
        break;
    case TFigureCommand::PictureEffects: {
        // The three corrections of the Format menu, offered where the context menu was.
        QMenu menu(this);
        for (const char* name : {"mnuHKIG", "mnuHSL", "mnuSWCol"})
            if (QAction* action = actions_.value(QString::fromLatin1(name))) menu.addAction(action);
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
    try {
        recent_->Save();
    } catch (const AppError&) {
    }
}

void TMaster::SheetChanged(const TEtikett&) {
    RefreshCommandStates();
}

// ---------------------------------------------------------------------------------------------
// Commands: file

void TMaster::CmdNew() {
    TDlgSelEtikett dialog(this);
    dialog.SetOpenButtonVisible(firstNew_);
    firstNew_ = false;
    const int result = dialog.exec();
    if (result == TDlgSelEtikett::OpenResult) {
        CmdOpen();
        return;
    }
    if (result != QDialog::Accepted || !dialog.SelectedSheet()) return;
    NewDocument(dialog.SelectedSheet());
}

void TMaster::CmdOpen() {
    const QString folder = Settings().ReadString(QStringLiteral("Allgemein"), QStringLiteral("SaveDir"), openFolder_);
    const QString path = TOpenLabelDialog::GetOpenFileName(this, folder);
    if (path.isEmpty()) return;
    if (OpenFile(path)) {
        openFolder_ = QFileInfo(path).absolutePath();
        try {
            Settings().WriteString(QStringLiteral("Allgemein"), QStringLiteral("SaveDir"), openFolder_ + u'/');
        } catch (const AppError&) {
        }
    }
    if (TChild* child = ActiveChild()) child->View()->Redraw();
}

void TMaster::CmdSave() {
    if (TChild* child = ActiveChild()) child->Save();
}

void TMaster::CmdSaveAs() {
    if (TChild* child = ActiveChild()) child->SaveAs();
}

void TMaster::CmdPrint() {
    TChild* child = ActiveChild();
    if (!child) return;
    PrintDocument(this, child->Document(), child->Path());
    // Printing advances counters and label numbers: show them as they are now.
    RefreshCommandStates();
    child->View()->Redraw();
}

void TMaster::CmdPrinterSetup() {
    ShowPrinterSetup(this);
    // The paper and its margins may have changed.
    for (TChild* child : Children())
        child->View()->Redraw();
}

void TMaster::CmdPrintPosition() {
    if (TChild* child = ActiveChild()) ShowPrintPosition(this, child->Document().Sheet());
}

void TMaster::CmdClose() {
    TChild* child = ActiveChild();
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == child) sub->close();
}

void TMaster::CmdExit() {
    close();
}

void TMaster::CmdRecent() {
    auto* a = qobject_cast<QAction*>(sender());
    const int index = recentActions_.indexOf(a);
    if (index < 0 || index >= recent_->Files().size()) return;
    OpenFile(recent_->Files().at(index));
}

// ---------------------------------------------------------------------------------------------
// Commands: edit

void TMaster::AfterEdit() {
    if (TChild* child = ActiveChild()) child->View()->Redraw();
    RefreshCommandStates();
}

void TMaster::CmdUndo() {
    if (TEinzelEtikett* design = CurrentDesign()) {
        design->Undo();
        AfterEdit();
    }
}

void TMaster::CmdRedo() {
    if (TEinzelEtikett* design = CurrentDesign()) {
        design->Redo();
        AfterEdit();
    }
}

void TMaster::CmdCopy() {
    TEinzelEtikett* design = CurrentDesign();
    if (!design || design->SelectedCount() == 0) return;
    auto* data = new QMimeData;
    data->setData(kFigureMime, design->CopySelection());
    // A single raster picture goes out as its own pixels, any other selection as drawn.
    const auto* picture = design->SelectedCount() == 1 ? dynamic_cast<const TBild32*>(design->SelectedAt(0)) : nullptr;
    const QImage image = picture && picture->IsBitmap() && !picture->Raster().DIB().IsEmpty()
                             ? BitmapFromDIB(picture->Raster().FullDIB())
                             : RenderSelectionImage(*design, 150);
    if (!image.isNull()) data->setImageData(image);
    QApplication::clipboard()->setMimeData(data);
}

void TMaster::CmdCut() {
    TEinzelEtikett* design = CurrentDesign();
    if (!design || design->SelectedCount() == 0) return;
    CmdCopy();
    design->DeleteSelection();
    AfterEdit();
}

void TMaster::CmdPaste() {
    TChild* child = ActiveChild();
    TEinzelEtikett* design = CurrentDesign();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!child || !design || !data) return;
    if (!data->hasFormat(kFigureMime)) {
        if (data->hasImage()) PastePicture(qvariant_cast<QImage>(data->imageData()));
        return;
    }
    std::vector<std::unique_ptr<TFigure>> figures;
    try {
        figures = TEtikettFiler::ReadClipboardData(data->data(kFigureMime), &child->Document(), design);
    } catch (const std::exception&) {
        UserPrompt().ShowMessage(MessageType::Warning, LocText(QStringLiteral("IDS_CANNOTPASTE")));
        return;
    }
    design->PasteFigures(std::move(figures));
    child->SetModified(true);
    AfterEdit();
}

void TMaster::PastePicture(const QImage& image) {
    TChild* child = ActiveChild();
    TEinzelEtikett* design = CurrentDesign();
    if (!child || !design) return;
    std::optional<BusyScope> busy(std::in_place);
    std::unique_ptr<TBild32> picture;
    try {
        if (image.isNull()) throw AppError(QStringLiteral("No picture on the clipboard"));
        picture = std::make_unique<TBild32>(&child->Document());
        picture->SetPicture(DIBFromBitmap(image, image.hasAlphaChannel() ? 32 : 24));
        // Screen size, then one factor that makes the larger side 90 % of the shown label.
        const QSizeF label = child->Document().Sheet().ShownLabelSize();
        const double dpi = TCustomScaler::ScreenDpiX();
        const double w = image.width() * 25.4 / dpi, h = image.height() * 25.4 / dpi;
        const double f = std::max(w / (0.9 * label.width()), h / (0.9 * label.height()));
        if (!(f > 0) || !std::isfinite(f)) throw AppError(QStringLiteral("The label has no size"));
        picture->SetCenterX(label.width() / 2);
        picture->SetCenterY(label.height() / 2);
        picture->SetWidth(w / f);
        picture->SetHeight(h / f);
        picture->GeometryChanged();
    } catch (const std::exception&) {
        busy.reset();
        UserPrompt().ShowMessage(MessageType::Error, LocText(QStringLiteral("IDS_CANNOTPASTE")));
        return;
    }
    busy.reset();
    design->AddFigure(std::move(picture), true);
    design->ShowTrackers(true);
    child->SetModified(true);
    AfterEdit();
}

void TMaster::CmdInsertPicture() {
    SetTool(ToolPicture);
}

void TMaster::RunPictureEffect(PictureEffect effect) {
    TChild* child = ActiveChild();
    TEinzelEtikett* design = CurrentDesign();
    if (!child || !design) return;
    if (design->EditPictureEffect(effect)) {
        child->SetModified(true);
        AfterEdit();
    }
}

void TMaster::CmdEffectHKIG() {
    RunPictureEffect(PictureEffect::LightnessContrast);
}

void TMaster::CmdEffectHSL() {
    RunPictureEffect(PictureEffect::HueSaturation);
}

void TMaster::CmdEffectSWCol() {
    RunPictureEffect(PictureEffect::BlackWhiteTint);
}

void TMaster::CmdDelete() {
    if (TEinzelEtikett* design = CurrentDesign()) {
        design->DeleteSelection();
        AfterEdit();
    }
}

void TMaster::CmdSelectAll() {
    if (TEinzelEtikett* design = CurrentDesign()) {
        design->SelectAll();
        AfterEdit();
    }
}

void TMaster::CmdDuplicate() {
    if (TEinzelEtikett* design = CurrentDesign()) {
        design->DuplicateSelection();
        AfterEdit();
    }
}

void TMaster::CmdRedraw() {
    AfterEdit();
}

void TMaster::Align(int switches) {
    if (TEinzelEtikett* design = CurrentDesign()) {
        design->AlignSelection(switches);
        AfterEdit();
    }
}

void TMaster::CmdAlignLeft() {
    Align(TEinzelEtikett::AlignLeft | TEinzelEtikett::RelativeToSelection);
}
void TMaster::CmdAlignHCenter() {
    Align(TEinzelEtikett::AlignHCenter | TEinzelEtikett::RelativeToSelection);
}
void TMaster::CmdAlignRight() {
    Align(TEinzelEtikett::AlignRight | TEinzelEtikett::RelativeToSelection);
}
void TMaster::CmdAlignTop() {
    Align(TEinzelEtikett::AlignTop | TEinzelEtikett::RelativeToSelection);
}
void TMaster::CmdAlignVCenter() {
    Align(TEinzelEtikett::AlignVCenter | TEinzelEtikett::RelativeToSelection);
}
void TMaster::CmdAlignBottom() {
    Align(TEinzelEtikett::AlignBottom | TEinzelEtikett::RelativeToSelection);
}
void TMaster::CmdCenterOnLabel() {
    Align(TEinzelEtikett::AlignHCenter | TEinzelEtikett::AlignVCenter | TEinzelEtikett::RelativeToLabel);
}

void TMaster::CmdOneForward() {
    if (TEinzelEtikett* design = CurrentDesign()) design->BringForward();
    AfterEdit();
}
void TMaster::CmdToFront() {
    if (TEinzelEtikett* design = CurrentDesign()) design->BringToFront();
    AfterEdit();
}
void TMaster::CmdOneBackward() {
    if (TEinzelEtikett* design = CurrentDesign()) design->SendBackward();
    AfterEdit();
}
void TMaster::CmdToBack() {
    if (TEinzelEtikett* design = CurrentDesign()) design->SendToBack();
    AfterEdit();
}
void TMaster::CmdGroup() {
    if (TEinzelEtikett* design = CurrentDesign()) design->Group();
    AfterEdit();
}
void TMaster::CmdUngroup() {
    if (TEinzelEtikett* design = CurrentDesign()) design->Ungroup();
    AfterEdit();
}
void TMaster::CmdRotateRight() {
    if (TEinzelEtikett* design = CurrentDesign()) design->RotateSelectionBy(90);
    AfterEdit();
}
void TMaster::CmdRotateLeft() {
    if (TEinzelEtikett* design = CurrentDesign()) design->RotateSelectionBy(-90);
    AfterEdit();
}
void TMaster::CmdRotate180() {
    if (TEinzelEtikett* design = CurrentDesign()) design->RotateSelectionBy(180);
    AfterEdit();
}
void TMaster::CmdRenameDesign() {
    if (TChild* child = ActiveChild()) child->RenameDesign();
}
void TMaster::CmdNewDesign() {
    if (TChild* child = ActiveChild()) child->NewDesign(true);
}
void TMaster::CmdDeleteDesign() {
    if (TChild* child = ActiveChild()) child->DeleteDesign();
}

// ---------------------------------------------------------------------------------------------
// Commands: view

#define KARTELLO_VIEW_COMMAND(name, call)                                                                              \
    void TMaster::name() {                                                                                             \
        if (TChild* child = ActiveChild()) child->View()->call;                                                        \
    }
KARTELLO_VIEW_COMMAND(CmdZoom100, SetZoom(1.0f))
KARTELLO_VIEW_COMMAND(CmdZoom50, SetZoom(0.5f))
KARTELLO_VIEW_COMMAND(CmdZoom75, SetZoom(0.75f))
KARTELLO_VIEW_COMMAND(CmdZoom150, SetZoom(1.5f))
KARTELLO_VIEW_COMMAND(CmdZoom200, SetZoom(2.0f))
KARTELLO_VIEW_COMMAND(CmdZoom400, SetZoom(4.0f))
KARTELLO_VIEW_COMMAND(CmdZoomIn, ZoomIn())
KARTELLO_VIEW_COMMAND(CmdZoomOut, ZoomOut())
KARTELLO_VIEW_COMMAND(CmdZoomWhole, ZoomWholeLabel())
KARTELLO_VIEW_COMMAND(CmdZoomWidth, ZoomLabelWidth())
KARTELLO_VIEW_COMMAND(CmdZoomHeight, ZoomLabelHeight())
KARTELLO_VIEW_COMMAND(CmdZoomAll, ZoomAllObjects())
KARTELLO_VIEW_COMMAND(CmdZoomSelection, ZoomSelection())
#undef KARTELLO_VIEW_COMMAND

void TMaster::CmdUsageHint() {
    if (TChild* child = ActiveChild()) child->View()->Redraw();
}

void TMaster::CmdPrinterMargins() {
    for (TChild* child : Children())
        child->View()->Redraw();
}

void TMaster::CmdGrid() {
    for (TChild* child : Children())
        child->View()->Redraw();
}

void TMaster::CmdClipToLabels() {
    if (TChild* child = ActiveChild()) {
        const bool on = !child->View()->ClipToLabels();
        child->View()->SetClipToLabels(on);
        child->View()->Redraw();
    }
    RefreshCommandStates();
}

void TMaster::CmdBackSide() {
    if (TChild* child = ActiveChild()) child->ToggleBackSide();
}

void TMaster::CmdTurned() {
    if (TChild* child = ActiveChild()) child->ToggleTurned();
}

void TMaster::CmdOffscreen() {
    try {
        Settings().WriteBool(QStringLiteral("Allgemein"), QStringLiteral("OffscreenBMP"),
                             Action(QStringLiteral("mnuOffscreenBMP"))->isChecked());
    } catch (const AppError&) {
    }
}

// ---------------------------------------------------------------------------------------------
// Commands: format

void TMaster::ApplyPenColour(uint32_t colour) {
    defaults_.PenColor = colour;
    if (TEinzelEtikett* design = CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetLineColor(colour);
        AfterEdit();
    }
}

void TMaster::ApplyFillColour(uint32_t colour) {
    defaults_.FillColor = colour;
    if (TEinzelEtikett* design = CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetFillColor(colour);
        AfterEdit();
    }
}

void TMaster::ApplyFontColour(uint32_t colour) {
    defaults_.FontColor = colour;
    if (TEinzelEtikett* design = CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetFontColor(colour);
        AfterEdit();
    }
}

void TMaster::ApplyPenWidth(float width) {
    defaults_.PenWidth = width;
    if (TEinzelEtikett* design = CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetLineWidth(width);
        AfterEdit();
    }
}

void TMaster::CmdPosition() {
    TEinzelEtikett* design = CurrentDesign();
    if (!design || design->SelectedCount() != 1) return;
    TFigure* figure = design->SelectedAt(0);
    design->RunPropertyDialog(QStringLiteral("IDS_UNDOPOSITION"), [figure] { return figure->EditPosition(); });
    AfterEdit();
}

void TMaster::CmdPenColour() {
    const QColor c = QColorDialog::getColor(FromColorRef(defaults_.PenColor), this);
    if (c.isValid()) ApplyPenColour(ToColorRef(c));
}

void TMaster::CmdNoPen() {
    ApplyPenColour(1);
}

void TMaster::CmdPenWidth() {
    bool ok = false;
    const double width = QInputDialog::getDouble(this, QStringLiteral("Linienbreite"), QStringLiteral("mm"),
                                                 defaults_.PenWidth, 0.001, 10, 2, &ok);
    if (ok) ApplyPenWidth(float(width));
}

void TMaster::CmdFill() {
    const uint32_t start = defaults_.FillColor == 1 ? 0xFFFFFF : defaults_.FillColor;
    const QColor c = QColorDialog::getColor(FromColorRef(start), this);
    if (c.isValid()) ApplyFillColour(ToColorRef(c));
}

void TMaster::CmdNoFill() {
    ApplyFillColour(1);
}

void TMaster::CmdLabelType() {
    if (TChild* child = ActiveChild()) child->ChangeLabelType();
}

void TMaster::CmdEditFields() {
    if (TChild* child = ActiveChild()) child->EditFields();
}

void TMaster::CmdFieldPanel() {
    if (TChild* child = ActiveChild()) child->ShowFieldPanel(!child->FieldPanelShown());
    RefreshCommandStates();
}

void TMaster::CmdFieldNames() {
    showFieldNames_ = !showFieldNames_;
    try {
        Settings().WriteBool(QStringLiteral("Felder"), QStringLiteral("NamenZeigen"), showFieldNames_);
    } catch (const AppError&) {
    }
    for (TChild* child : Children())
        child->FieldNamesChanged();
    RefreshCommandStates();
}

void TMaster::CmdUnavailable() {}

// ---------------------------------------------------------------------------------------------
// Commands: window and help

void TMaster::CmdCascade() {
    mdi_->cascadeSubWindows();
}

void TMaster::CmdTileHorizontal() {
    const QList<QMdiSubWindow*> list = mdi_->subWindowList();
    if (list.isEmpty()) return;
    const int h = mdi_->viewport()->height() / int(list.size());
    int y = 0;
    for (QMdiSubWindow* sub : list) {
        sub->showNormal();
        sub->setGeometry(0, y, mdi_->viewport()->width(), h);
        y += h;
    }
}

void TMaster::CmdTileVertical() {
    const QList<QMdiSubWindow*> list = mdi_->subWindowList();
    if (list.isEmpty()) return;
    const int w = mdi_->viewport()->width() / int(list.size());
    int x = 0;
    for (QMdiSubWindow* sub : list) {
        sub->showNormal();
        sub->setGeometry(x, 0, w, mdi_->viewport()->height());
        x += w;
    }
}

void TMaster::CmdArrangeIcons() {
    mdi_->tileSubWindows();
}

void TMaster::CmdManual() {
    const QString folder = ProgramFolder() + QStringLiteral("/");
    QString file = folder + TLocalizer::Instance().ManualFileName(TLocalizer::Instance().Language());
    if (!QFileInfo::exists(file)) file = folder + QStringLiteral("Anleitung.pdf");
    if (!QFileInfo::exists(file)) file = folder + ProgramFileName() + QStringLiteral(".pdf");
    if (!QFileInfo::exists(file)) throw AppError(LocText(QStringLiteral("IDS_NOPDFFILE")));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) throw AppError(LocText(QStringLiteral("IDS_NOACROBAT")));
}

void TMaster::CmdHelpPane() {
    helpPane_->setVisible(!helpPane_->isVisible());
}

void TMaster::CmdAbout() {
    QMessageBox::about(this, windowTitle(),
                       QStringLiteral("<h3>Kartello Label</h3><p>%1</p>")
                           .arg(QStringLiteral("Etiketten, CD-Etiketten und -Einleger, Visiten- und Grußkarten "
                                               "gestalten und drucken.")));
    if (TChild* child = ActiveChild()) child->View()->Redraw();
}

// ---------------------------------------------------------------------------------------------

void TMaster::SetTool(int tag) {
    TChild* child = ActiveChild();
    if (child && !child->View()->SetTool(tag)) ToolChanged(child->View()->Tool());
    RefreshCommandStates();
}

void TMaster::SetGridWidth(double millimetres) {
    SetGridStep(millimetres);
    if (gridWidthButton_)
        gridWidthButton_->setToolTip(QStringLiteral("Rasterweite: %1 mm").arg(QLocale().toString(GridStep())));
}

void TMaster::closeEvent(QCloseEvent* event) {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        mdi_->setActiveSubWindow(sub);
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    SaveSettings();
    SaveWindowPlacement(this, QStringLiteral("MDIFrame"));
    closing_ = true;
    event->accept();
}

void TMaster::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMaster::dropEvent(QDropEvent* event) {
    OpenDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void TMaster::OpenDroppedFiles(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
}

void TMaster::moveEvent(QMoveEvent* event) {
    TLocalizerMainWindow::moveEvent(event);
    if (!isVisible()) return;
    frameMoving_ = true;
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
    for (TChild* child : Children())
        child->View()->Redraw();
}

void TMaster::AfterTranslate() {
    setWindowTitle(LocText(QStringLiteral("IDS_MASTERCAPTION")));
    helpView_->ShowHome();
    // The table gave the command its plain caption; the refresh adds the step's name again.
    redoBase_ = Action(QStringLiteral("mnuWiederherstellen"))->text().section(QStringLiteral(" - "), 0, 0);
    RefreshCommandStates();
}
