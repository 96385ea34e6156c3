/*
 * Implements the label stock: its defaults, copying and comparing, and resolving the stock kind
 * from the name and description, which sets the kind flags and rebuilds the areas. The landscape,
 * reverse and turned setters are limited by those flags, so every reader sets the names first and
 * these flags after. The stock is stored in two ways: a binary file record (the current layout
 * opens with a version marker and packs name=value pairs behind the description; the old layout
 * has no marker) and a 14-item comma text for the settings. Before each drawing call the current
 * size and display state are handed to the background object, which then draws the label, the page
 * grid and the cut marks.
 */
#include "document/TEtikett.h"

#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "document/CutPatterns.h"
#include "platform/ColorRef.h"
#include "platform/CommaText.h"
#include "platform/DelphiFormat.h"
#include "platform/NumberText.h"
#include "platform/TValueStream.h"
#include "render/TRGBHSL.h"
#include "render/TScaleCanvas.h"
#include "render/stock/StockCatalogue.h"

namespace {

// Written first in a current record; an old record starts with the name instead, so comparing the
// first string tells the two layouts apart.
const QString kVersionMarker = QStringLiteral("<EtiVersion2>");
// Separates the description from the name=value pairs of the suffix inside the one stored
// description string.
const QString kSuffixMark = QStringLiteral("@@@");
// Suffix key that ApplySuffix maps to cornerRadius_.
const QString kRadiusName = QStringLiteral("Eckradius");
// Suffix key that ApplySuffix maps to cutMarks_.
const QString kCutMarksName = QStringLiteral("Schnittmarke");

// Descriptions of old files that name the CD stock by its former codes.
const std::pair<const char*, const char*> kOldDescriptions[] = {
    {"CDEINLEG", "VM-730X"},
    {"CDEINLEG|S", "VM-730X|S"},
    {"RINGETI", "VM-7101"},
    {"RINGETI|S", "VM-7101|S"},
};

} // namespace

TEtikett::TEtikett() {
    SetDefaults();
    kindFlags_ = 0;
    showReverse_ = showTurned_ = false;
    pageWidth_ = 210;
    pageHeight_ = 297;
    // Recomputes the flags and areas from the final names and page size, so the cleared kindFlags_
    // above does not last.
    UpdateKind();
}

// One 210 × 297 label fills an upright A4 page. SetName and SetDescription each resolve the kind,
// so the landscape and display setters further down are limited by the flags of the default names.
void TEtikett::SetDefaults() {
    SetName(QStringLiteral("Standard"));
    SetDescription(QStringLiteral("DIN A4 Seite"));
    SetLabelWidth(210);
    SetLabelHeight(297);
    SetMarginLeft(0);
    SetMarginTop(0);
    SetGapX(0);
    SetGapY(0);
    SetCountX(1);
    SetCountY(1);
    SetLandscape(0);
    SetReserved(0);
    SetCornerRadius(0);
    SetShowReverse(false);
    SetShowTurned(false);
    SetPageWidth(210);
    SetPageHeight(297);
    SetCutMarks(QString());
    otherSuffixPairs_.clear();
}

// Copies the fields directly, bypassing the limiting setters; kindFlags_, the areas and the
// background are not copied but resolved again from the copied names.
void TEtikett::Assign(const TEtikett& other) {
    name_ = other.name_;
    description_ = other.description_;
    labelWidth_ = other.labelWidth_;
    labelHeight_ = other.labelHeight_;
    marginLeft_ = other.marginLeft_;
    marginTop_ = other.marginTop_;
    gapX_ = other.gapX_;
    gapY_ = other.gapY_;
    countX_ = other.countX_;
    countY_ = other.countY_;
    landscape_ = other.landscape_;
    reserved_ = other.reserved_;
    showReverse_ = other.showReverse_;
    showTurned_ = other.showTurned_;
    pageWidth_ = other.pageWidth_;
    pageHeight_ = other.pageHeight_;
    cornerRadius_ = other.cornerRadius_;
    cutMarks_ = other.cutMarks_;
    otherSuffixPairs_ = other.otherSuffixPairs_;
    UpdateKind();
}

