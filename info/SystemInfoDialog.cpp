#include "info/SystemInfoDialog.h"

#include <QImage>

#include "platform/components/Accessible.h"
#include "platform/system/SystemFacts.h"
#include "resources/Design.h"
#include "resources/Pictures.h"

TForme* Forme = nullptr;

namespace {

// Folder names are shown to this many characters at most.
constexpr int kFolderShown = 129;

QString ValueOr(const QString& name, const QString& fallback) {
    return SystemFacts().SystemValue(name).value_or(fallback);
}

// Byte counts are 64-bit so that disks and memories of 2 GB or more read right;
// the divisions and units stay those of the window's texts.
QString Quotient(int64_t bytes, int64_t unit) {
    return QString::number(bytes / unit);
}

} // namespace

QString GetTempDir() {
    return SystemFacts().TempPath();
}

QString GetWindowsVersion() {
    return ValueOr(QStringLiteral("Version"), QStringLiteral("<Aucune>"));
}

QString GetVersionNumber() {
    return ValueOr(QStringLiteral("VersionNumber"), QStringLiteral("<Aucune>"));
}

QString GetRegisteredOwner() {
    return ValueOr(QStringLiteral("RegisteredOwner"), QStringLiteral("<Aucun>"));
}

TForme::TForme(TComponent* AOwner) : TForm(AOwner) {
    SetGlobalReference(Forme);
    DesignDialog({.Name = "Forme",
                  .Caption = "Infos sur votre système",
                  .Color = clInfoGround,
                  .ClientSize = {408, 328}});
    Accessible::SetRole(this, QAccessible::Dialog);
    Font().Assign(WindowFont());

    GroupBox1 = Place<TGroupBox>(this, "GroupBox1", 7, 4, 394, 317);

    Image1 = Place<TImage>(GroupBox1, "Image1", 16, 16, 33, 33);
    Image1->SetPicture(Picture("info.xpm"));

    Panel3 = Place<TPanel>(GroupBox1, "Panel3", 92, 16, 210, 33);
    Panel3->SetBorderStyle(bsSingle);
    Panel3->SetColor(clInfoPanel);
    Panel3->Font().Assign(SansFont(-13, fsBold, clRed));
    Panel3->SetCaption("INFOS sur votre système");

    // Labels size themselves to their text from a fixed left edge.
    auto label = [&](const char* name, int l, int t, const TFont& f, const QString& text) {
        auto* lb = Place<TLabel>(GroupBox1, name, l, t, 0, 0);
        lb->Font().Assign(f);
        lb->SetCaption(text);
        return lb;
    };
    const TFont line = SansFont(-13, 0, clBlack);
    Label6 = label("Label6", 135, 57, SerifFont(-19, fsBold | fsUnderline, clBlue), "Windows");
    Label8 = label("Label8", 120, 80, SerifFont(-16, fsBold, clBlue), "Version :");
    Label7 = label("Label7", 15, 104, line, "Utilisateur :");
    Label5 = label("Label5", 15, 128, line, "Espace libre sur votre lecteur C :");
    Label2 = label("Label2", 15, 152, line, "Dossier temporaire :");
    Label1 = label("Label1", 15, 174, line, "Répertoire de Windows : ");
    Label3 = label("Label3", 15, 196, line, "Répertoire System de Windows : ");
    Label4 = label("Label4", 15, 216, line, "Résolution :");
    Label9 = label("Label9", 129, 240, SansFont(-13, 0, clBlue), "Mémoire physique libre");

    Gauge1 = Place<TGauge>(GroupBox1, "Gauge1", 112, 264, 169, 17);
    Gauge1->SetForeColor(clGaugeBar);
    Gauge1->SetBackColor(clBlack);
    Gauge1->Font().Assign(SansFont(-13, 0, clWhite));

    BitBtn1 = Place<TBitBtn>(GroupBox1, "BitBtn1", 328, 264, 59, 25);
    BitBtn1->SetKind(bkOK);
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };

    auto memoryPanel = [&](const char* name, int l) {
        auto* p = Place<TPanel>(GroupBox1, name, l, 288, 89, 17);
        p->SetColor(clBtnFace);
        p->Font().Assign(SansFont(-11, 0, clBlue));
        return p;
    };
    Panel1 = memoryPanel("Panel1", 104);
    Panel2 = memoryPanel("Panel2", 200);
    // The memory figures are text to a screen reader, read with the window.
    Accessible::SetRole(Panel1, QAccessible::StaticText);
    Accessible::SetRole(Panel2, QAccessible::StaticText);

    // Ticks from start-up; it sleeps while nobody can see the window (hidden
    // most of the run), and the gauge and panels are brought up to date as
    // soon as it can be seen again, as though it had ticked all along.
    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetOnTimer([this](TObject* s) { Timer1Timer(s); });
    FSinceTick.Start();
    Timer1->SleepWhileUnseen(this, [this](qint64) {
        if (FSinceTick.Elapsed() >= Timer1->Interval()) Timer1Timer(Timer1);
    });

    OnActivate = [this](TObject* s) { FormActivate(s); };
    DoCreate();
}

TForme::~TForme() {
    DoDestroy();
}

void TForme::FormActivate(TObject*) {
    const TSystemFacts& facts = SystemFacts();
    Label5->SetCaption(
        "Espace libre sur votre lecteur C : " + Quotient(facts.DiskFreeBytes(), 1000000) + " Mo");
    Label6->SetCaption(GetWindowsVersion());
    Label8->SetCaption("Version : " + GetVersionNumber());
    Label7->SetCaption("Utilisateur : " + GetRegisteredOwner());
    Label2->SetCaption("Dossier temporaire : " + GetTempDir());
    const QSize screen = facts.ScreenSize();
    Label4->SetCaption("Résolution : " + QString::number(screen.width()) + " X " +
                       QString::number(screen.height()));
    Label1->SetCaption("Répertoire de Windows : " + facts.WindowsDirectory().left(kFolderShown));
    Label3->SetCaption("Répertoire System de Windows : " +
                       facts.SystemDirectory().left(kFolderShown));
}

void TForme::Timer1Timer(TObject*) {
    FSinceTick.Start();
    const TMemoryStatus memory = SystemFacts().MemoryStatus();
    Gauge1->SetMaxValue(memory.TotalPhys);
    Gauge1->SetProgress(memory.AvailPhys);
    Panel1->SetCaption("Total : " + Quotient(memory.TotalPhys, 1000000) + " Mo");
    Panel2->SetCaption("Libre : " + Quotient(memory.AvailPhys, 1000) + " Ko");
}

void TForme::BitBtn1Click(TObject*) {
    Close();
}
