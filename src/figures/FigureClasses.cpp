/*
 * Lists every figure kind the program reads in one constant table, one row per kind, built from
 * the constants each class declares. FindFigureClass looks rows up by the byte stored in label
 * files. The table ties each full figure class to its light thumbnail class. Its abilities tell
 * the selection commands what the kind offers. For TText, TRotateText and TBild, a row also names
 * the function that turns a figure read from an older file into its successor.
 */
#include "figures/FigureClasses.h"

#include "figures/LegacyTextUpgrade.h"

#include "figures/TBarcode.h"
#include "figures/TBild.h"
#include "figures/TBild32.h"
#include "figures/TCharSymbol.h"
#include "figures/TEllipse.h"
#include "figures/TFieldText.h"
#include "figures/TFigure.h"
#include "figures/TFigureGroup.h"
#include "figures/TLinie.h"
#include "figures/TRTFText.h"
#include "figures/TRechteck.h"
#include "figures/TRotateRTFText.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"
#include "figures/TZaehlerfeld.h"
#include "figures/TpvBarcode.h"
#include "figures/TpvBild32.h"
#include "figures/TpvCharSymbol.h"
#include "figures/TpvEllipse.h"
#include "figures/TpvFieldText.h"
#include "figures/TpvFigure.h"
#include "figures/TpvFigureGroup.h"
#include "figures/TpvLinie.h"
#include "figures/TpvRTFText.h"
#include "figures/TpvRechteck.h"
#include "figures/TpvRotateRTFText.h"
#include "figures/TpvRotateText.h"
#include "figures/TpvText.h"
#include "figures/TpvZaehlerfeld.h"

namespace {

// The empty record (class byte 2) is read like a figure and then dropped.
const FigureClassInfo kFigureClasses[] = {
    FigureClassRow<TFigure, TpvFigure>(0),
    FigureClassRow<TLinie, TpvLinie>(AbilityPen),
    FigureClassRow<TRechteck, TpvRechteck>(AbilityPen | AbilityFill),
    FigureClassRow<TEllipse, TpvEllipse>(AbilityPen | AbilityFill),
    FigureClassRow<TText, TpvText>(AbilityFont | AbilityEditText | AbilityAlignText, &UpgradePlainText),
    FigureClassRow<TFigureGroup, TpvFigureGroup>(0),
    FigureClassRow<TRotateText, TpvRotateText>(AbilityFont | AbilityEditText, &UpgradeCircleText),
    FigureClassRow<TFieldText, TpvFieldText>(AbilityFont | AbilityAlignText),
    FigureClassRow<TCharSymbol, TpvCharSymbol>(AbilityPen | AbilityFill),
    FigureClassRow<TRTFText, TpvRTFText>(AbilityPen | AbilityFill | AbilityFont | AbilityEditText | AbilityAlignText),
    FigureClassRow<TRotateRTFText, TpvRotateRTFText>(AbilityFont | AbilityEditText | AbilityAlignText),
    FigureClassRow<TZaehlerfeld, TpvZaehlerfeld>(AbilityPen | AbilityFill | AbilityFont | AbilityEditText |
                                                 AbilityAlignText),
    FigureClassRow<TBarcode, TpvBarcode>(AbilityProperties),
    FigureClassRow<TBild, TpvBild>(0, &UpgradeOldPicture),
    FigureClassRow<TBild32, TpvBild32>(AbilityEditBitmap),
};

} // namespace

// The span views static storage and stays valid for the whole run.
std::span<const FigureClassInfo> FigureClassTable() {
    return kFigureClasses;
}

// Linear search in table order: if two rows had the same class byte the first would win; an
// unknown byte, or an empty table, gives nullptr.
const FigureClassInfo* FindFigureClass(std::span<const FigureClassInfo> table, uint8_t classByte) {
    for (const FigureClassInfo& info : table)
        if (info.classByte == classByte) return &info;
    return nullptr;
}