// Floats are compared exactly, so 60 and 60.0001 count as different stock.
bool TEtikett::SameStock(const TEtikett& o) const {
    return labelWidth_ == o.labelWidth_ && labelHeight_ == o.labelHeight_ && marginLeft_ == o.marginLeft_ &&
           marginTop_ == o.marginTop_ && gapX_ == o.gapX_ && gapY_ == o.gapY_ && countX_ == o.countX_ &&
           countY_ == o.countY_ && pageWidth_ == o.pageWidth_ && pageHeight_ == o.pageHeight_ && name_ == o.name_ &&
           description_ == o.description_;
}

void TEtikett::SetName(const QString& name) {
    name_ = name;
    UpdateKind();
}

void TEtikett::SetDescription(const QString& description) {
    description_ = description;
    UpdateKind();
}

void TEtikett::SetLandscape(uint8_t v) {
    // Any nonzero value is stored as 1 (for example 2 becomes 1), unless the stock kind fixes the
    // orientation.
    landscape_ = (kindFlags_ & FixedOrientation) || v == 0 ? 0 : 1;
}

void TEtikett::SetShowReverse(bool v) {
    showReverse_ = v && (kindFlags_ & MayShowReverse);
}

void TEtikett::SetShowTurned(bool v) {
    showTurned_ = v && (kindFlags_ & MayShowTurned);
    // The areas must be rebuilt because BuildAreas mirrors them while the sheet is turned.
    UpdateKind(); // the ring areas turn with the sheet
}

// The name and description, joined by a blank, select the stock. Without a matching stock the
// flags become 0 and the area list stays empty.
void TEtikett::UpdateKind() {
    background_.SetKind(name_ + u' ' + description_);
    backgroundKind_ = background_.Code();
    kindFlags_ = background_.Stock() ? background_.Stock()->flags : 0;
    BuildAreas();
}

void TEtikett::BuildAreas() {
    areas_.Clear();
    if (!background_.Stock()) return;
    // A turned sheet has its areas mirrored through the page centre.
    const bool mirror = (kindFlags_ & MayShowTurned) && showTurned_;
    // With the mirror, page width 210 and an area from 20 to 100 gives x1 190 and x2 110; the
    // swapped order is passed on unchanged.
    for (const StockArea& a : background_.Stock()->areas) {
        // Only the base text is localized; the suffix is appended as it stands.
        QString name = a.name.localized ? LocText(QLatin1String(a.name.text)) : QString::fromLatin1(a.name.text);
        name += QLatin1String(a.name.suffix);
        double x1 = a.left, y1 = a.top, x2 = a.right, y2 = a.bottom;
        if (mirror) {
            x1 = pageWidth_ - x1;
            x2 = pageWidth_ - x2;
            y1 = pageHeight_ - y1;
            y2 = pageHeight_ - y2;
        }
        if (a.kind == TMMRgn::KindEllipse)
            areas_.AddEllipse(name, a.flags, x1, y1, x2, y2, a.margin, a.hole);
        else
            areas_.AddRect(name, a.flags, x1, y1, x2, y2, a.margin);
    }
}

QString TEtikett::SuffixText() const {
    // The radius pair is always written first, cut marks only when set, then the unknown pairs in
    // the order they were read, so a round trip keeps them.
    QStringList pairs{kRadiusName + u'=' + SingleToText(cornerRadius_)};
    if (!cutMarks_.isEmpty()) pairs << kCutMarksName + u'=' + cutMarks_;
    pairs << otherSuffixPairs_;
    return JoinCommaText(pairs);
}

// Starts from radius "0" and no cut marks. A pair without '=' counts as a name with an empty
// value; for a repeated key the last one wins; empty pairs are dropped.
void TEtikett::ApplySuffix(const QString& suffix) {
    QString radius = QStringLiteral("0");
    cutMarks_.clear();
    otherSuffixPairs_.clear();
    for (const QString& pair : SplitCommaText(suffix)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString name = eq < 0 ? pair : pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        if (name == kRadiusName)
            radius = value.isEmpty() ? QStringLiteral("0") : value;
        else if (name == kCutMarksName)
            cutMarks_ = value;
        else if (!pair.isEmpty())
            otherSuffixPairs_ << pair;
    }
    // A radius that does not parse becomes 0 rather than failing the read.
    cornerRadius_ = float(TextToFloat(radius).value_or(0.0));
}

