// The information window fed with exact facts: the eight lines and their
// fallbacks, the memory gauge and panels, the refill on each activation from
// another window of the program (not from another application), and the
// timer that sleeps while nobody can see the window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "game/Game.h"
#include "game/MainWindow.h"
#include "info/SystemInfoDialog.h"
#include "platform/components/Dialogs.h"
#include "platform/system/SystemFacts.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// True when the component is one of that kind.
template <typename T> bool Is(TComponent* c) {
    return dynamic_cast<T*>(c) != nullptr;
}

struct FakeFacts : TSystemFacts {
    int64_t disk = 12345678901;
    std::optional<QString> version = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    std::optional<QString> versionNumber = QStringLiteral("6.1.0-18-amd64");
    std::optional<QString> owner = QStringLiteral("Jean Dupont");
    QString temp = QStringLiteral("/tmp/");
    QSize screen{1280, 1024};
    QString windows = QStringLiteral("/usr");
    QString system = QStringLiteral("/lib/x86_64-linux-gnu");
    TMemoryStatus memory{8000000000, 2000000000};
    mutable int diskQueries = 0, memoryQueries = 0;

    int64_t DiskFreeBytes() const override {
        ++diskQueries;
        return disk;
    }
    std::optional<QString> SystemValue(const QString& name) const override {
        if (name == "Version") return version;
        if (name == "VersionNumber") return versionNumber;
        if (name == "RegisteredOwner") return owner;
        return std::nullopt;
    }
    QString TempPath() const override { return temp; }
    QSize ScreenSize() const override { return screen; }
    QString WindowsDirectory() const override { return windows; }
    QString SystemDirectory() const override { return system; }
    TMemoryStatus MemoryStatus() const override {
        ++memoryQueries;
        return memory;
    }
};

// The program's windows, the information window fed by the fake.
class InfoWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        SetSystemFactsForTesting(&facts);
        CreateGameForms();
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override {
        DestroyGameForms();
        SetSystemFactsForTesting(nullptr);
        SetMonotonicClockForTesting({});
    }
    void ClickInformations() {
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                          testsupport::Designed<TOfficeButton>(Form1, "OfficeButton3")
                              ->mapTo(Form1, QPoint(10, 10)));
        ASSERT_TRUE(WaitFor([] { return Forme->isVisible() && Forme->isActiveWindow(); }));
    }
    static void Activate(QWidget* w) {
        // Asked of the window itself, and waited for until it has the keyboard:
        // Qt counts a window as active already while a dialog of its own has it.
        w->windowHandle()->requestActivate();
        ASSERT_TRUE(
            QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); }));
    }
    FakeFacts facts;
    qint64 FNow = 0;
};

} // namespace

TEST_F(InfoWindow, EveryControlIsFoundByItsDesignNameAndKind) {
    const struct {
        const char* name;
        bool (*is)(TComponent*);
    } controls[] = {
        {"GroupBox1", Is<TGroupBox>}, {"Image1", Is<TImage>}, {"Panel3", Is<TPanel>},
        {"Label9", Is<TLabel>},       {"Gauge1", Is<TGauge>}, {"BitBtn1", Is<TBitBtn>},
        {"Panel1", Is<TPanel>},       {"Panel2", Is<TPanel>}, {"Timer1", Is<TTimer>},
    };
    for (const auto& c : controls)
        EXPECT_TRUE(c.is(Forme->FindComponent(c.name))) << c.name;
    for (int n = 1; n <= 8; ++n)
        EXPECT_NE(dynamic_cast<TLabel*>(Forme->FindComponent(QStringLiteral("Label%1").arg(n))),
                  nullptr)
            << n;
}

