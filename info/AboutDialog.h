#pragma once
// The About dialog, shown modally from the tool-bar: the product name, two
// faces, the scrolling banner, the link to a web page and OK. Its controls
// are private and named as designed; tests find them by name.
#include "controls/ScrollingLabel.h"
#include "info/LinkLabel.h"
#include "platform/components/Buttons.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/StdCtrls.h"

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
