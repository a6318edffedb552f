#pragma once
// The About dialog, shown modally from the tool-bar: the product name, two
// faces, the scrolling banner, the link to a web page and OK. Its controls
// are private and named as designed; tests find them by name.
#include "controls/ScrollingLabel.h"
#include "info/LinkLabel.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TAboutBox : public TForm {
    Q_OBJECT
  public:
    explicit TAboutBox(TComponent* AOwner);
    ~TAboutBox() override;

  private:
    TPanel* Panel1;
    TImage* ProgramIcon;
    TLabel* ProductName;
    TImage* Image1;
    TPanel* Panel2;
    TDefileLabel* DefileLabel1;
    TUrlLabel* UrlLabel1;
    TBitBtn* BitBtn1;
    void BitBtn1Click(TObject* Sender);
};

extern TAboutBox* AboutBox;

// The page the link shows and opens: the French Wiktionary, where a player
// checks a word and its meaning.
extern const char* const kAboutLinkCaption;
extern const char* const kAboutLinkURL;
