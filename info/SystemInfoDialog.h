#pragma once
// The window of information about the computer, shown from the tool-bar: the
// system's name and version, the user, the free disk space, the folders, the
// screen resolution, and a live gauge of the free memory. Its controls are
// private and named as designed; tests find them by name.

#include "platform/components/Buttons.h"
#include "platform/components/ExtCtrls.h"
#include "platform/components/Forms.h"
#include "platform/components/Gauges.h"
#include "platform/components/StdCtrls.h"
#include "platform/system/System.h"

class TForme : public TForm {
    Q_OBJECT
  public:
    explicit TForme(TComponent* AOwner);
    ~TForme() override;

  private:
    TGroupBox* GroupBox1 = nullptr;
    TImage* Image1 = nullptr;
    TPanel* Panel3 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label9 = nullptr;
    TGauge* Gauge1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TTimer* Timer1 = nullptr;
    // Since the last tick, or start-up before the first.
    TStopwatch FSinceTick;

    void FormActivate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
};

extern TForme* Forme;

// The temporary folder, or the empty string.
QString GetTempDir();
// The system's name, or "<Aucune>".
QString GetWindowsVersion();
// The system's version number, or "<Aucune>".
QString GetVersionNumber();
// The user the system is registered to, or "<Aucun>".
QString GetRegisteredOwner();
