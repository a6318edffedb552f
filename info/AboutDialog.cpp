/*
 * Builds the About dialog entirely in its constructor and closes it from the OK button. Panels are
 * placed before the controls they hold, since each Place call takes its parent as first argument.
 * The captions and the link's hint are set before the accessible description is put together from
 * them, so a later change to those texts would not reach it.
 */
#include "info/AboutDialog.h"

#include "platform/components/Accessible.h"

#include "resources/Design.h"
#include "resources/Pictures.h"

TAboutBox* AboutBox = nullptr;

// The text shown, which is also what the link's "Copier" menu item puts on the clipboard; a click
// opens kAboutLinkURL instead.
const char* const kAboutLinkCaption = "https://fr.wiktionary.org";
const char* const kAboutLinkURL = "https://fr.wiktionary.org/";

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
    SetGlobalReference(AboutBox);
    DesignDialog({.Name = "AboutBox",
                  .Caption = "A propos",
                  .Color = clAboutGround,
                  .ClientSize = {305, 230}});
    Accessible::SetRole(this, QAccessible::Dialog);
    Font().Assign(WindowFont());
    const TPicture face = Picture("about_face.xpm");

    Panel1 = Place<TPanel>(this, "Panel1", 12, 8, 281, 185);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetParentColor(true);

    ProgramIcon = Place<TImage>(Panel1, "ProgramIcon", 8, 8, 33, 33);
    ProgramIcon->SetPicture(face);
    ProgramIcon->SetStretch(true);
    ProductName = Place<TLabel>(Panel1, "ProductName", 80, 8, 121, 27);
    ProductName->Font().Assign(HandwritingFont(-21, fsBold | fsItalic, clRed));
    ProductName->SetCaption("LEXIDOR");
    Image1 = Place<TImage>(Panel1, "Image1", 240, 8, 33, 33);
    Image1->SetPicture(face);

    Panel2 = Place<TPanel>(Panel1, "Panel2", 48, 32, 185, 33);
    Panel2->SetBevelInner(bvLowered);
    Panel2->SetBevelWidth(2);
    Panel2->SetColor(clAboutPanel);
    DefileLabel1 = Place<TDefileLabel>(Panel2, "DefileLabel1", 8, 7, 169, 18);
    DefileLabel1->SetVitesse(5);
    DefileLabel1->SetTransparent(true);
    DefileLabel1->SetColor(clBanner);
    DefileLabel1->Font().Assign(HandwritingFont(-19, fsBold | fsItalic, clFuchsia));
    DefileLabel1->SetCaption("LEXIDOR 2.5");

    UrlLabel1 = Place<TUrlLabel>(Panel1, "UrlLabel1", 33, 132, 215, 13);
    UrlLabel1->SetCaption(kAboutLinkCaption);
    UrlLabel1->SetURL(kAboutLinkURL);
    UrlLabel1->SetCursor(crHand);
    // The doubled space stays in the hint; simplified() reduces it to one in the accessible
    // description.
    UrlLabel1->SetHint("Visitez mon site  web");
    UrlLabel1->SetShowHint(true);
    // Replaces the blue set by the link's constructor. MouseDown saves the colour in force at the
    // press, so releasing the button brings back this green.
    UrlLabel1->Font().Assign(SansFont(-11, fsBold | fsUnderline, clGreen));
    UrlLabel1->SetActiveColor(clLinkActive);

    // Centred under Panel1: 115 + 75 / 2 is 152.5, half the client width of 305.
    BitBtn1 = PlaceOkButton(115, 200, 75, 25);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    // The keyboard starts on OK each time, Tab leads to the link.
    OnShow = [this](TObject*) { BitBtn1->SetFocus(); };
    // Read with the title as the dialog opens: what it shows besides OK.
    Accessible::SetDescription(this, DefileLabel1->Caption() + ". " +
                                         UrlLabel1->Hint().simplified() + " : " +
                                         UrlLabel1->Caption());
    DoCreate();
}

// DoDestroy is called here, while the object is still a complete TAboutBox.
TAboutBox::~TAboutBox() {
    DoDestroy();
}

void TAboutBox::BitBtn1Click(TObject*) {
    Close();
}