// ReadFromFiler reads the fields back in exactly this order. reserved_ is stored as a boolean, so
// only whether it is nonzero survives.
void TEtikett::WriteToFiler(TValueStream& s) const {
    s.WriteString(kVersionMarker);
    s.WriteString(name_);
    s.WriteString(description_ + kSuffixMark + SuffixText());
    s.WriteSingle(labelWidth_);
    s.WriteSingle(labelHeight_);
    s.WriteSingle(marginLeft_);
    s.WriteSingle(marginTop_);
    s.WriteSingle(gapX_);
    s.WriteSingle(gapY_);
    s.WriteInteger(countX_);
    s.WriteInteger(countY_);
    s.WriteInteger(landscape_);
    s.WriteBoolean(reserved_ != 0);
    s.WriteBoolean(showReverse_);
    s.WriteBoolean(showTurned_);
    s.WriteSingle(pageWidth_);
    s.WriteSingle(pageHeight_);
}

void TEtikett::ReadFromFiler(TValueStream& s) {
    const QString first = s.ReadString();
    const bool current = first == kVersionMarker;
    bool reverse = false, turned = false;
    QString name, description;
    if (current) {
        name = s.ReadString();
        description = s.ReadString();
        const qsizetype mark = description.indexOf(kSuffixMark);
        if (mark >= 0) {
            ApplySuffix(description.mid(mark + kSuffixMark.size()));
            description.truncate(mark);
        } else {
            ApplySuffix(QString());
        }
    } else {
        // In the old layout the first string is the name. The old CD codes are replaced by the
        // current ones, and a trailing "|S" means turned for ring stock and reverse for insert
        // stock.
        name = first;
        description = s.ReadString();
        ApplySuffix(QString());
        for (const auto& [old, replacement] : kOldDescriptions)
            if (description == QLatin1String(old)) description = QLatin1String(replacement);
        const qsizetype flag = description.indexOf(QLatin1String("|S"));
        if (flag >= 0) {
            reverse = description == u"VM-730X|S";
            turned = description == u"VM-7101|S";
            description.truncate(flag);
        }
    }
    // name_ is set directly so that the kind is resolved only once, by SetDescription, from both
    // names, before the flag-limited setters below.
    name_ = name;
    SetDescription(description);
    SetLabelWidth(s.ReadSingle());
    SetLabelHeight(s.ReadSingle());
    SetMarginLeft(s.ReadSingle());
    SetMarginTop(s.ReadSingle());
    SetGapX(s.ReadSingle());
    SetGapY(s.ReadSingle());
    SetCountX(s.ReadInteger());
    SetCountY(s.ReadInteger());
    SetLandscape(uint8_t(s.ReadInteger() != 0));
    SetReserved(s.ReadBooleanByte());
    if (current) {
        reverse = s.ReadBoolean();
        turned = s.ReadBoolean();
        SetPageWidth(s.ReadSingle());
        SetPageHeight(s.ReadSingle());
    } else {
        // Old records carry no page size; they get upright A4.
        SetPageWidth(210);
        SetPageHeight(297);
    }
    SetShowReverse(reverse);
    // Set directly instead of through SetShowTurned; the UpdateKind below rebuilds the areas once
    // with the final turned state and the page size read after the kind was first resolved.
    showTurned_ = turned && (kindFlags_ & MayShowTurned);
    UpdateKind();
}

// Fourteen items: page, label, margins and gaps (at most two decimals), counts, landscape,
// reserved, name, description. Corner radius, cut marks and display flags are not part of it.
QString TEtikett::SettingsText() const {
    QStringList items;
    for (float v : {pageWidth_, pageHeight_, labelWidth_, labelHeight_, marginLeft_, marginTop_, gapX_, gapY_})
        items << FloatToTextMaxDecimals(v, 2);
    items << QString::number(countX_) << QString::number(countY_) << QString::number(landscape_)
          << QString::number(reserved_) << name_ << description_;
    return JoinCommaText(items);
}

