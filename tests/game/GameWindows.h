/*
 * Gathers pointers to the named controls of the main window, the result dialog and the scores
 * dialog, one struct for each window. A struct is built from a form that already exists: its
 * constructor looks up each control once through Designed, and tests then click and read through
 * the stored pointers. The structs own nothing and keep no form pointer, so they must not be used
 * after their form is destroyed. A control renamed in the design needs its string changed here
 * too.
 */
#pragma once
// The controls of the game's windows, found by their design names, for the
// tests that click and read them as a player would.
#include "controls/RoundButton.h"
#include "countdown/AlarmPlayer.h"
#include "countdown/CountdownLabel.h"
#include "game/MainWindow.h"
#include "game/ResultDialog.h"
#include "game/ScoresDialog.h"
#include "tests/support/TestSupport.h"

using testsupport::Designed;

// Initialisers stand in the order of the fields below, which is the order C++ runs them in.
struct MainWindowControls {
    explicit MainWindowControls(const TForm1* f)
        : Voy(Designed<TRoundButton>(f, "Voy")), Con(Designed<TRoundButton>(f, "Con")),
          Bt2(Designed<TRoundButton>(f, "Bt2")), Label3(Designed<TLabel>(f, "Label3")),
          Panel2(Designed<TPanel>(f, "Panel2")), Edit2(Designed<TEdit>(f, "Edit2")),
          BitBtn1(Designed<TBitBtn>(f, "BitBtn1")), gb1(Designed<TGroupBox>(f, "gb1")),
          Edit1(Designed<TEdit>(f, "Edit1")), BitBtn2(Designed<TBitBtn>(f, "BitBtn2")),
          rg1(Designed<TRadioGroup>(f, "rg1")),
          OfficeButton1(Designed<TOfficeButton>(f, "OfficeButton1")),
          OfficeButton6(Designed<TOfficeButton>(f, "OfficeButton6")),
          OfficeButton4(Designed<TOfficeButton>(f, "OfficeButton4")),
          Rebours1(Designed<TRebours>(f, "Rebours1")),
          WAVPlayer1(Designed<TWAVPlayer>(f, "WAVPlayer1")) {
        // Tile names count from 1 and the array from 0: Pl1 lands in tiles_[0], Pl8 in tiles_[7].
        for (int n = 1; n <= 8; ++n)
            tiles_[n - 1] = Designed<TPanel>(f, QStringLiteral("Pl%1").arg(n));
    }
    TRoundButton *Voy, *Con, *Bt2;
    TLabel* Label3;
    TPanel* Panel2;
    TEdit* Edit2;
    TBitBtn* BitBtn1;
    TGroupBox* gb1;
    TEdit* Edit1;
    TBitBtn* BitBtn2;
    TRadioGroup* rg1;
    TOfficeButton *OfficeButton1, *OfficeButton6, *OfficeButton4;
    TRebours* Rebours1;
    TWAVPlayer* WAVPlayer1;
    // The tile of the given number, 1 to 8.
    TPanel* Tile(int n) const { return tiles_[n - 1]; }

  private:
    // Reached through Tile(), which does not check its argument: 0 or 9 would read outside the
    // array.
    TPanel* tiles_[8];
};

// Label1 to Label3 exist under the same names on other forms, so the form passed in decides which
// control is found.
struct ResultDialogControls {
    explicit ResultDialogControls(const TForm3* f)
        : RoundButton2(Designed<TRoundButton>(f, "RoundButton2")),
          RoundButton3(Designed<TRoundButton>(f, "RoundButton3")),
          RoundButton1(Designed<TRoundButton>(f, "RoundButton1")),
          Label5(Designed<TLabel>(f, "Label5")), Label1(Designed<TLabel>(f, "Label1")),
          Label2(Designed<TLabel>(f, "Label2")), Label3(Designed<TLabel>(f, "Label3")),
          Label4(Designed<TLabel>(f, "Label4")), Image1(Designed<TImage>(f, "Image1")),
          Image2(Designed<TImage>(f, "Image2")), Image5(Designed<TImage>(f, "Image5")),
          Image3(Designed<TImage>(f, "Image3")), Image4(Designed<TImage>(f, "Image4")),
          Image6(Designed<TImage>(f, "Image6")) {}
    TRoundButton *RoundButton2, *RoundButton3, *RoundButton1;
    TLabel *Label5, *Label1, *Label2, *Label3, *Label4;
    TImage *Image1, *Image2, *Image5, *Image3, *Image4, *Image6;
};

struct ScoresDialogControls {
    explicit ScoresDialogControls(const TForm2* f)
        : Panel8(Designed<TPanel>(f, "Panel8")), Label1(Designed<TLabel>(f, "Label1")),
          Panel7(Designed<TPanel>(f, "Panel7")), BitBtn1(Designed<TBitBtn>(f, "BitBtn1")) {}
    TPanel* Panel8;
    TLabel* Label1;
    TPanel* Panel7;
    TBitBtn* BitBtn1;
};
