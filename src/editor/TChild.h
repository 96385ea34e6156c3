#pragma once

#include "controls/TLocalizerForm.h"
#include "document/TLabelDocument.h"
#include "platform/UserPrompt.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class IChildFrame;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabBar;
class QToolButton;
class TChild;
class TDesignView;
class TFieldPanel;

// The document of a document window: the label document, hosting its designs and figures in the
// window's view.
class TChildDocument : public TLabelDocument {
public:
    explicit TChildDocument(TChild& window) : window_(window) {}

    TScaleCanvas* ViewCanvas() const override;
    std::vector<TRegion> AreaClipRegions(const TScaleCanvas& canvas) const override;
    bool ShowsAreaClipping() const override;
    // Printing clips as the view does: the window's clip-to-labels switch is the one state.
    bool ClipToRingChecked() const override { return ShowsAreaClipping(); }
    TRect RepaintRect() const override;
    void InvalidateDeviceRect(const TRect& rect) override;
    bool EditPosition(TPositionValues& values, int switches) override;
    void Beep() override;
    bool ShowFieldNames() const override;
    void DocumentChanged() override;
    void ToolStateChanged() override;
    void SelectArrowTool() override;

private:
    TChild& window_;
};

// A document window: one label document with its design tabs, the design view, the bottom strip
// (tabs or the zoom-area bar of single-label stock) and the field panel. Saving, the save
// question, the label type and the designs' tabs live here; drawing on the view is TDesignView's.
class TChild : public TLocalizerForm {
    Q_OBJECT
public:
    TChild(IChildFrame& frame, QWidget* parent = nullptr);
    ~TChild() override;

    // A new untitled document "<SaveDir>/File<n>.lab" starting from the stored default sheet.
    void InitNew(int counter);
    // Loads a label file; raises AppError with the file's message (the window is then unusable
    // and should be freed).
    void LoadFile(const QString& path);

    TLabelDocument& Document() { return document_; }
    const TLabelDocument& Document() const { return document_; }
    TEinzelEtikett* CurrentDesign() const;
    TDesignView* View() const { return view_; }
    IChildFrame& Frame() const { return frame_; }

    const QString& Path() const { return path_; }
    void SetPath(const QString& path);
    bool SavedOnce() const { return savedOnce_; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified);

    // Copies the definition into the document's sheet and lets the view and menus follow.
    void ApplySheet(const TEtikett& sheet);

    // --- commands of the main window
    // Yes saves, No forgets the changes; Cancel (also a cancelled Save As) keeps the window.
    IUserPrompt::Answer SaveQuestion();
    // True when the document was written.
    bool Save();
    bool SaveAs();
    // The part of Save As after the file dialog: saves under the path, which the document keeps
    // only when the save succeeded.
    bool SaveTo(const QString& path);
    // The label catalogue preset with the current sheet; applies the choice when the designs fit.
    void ChangeLabelType();
    void ToggleBackSide();
    void ToggleTurned();
    void NewDesign(bool askToCopy);
    void DeleteDesign();
    void RenameDesign();
    void MoveDesign(int delta);
    void SetCurrentDesign(int index);
    int CurrentDesignIndex() const;
    void ShowFieldPanel(bool on);
    bool FieldPanelShown() const;
    void EditFields();
    // The content dialog of the one selected figure (its text, field ...), as one undo step under
    // the caption; a cancelled dialog leaves no step. The field command asks a field text only.
    void EditSelectedContent(const QString& caption, bool fieldTextOnly);
    // The field texts follow the main window's names/values switch.
    void FieldNamesChanged();

    // The "Neu" and "Löschen" design buttons' states, for tests.
    bool CanAddDesign() const;
    bool CanDeleteDesign() const;
    // Each picture file becomes a picture at the device point (the next a little apart), at its
    // screen size; files that cannot be read are reported and skipped.
    void DropPictureFiles(const QStringList& files, const QPoint& point);

protected:
    void closeEvent(QCloseEvent* event) override;
    void AfterTranslate() override;

private:
    friend class TChildDocument;
    class ViewHost;
    void BuildBottomStrip();
    void RebuildTabs();
    void UpdateDesignButtons();
    void UpdateCaption();
    void ShowTabMenu(int index, const QPoint& globalPos);
    void FieldValueChanged();
    void DropField(int fieldIndex, const QPoint& point);
    void CommandStatesChanged();
    void FitToFiguresAndLabel();

    IChildFrame& frame_;
    TChildDocument document_;
    std::unique_ptr<ViewHost> viewHost_;
    TDesignView* view_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TFieldPanel* fieldPanel_ = nullptr;
    int fieldPanelWidth_ = 180;
    QWidget* panel2_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QPushButton* plus_ = nullptr;
    QPushButton* minus_ = nullptr;
    QWidget* zoomBar_ = nullptr;
    QHBoxLayout* zoomBarLayout_ = nullptr;
    QMenu* tabMenu_ = nullptr;
    QAction* renameAction_ = nullptr;
    QAction* leftAction_ = nullptr;
    QAction* rightAction_ = nullptr;

    QString path_;
    bool savedOnce_ = false;
    bool modified_ = false;
    bool saveAsCancelled_ = false;
    bool updatingTabs_ = false;
};
