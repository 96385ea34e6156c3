/*
 * Builds a rich-text successor for a figure read as a plain text or as a text on a circle.
 * TakeOver copies the design, box, angle, alignment, text and a character property made from the
 * old font. Each upgrade then sets what its own class needs on top of that. A figure of another
 * kind is handed back unchanged, so the caller keeps it.
 */
#include "figures/LegacyTextUpgrade.h"

#include "figures/TRTFText.h"
#include "figures/TRotateRTFText.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"

#include <algorithm>

namespace {

// Bold, italic and underline become bits of one style mask; name, size and colour are copied as
// they are.
TRTFProperty PropertyOf(const TFont& font) {
    TRTFProperty p;
    p.Name = font.Name;
    p.Size = font.Size();
    p.Color = font.Color;
    p.Style = (font.Bold ? TRTFProperty::Bold : 0) | (font.Italic ? TRTFProperty::Italic : 0) |
              (font.Underline ? TRTFProperty::Underline : 0);
    return p;
}

// Box, design and content of the successor; the caller adds what its class has besides.
void TakeOver(const TText& text, TRTFText& rich) {
    rich.SetDesign(text.Design());
    rich.SetCenterX(text.CenterX());
    rich.SetCenterY(text.CenterY());
    rich.SetWidth(text.Width());
    rich.SetHeight(text.Height());
    rich.SetAngle(text.Angle());
    rich.SetTextAlign(text.HAlign(), text.VAlign());
    rich.SetCharProperty(PropertyOf(text.Font()));
    rich.SetPlainText(text.Text());
}

} // namespace

std::unique_ptr<TFigure> UpgradePlainText(std::unique_ptr<TFigure> legacy) {
    const auto* text = dynamic_cast<const TText*>(legacy.get());
    // The exact class byte is required, so figures derived from TText that carry another byte
    // (such as the circle text handed to TakeOver below) are left for their own upgrade.
    if (!text || legacy->ClassByte() != TText::kClassByte) return legacy;
    auto rich = std::make_unique<TRTFText>(legacy->Owner());
    TakeOver(*text, *rich);
    // The successor's margins are all set to zero.
    rich->SetRandLinks(0);
    rich->SetRandOben(0);
    rich->SetRandRechts(0);
    rich->SetRandUnten(0);
    return rich;
}

std::unique_ptr<TFigure> UpgradeCircleText(std::unique_ptr<TFigure> legacy) {
    const auto* text = dynamic_cast<const TRotateText*>(legacy.get());
    if (!text) return legacy;
    auto rich = std::make_unique<TRotateRTFText>(legacy->Owner());
    TakeOver(*text, *rich);
    // The plain circle text used the circle inscribed in its box; the rich one is always square.
    const double side = std::min(text->Width(), text->Height());
    rich->SetWidth(side);
    rich->SetHeight(side);
    rich->SetCircleStyle(text->CircleStyle());
    // The spacing factor drops by 0.2, so the default 1.2 becomes 1.0.
    rich->SetLetterSpacing(text->LetterSpacing() - 0.2);
    return rich;
}
