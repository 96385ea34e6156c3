#pragma once

#include <QList>
#include <QPageSize>
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

// One paper the printer offers: its name, its size in tenths of a millimetre (portrait) and the
// page size to hand back to the printer.
struct TPaperInfo {
    QString Name;
    int Width = 0;
    int Length = 0;
    QPageSize Size;
};

// What the print system tells about a printer, in the order the dialogs expect, plus the status
// text built from its default flag and state.
struct TPrinterInfo {
    QString ServerName, PrinterName, ShareName, PortName, DriverName, Comment, Location, SeparatorFile, PrintProcessor,
        DataType, Parameters, Status;
};

// The printable area: the paper and its unprintable borders in printer device units, measured
// once per printer and kept in "PrinterBorders.ini" of the per-user data folder, and the same six
// values in millimetres. The resolution the values were measured at is kept with them.
struct TPrinterBorders {
    int DpiX = 0, DpiY = 0;
    int Width = 0, Height = 0, Left = 0, Top = 0, Right = 0, Bottom = 0;
    double WidthMM = 0, HeightMM = 0, LeftMM = 0, TopMM = 0, RightMM = 0, BottomMM = 0;
};

// Index of the first paper within 2 mm (strictly) of width × height millimetres in both
// directions, sizes compared in tenths of a millimetre; -1 when none is.
int MatchPaper(const QList<TPaperInfo>& papers, double width, double height);

// The six device values converted with the resolution they were measured at.
TPrinterBorders BordersInMillimetres(TPrinterBorders borders);

// The program's printer: one QPrinter shared by the print dialogs, the label printer and the
// printer set-up, with the services the print code needs around it.
class TPrinterSupport {
public:
    static TPrinterSupport& Instance();
    ~TPrinterSupport();

    QPrinter& Printer();

    // The printers of the print system, as it lists them; the default printer's name.
    static QStringList PrinterNames();
    static QString DefaultPrinterName();

    // Selects a printer by name with its own defaults; false when there is no such printer.
    bool SelectPrinter(const QString& name);
    // Lays barcodes out for the chosen printer's dots wherever they are drawn off the printer (the
    // design view, previews, pictures). Called whenever another printer may have been chosen.
    void PublishResolution() const;

    QString PrinterName() const;
    QString PortName() const;
    // PrinterName without backslashes: the name of the printer's settings section.
    QString PrinterKey() const;
    int DpiX() const;
    int DpiY() const;
    // 90 when the printer can print landscape (every printer of the print system can).
    int Orientation() const;
    // How many copies the printer makes of one printed pass by itself; 1 when it makes none.
    int MaxCopies() const;
    bool IsColor() const;
    TPrinterInfo PrinterInfo() const;

    // Selects the paper matching width × height millimetres, or a custom paper of that size
    // when none does. False when the printer takes neither: its page then is not that size.
    bool SetPaperSize(double width, double height);
    // The papers of the current printer, as SetPaperSize last read them.
    const QList<TPaperInfo>& Papers() const { return papers_; }

    // Switches to another printer and carries the orientation and paper of the previous one
    // over to it. False when the new printer does not take that paper.
    bool CarryPaperSettings(const QString& newPrinter);

    // The page set-up dialog of the print system for the current printer (paper, orientation,
    // margins); the printer keeps the changes only when the user confirms them.
    bool ShowProperties(QWidget* parent);

    // Measured once per printer; zero without a printer.
    TPrinterBorders PrinterBorders();

private:
    TPrinterSupport();
    void RebuildPaperList();
    TPrinterBorders ReadOrMeasureBorders(const QString& section);

    std::unique_ptr<QPrinter> printer_;
    QList<TPaperInfo> papers_;
    QString bordersPrinter_;
    TPrinterBorders borders_;
};