TEST_F(InfoWindow, LinesShowTheFactsWithTheirPrefixesUnitsAndFallbacks) {
    const QString longFolder = "/" + QString(199, 'd');
    struct Case {
        const char* what;
        std::function<void(FakeFacts&)> set;
        const char* label;
        QString text;
    } cases[] = {
        {"999 999 bytes free", [](FakeFacts& f) { f.disk = 999999; }, "Label5",
         "Espace libre sur votre lecteur C : 0 Mo"},
        {"1 000 000 bytes free", [](FakeFacts& f) { f.disk = 1000000; }, "Label5",
         "Espace libre sur votre lecteur C : 1 Mo"},
        {"1 999 999 bytes free", [](FakeFacts& f) { f.disk = 1999999; }, "Label5",
         "Espace libre sur votre lecteur C : 1 Mo"},
        {"disk not known", [](FakeFacts& f) { f.disk = -1; }, "Label5",
         "Espace libre sur votre lecteur C : 0 Mo"},
        {"3 TB free", [](FakeFacts& f) { f.disk = 3000000000000; }, "Label5",
         "Espace libre sur votre lecteur C : 3000000 Mo"},
        {"system name", [](FakeFacts&) {}, "Label6", "Debian GNU/Linux 12 (bookworm)"},
        {"no system name", [](FakeFacts& f) { f.version.reset(); }, "Label6", "<Aucune>"},
        {"version", [](FakeFacts&) {}, "Label8", "Version : 6.1.0-18-amd64"},
        {"no version", [](FakeFacts& f) { f.versionNumber.reset(); }, "Label8",
         "Version : <Aucune>"},
        {"owner", [](FakeFacts&) {}, "Label7", "Utilisateur : Jean Dupont"},
        {"no owner", [](FakeFacts& f) { f.owner.reset(); }, "Label7", "Utilisateur : <Aucun>"},
        {"empty owner", [](FakeFacts& f) { f.owner = QString(); }, "Label7", "Utilisateur : "},
        {"temporary folder", [](FakeFacts&) {}, "Label2", "Dossier temporaire : /tmp/"},
        {"no temporary folder", [](FakeFacts& f) { f.temp.clear(); }, "Label2",
         "Dossier temporaire : "},
        {"width before height", [](FakeFacts& f) { f.screen = QSize(1920, 1080); }, "Label4",
         "Résolution : 1920 X 1080"},
        {"system folder", [](FakeFacts&) {}, "Label1", "Répertoire de Windows : /usr"},
        {"long system folder", [&](FakeFacts& f) { f.windows = longFolder; }, "Label1",
         "Répertoire de Windows : " + longFolder.left(129)},
        {"library folder", [](FakeFacts&) {}, "Label3",
         "Répertoire System de Windows : /lib/x86_64-linux-gnu"},
        {"long library folder", [&](FakeFacts& f) { f.system = longFolder; }, "Label3",
         "Répertoire System de Windows : " + longFolder.left(129)},
        {"no library folder", [](FakeFacts& f) { f.system.clear(); }, "Label3",
         "Répertoire System de Windows : "},
    };
    for (const Case& c : cases) {
        facts = FakeFacts();
        c.set(facts);
        Forme->OnActivate(Forme);
        const TLabel* label = Designed<TLabel>(Forme, c.label);
        EXPECT_EQ(label->Caption(), c.text) << c.what;
        EXPECT_EQ(label->accessibleName(), c.text) << c.what;
    }
}

TEST_F(InfoWindow, TickShowsTheMemoryInDecimalUnitsAndItsFreeShare) {
    struct Case {
        TMemoryStatus memory;
        const char* total;
        const char* free;
        int percent;
    } cases[] = {
        {{67108864, 123456789}, "Total : 67 Mo", "Libre : 123456 Ko", 100},
        {{1000000, 999}, "Total : 1 Mo", "Libre : 0 Ko", 0},
        {{10000, 4999}, "Total : 0 Mo", "Libre : 4 Ko", 49},
        {{8589934592, 8589934592}, "Total : 8589 Mo", "Libre : 8589934 Ko", 100},
        {{34359738368, 17179869183}, "Total : 34359 Mo", "Libre : 17179869 Ko", 49},
        {{0, 0}, "Total : 0 Mo", "Libre : 0 Ko", 0},
    };
    TTimer* timer = Designed<TTimer>(Forme, "Timer1");
    const TGauge* gauge = Designed<TGauge>(Forme, "Gauge1");
    for (const Case& c : cases) {
        facts.memory = c.memory;
        timer->OnTimer()(timer);
        EXPECT_EQ(Designed<TPanel>(Forme, "Panel1")->Caption(), c.total);
        EXPECT_EQ(Designed<TPanel>(Forme, "Panel2")->Caption(), c.free);
        EXPECT_EQ(gauge->MaxValue(), c.memory.TotalPhys);
        EXPECT_EQ(gauge->PercentDone(), c.percent) << c.total << " " << c.free;
    }
}

