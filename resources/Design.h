#pragma once
// The design's colours and fonts, named once for every window of the game.
#include <QString>

#include "platform/drawing/Graphics.h"

// The colours beyond the platform's named ones, as the platform takes them
// (0x00BBGGRR): the palette, named by hue. The windows use the roles below.
constexpr TColor clLightYellow = 8454143;      // 0x0080FFFF
constexpr TColor clLightCyan = 16777088;       // 0x00FFFF80
constexpr TColor clLightGreen = 8454016;       // 0x0080FF80
constexpr TColor clLightRed = 8421631;         // 0x008080FF
constexpr TColor clPaleCream = 13236980;       // 0x00C9FAF4
constexpr TColor clPaleCreamYellow = 13827580; // 0x00D2FDFC
constexpr TColor clVeryPaleYellow = 14680063;  // 0x00DFFFFF
constexpr TColor clPaleLilac = 15718638;       // 0x00EFD8EE
constexpr TColor clLightWarmGrey = 12304326;   // 0x00BBBFC6
constexpr TColor clPinkRed = 8388863;          // 0x008000FF
constexpr TColor clBrightYellowGreen = 65408;  // 0x0000FF80

// What each colour is for, window by window.
// The main window.
constexpr TColor clLetterBand = clLightGreen;       // the top band that holds the tiles
constexpr TColor clTile = clLightCyan;              // a letter tile (Pl1 to Pl8)
constexpr TColor clRoundButtonFace = clLightYellow; // VOYELLE, CONSONNE, the result's buttons
constexpr TColor clNamePanel = clPaleCreamYellow;   // the panel that asks for the name
constexpr TColor clEditGround = clLightYellow;      // the name and word boxes
constexpr TColor clClaimGround = clPaleCream;       // the claim group and the word group
constexpr TColor clHintGround = clLightYellow;      // the balloon hints
constexpr TColor clGradientTop = clLightRed;        // the background's gradient, top
constexpr TColor clGradientBottom = clLightYellow;  // the background's gradient, bottom
// The result and scores dialogs.
constexpr TColor clResultGround = clVeryPaleYellow;
constexpr TColor clResultTitle = clLightCyan; // the tiles of "RESULTAT"
constexpr TColor clScoresGround = clPaleCream;
// The system information dialog.
constexpr TColor clInfoGround = clLightWarmGrey;
constexpr TColor clInfoPanel = clLightYellow;      // the panel of the system's facts
constexpr TColor clGaugeBar = clBrightYellowGreen; // the free-memory gauge
// The About dialog.
constexpr TColor clAboutGround = clPaleCreamYellow;
constexpr TColor clAboutPanel = clPaleLilac;
constexpr TColor clBanner = clLightCyan;   // the scrolling banner
constexpr TColor clLinkActive = clPinkRed; // the link under the mouse

// The design's faces, each a font of the given height (negative: the
// character height in pixels), style and colour.
inline TFont SansFont(int height, TFontStyles style, TColor color) {
    return MakeFont({.Name = QStringLiteral("MS Sans Serif"),
                     .Height = height,
                     .Style = style,
                     .Color = color});
}
inline TFont SerifFont(int height, TFontStyles style, TColor color) {
    return MakeFont({.Name = QStringLiteral("Times New Roman"),
                     .Height = height,
                     .Style = style,
                     .Color = color});
}
inline TFont ArialFont(int height, TFontStyles style, TColor color) {
    return MakeFont(
        {.Name = QStringLiteral("Arial"), .Height = height, .Style = style, .Color = color});
}
inline TFont HandwritingFont(int height, TFontStyles style, TColor color) {
    return MakeFont({.Name = QStringLiteral("Lucida Handwriting"),
                     .Height = height,
                     .Style = style,
                     .Color = color});
}
inline TFont PosterFont(int height, TFontStyles style, TColor color) {
    return MakeFont({.Name = QStringLiteral("PosterBodoni BT"),
                     .Height = height,
                     .Style = style,
                     .Color = color});
}
// Every window's own font, which its controls take unless given another.
inline TFont WindowFont() {
    return SansFont(-11, 0, clWindowText);
}