// The count is checked first, then every number is parsed. Any failure, for example 13 items or a
// width of "abc", restores the defaults and returns false without changing anything else.
bool TEtikett::FromSettingsText(const QString& text) {
    const QStringList items = SplitCommaText(text);
    bool ok = items.size() == 14;
    float numbers[8] = {};
    int32_t integers[4] = {};
    for (int i = 0; ok && i < 8; ++i) {
        const auto v = TextToFloat(items[i]);
        numbers[i] = float(v.value_or(0));
        // A size beyond float's range would make every later computation infinite.
        ok = v.has_value() && std::isfinite(numbers[i]);
    }
    for (int i = 0; ok && i < 4; ++i) {
        const auto v = TextToInt(items[8 + i]);
        ok = v.has_value();
        integers[i] = v.value_or(0);
    }
    if (!ok) {
        SetDefaults();
        return false;
    }
    SetPageWidth(numbers[0]);
    SetPageHeight(numbers[1]);
    SetLabelWidth(numbers[2]);
    SetLabelHeight(numbers[3]);
    SetMarginLeft(numbers[4]);
    SetMarginTop(numbers[5]);
    SetGapX(numbers[6]);
    SetGapY(numbers[7]);
    SetCountX(integers[0]);
    SetCountY(integers[1]);
    // The name is stored before SetDescription resolves the kind, so SetLandscape below is limited
    // by the new stock's flags.
    name_ = items[12];
    SetDescription(items[13]);
    SetLandscape(uint8_t(integers[2] != 0));
    // The value is truncated to 8 bits: 300 becomes 44.
    SetReserved(uint8_t(integers[3]));
    return true;
}

void TEtikett::SaveToSettings(const QString& section, const QString& key) const {
    Settings().WriteString(section, key, SettingsText());
}

bool TEtikett::LoadFromSettings(const QString& section, const QString& key) {
    return FromSettingsText(Settings().ReadString(section, key, QString()));
}

QString TEtikett::ShownName() const {
    return LocTemplateText(name_);
}

QString TEtikett::ShownDescription() const {
    return LocTemplateText(description_);
}

QString TEtikett::DescriptionText() const {
    const QSizeF size = ShownLabelSize();
    return DelphiFormat(QStringLiteral("%s (%.2f x %.2fmm)"), {ShownName(), size.width(), size.height()});
}

// "VM-7101 CD" gives "VM-7101".
QString TEtikett::ArticleNumber() const {
    const qsizetype blank = name_.indexOf(u' ');
    return blank < 0 ? QString() : name_.left(blank);
}

QSizeF TEtikett::ShownLabelSize() const {
    return landscape_ ? QSizeF(labelHeight_, labelWidth_) : QSizeF(labelWidth_, labelHeight_);
}

QSizeF TEtikett::ShownPageSize() const {
    return landscape_ ? QSizeF(pageHeight_, pageWidth_) : QSizeF(pageWidth_, pageHeight_);
}

// In landscape the axes exchange: columns advance downwards by labelWidth + gapX and rows to the
// right. Upright, with marginLeft 10, labelWidth 60, gapX 5, column 2 starts at 10 + 2 × 65 = 140.
QRectF TEtikett::CellRect(int column, int row) const {
    if (landscape_)
        return QRectF(double(marginTop_) + row * double(labelHeight_ + gapY_),
                      double(marginLeft_) + column * double(labelWidth_ + gapX_), labelHeight_, labelWidth_);
    return QRectF(double(marginLeft_) + column * double(labelWidth_ + gapX_),
                  double(marginTop_) + row * double(labelHeight_ + gapY_), labelWidth_, labelHeight_);
}

// Starts from RGB (251, 251, 239) and scales saturation and lightness by 0.93.
QColor TEtikett::ShadowColor() {
    TRGBHSL color;
    color.SetRGB(251, 251, 239);
    color.SetHSL(color.Hue(), color.Saturation() * 0.93, color.Lightness() * 0.93);
    return ColorFromRef(color.ColorRef());
}