TEST_F(InfoWindow, RefilledOnEachActivationFromAnotherWindowOfTheProgramOnly) {
    const TLabel* disk = Designed<TLabel>(Forme, "Label5");
    EXPECT_EQ(disk->Caption(), "Espace libre sur votre lecteur C :");
    ClickInformations();
    EXPECT_EQ(facts.diskQueries, 1);
    EXPECT_EQ(disk->Caption(), "Espace libre sur votre lecteur C : 12345 Mo");
    const int memoryQueries = facts.memoryQueries;

    facts.disk = 2000000;
    // Back and forth with the main window: refilled, the memory left to the timer.
    Activate(Form1);
    EXPECT_EQ(facts.diskQueries, 1);
    Activate(Forme);
    EXPECT_EQ(facts.diskQueries, 2);
    EXPECT_EQ(disk->Caption(), "Espace libre sur votre lecteur C : 2 Mo");
    EXPECT_LE(facts.memoryQueries, memoryQueries + 1) << "only the timer asks for the memory";

    // Another application (a window the program's widgets don't own) and back:
    // not refilled.
    QWindow other;
    other.resize(50, 50);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    facts.disk = 5000000;
    Activate(Forme);
    EXPECT_EQ(facts.diskQueries, 2);
    EXPECT_EQ(disk->Caption(), "Espace libre sur votre lecteur C : 2 Mo");

    // A message box of the program is another window of the program.
    QTimer::singleShot(100, [] { AnswerNextBox("OK"); });
    MessageDlg("Bonjour", mtInformation, mbOK, 0);
    EXPECT_EQ(facts.diskQueries, 2);
    Activate(Forme);
    EXPECT_EQ(facts.diskQueries, 3);
    EXPECT_EQ(disk->Caption(), "Espace libre sur votre lecteur C : 5 Mo");

    // A second press brings the open window to the front without a new window.
    Activate(Form1);
    ClickInformations();
    EXPECT_EQ(facts.diskQueries, 4);

    // OK hides it; shown again from the main window it is refilled.
    QTest::mouseClick(Designed<TBitBtn>(Forme, "BitBtn1")->Button(), Qt::LeftButton);
    EXPECT_FALSE(Forme->isVisible());
    Activate(Form1);
    ClickInformations();
    EXPECT_EQ(facts.diskQueries, 5);
    // The close box hides it too.
    Forme->close();
    EXPECT_FALSE(Forme->isVisible());
    EXPECT_TRUE(Form1->isVisible());
}

// Nobody sees the gauge while the window is hidden, minimised or covered: its
// timer sleeps (Enabled stays as designed), and when the window can be seen
// again the gauge and panels are at once what ticking all along would have
// made them, then tick every second again.
TEST_F(InfoWindow, TimerSleepsUnseenAndIsCurrentOnceSeenAgain) {
    // The time slept is what the test lets pass, from where the clock stands.
    FNow = MonotonicMs();
    SetMonotonicClockForTesting([this] { return FNow; });
    auto pass = [this](qint64 ms) {
        FNow += ms;
        Pump();
    };
    TTimer* timer = Designed<TTimer>(Forme, "Timer1");
    const TPanel* total = Designed<TPanel>(Forme, "Panel1");
    const TGauge* gauge = Designed<TGauge>(Forme, "Gauge1");
    EXPECT_EQ(timer->Interval(), 1000);
    EXPECT_TRUE(timer->Enabled());
    ASSERT_FALSE(Forme->isVisible());
    EXPECT_FALSE(timer->Active()) << "asleep while hidden";
    EXPECT_EQ(total->Caption(), "");
    EXPECT_EQ(gauge->PercentText(), "0%");
    facts.memory = {100000000, 37500000};
    pass(1100);
    EXPECT_EQ(facts.memoryQueries, 0);

    ClickInformations();
    EXPECT_EQ(facts.memoryQueries, 1) << "brought up to date when shown";
    EXPECT_EQ(total->Caption(), "Total : 100 Mo");
    EXPECT_EQ(Designed<TPanel>(Forme, "Panel2")->Caption(), "Libre : 37500 Ko");
    EXPECT_EQ(gauge->PercentText(), "37%");
    EXPECT_TRUE(timer->Active());
    ASSERT_TRUE(WaitFor([&] { return facts.memoryQueries >= 3; }, 3500)) << "ticks while seen";
    EXPECT_EQ(facts.diskQueries, 1) << "the lines wait for an activation";

    // Minimised (a covered window: see WindowSight_x11_test).
    Forme->showMinimized();
    ASSERT_TRUE(WaitFor([&] { return !timer->Active(); }, 3000));
    const int asleep = facts.memoryQueries;
    facts.memory = {200000000, 50000000};
    pass(1100);
    EXPECT_EQ(facts.memoryQueries, asleep);
    Forme->showNormal();
    ASSERT_TRUE(WaitFor([&] { return timer->Active(); }, 3000));
    EXPECT_EQ(facts.memoryQueries, asleep + 1);
    EXPECT_EQ(total->Caption(), "Total : 200 Mo");
    EXPECT_EQ(gauge->PercentText(), "25%");
}