TRect TEtikett::LabelRect(const TCustomScaler& scaler) const {
    const QSizeF size = ShownLabelSize();
    return scaler.RectToDev(0, 0, size.width(), size.height());
}

void TEtikett::PrepareBackground() const {
    // For stock without a special kind the plain shape is rebuilt from the current size and radius
    // on every call, so size changes show without a separate update.
    if (background_.Code() == kNoStockKind) background_.SetPlainShape(labelWidth_, labelHeight_, cornerRadius_);
    background_.Landscape = landscape_ != 0;
    background_.ShowTurned = showTurned_;
    background_.ShowReverse = showReverse_;
}

void TEtikett::DrawBackground(TScaleCanvas& canvas, bool shadow) const {
    PrepareBackground();
    TCanvas& target = *canvas.Canvas();
    const TRect rect = LabelRect(canvas);
    // The shadow goes first, offset 2 device units right and down, so that the fill and outline
    // cover it.
    if (shadow) {
        const QColor color = ShadowColor();
        target.SetPen(TPen{color});
        target.SetBrush(TBrush{color});
        background_.DrawShadow(target, rect.Offset(2, 2));
    }
    background_.DrawFill(target, rect);
    background_.DrawOutline(target, rect);
}

void TEtikett::DrawOutline(TScaleCanvas& canvas) const {
    PrepareBackground();
    background_.DrawOutline(*canvas.Canvas(), LabelRect(canvas));
}

std::optional<TRegion> TEtikett::OutlineRegion(const TScaleCanvas& canvas) const {
    PrepareBackground();
    return background_.OutlineRegion(LabelRect(canvas));
}

void TEtikett::DrawCellBackground(TCanvas& canvas, const TRect& rect) const {
    PrepareBackground();
    background_.DrawFill(canvas, rect);
    background_.DrawOutline(canvas, rect);
}

void TEtikett::DrawSheet(TScaleCanvas& canvas) const {
    TCanvas& target = *canvas.Canvas();
    target.SetPen(TPen{});
    target.SetBrush(TBrush{});
    const QSizeF page = ShownPageSize();
    const TRect pageRect = canvas.RectToDev(0, 0, page.width(), page.height());
    target.Rectangle(pageRect.Left, pageRect.Top, pageRect.Right, pageRect.Bottom);
    // 64-bit counter. With 40 × 30 cells only the first 1024 are drawn: 25 full rows and 24 cells
    // of row 26. Counts of zero or less draw no cells.
    int64_t cells = 0;
    for (int row = 0; row < countY_; ++row)
        for (int column = 0; column < countX_; ++column) {
            if (++cells > MaxLabelsPerPage) return;
            const QRectF cell = CellRect(column, row);
            DrawCellBackground(target, canvas.RectToDev(cell.left(), cell.top(), cell.right(), cell.bottom()));
        }
}

void TEtikett::BuildClipRegions(const TCustomScaler& scaler, std::vector<TRegion>& regions) const {
    regions.clear();
    for (int i = 0; i < areas_.Count(); ++i) {
        const TMMRgn& area = areas_.Items(i);
        // Only areas flagged for clipping get a region, grown by the area's margin.
        if (area.Flags() & TMMRgn::FlagClip) regions.push_back(area.CreateRegion(scaler, area.Margin()));
    }
}

void TEtikett::DrawCutMarks(TScaleCanvas& canvas) const {
    const CutPattern pattern = CutPatternByName(cutMarks_);
    // An empty pattern draws nothing and leaves the pen and brush as they were.
    if (pattern.IsEmpty()) return;
    TCanvas& target = *canvas.Canvas();
    target.SetPen(TPen{QColor(64, 64, 64), 0, TPenStyle::Dot});
    // A clear brush, so the rectangles are drawn as outlines only.
    target.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
    for (const QLineF& line : pattern.lines)
        canvas.Line(line.x1(), line.y1(), line.x2(), line.y2());
    for (const QRectF& r : pattern.rects)
        canvas.RectPolygon(r.left(), r.top(), r.right(), r.bottom());
}
