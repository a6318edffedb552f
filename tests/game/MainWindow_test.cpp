// A whole game on the real windows: name, draw, search, claim, check, score.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "game/Game.h"
#include "game/RoundRules.h"
#include "platform/system/HelpViewer.h"
#include "platform/system/System.h"
#include "tests/game/GameWindows.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// The clock value whose seed makes the thirtieth frame of a draw keep the
// letter, found with the program's own generator.
int SeedFor(QChar letter, bool vowel) {
    const QByteArray pool(vowel ? kVowelPool : kConsonantPool);
    for (int seed = 0;; ++seed) {
        SetClockForTesting([seed] { return seed; });
        Randomize();
        int r = 0;
        for (int frame = 0; frame < 30; ++frame)
            r = Random(int(pool.size()));
        SetClockForTesting({});
        if (pool.at(r) == letter.toLatin1()) return seed;
    }
}

bool IsVowel(QChar c) {
    return QByteArray(kVowelPool).contains(char(c.toLatin1()));
}

void ClickAt(QWidget* w, QPoint p = QPoint(-1, -1), Qt::MouseButton b = Qt::LeftButton) {
    if (p.x() < 0) p = w->rect().center();
    QTest::mouseClick(w, b, Qt::NoModifier, p);
}

// Types each character as a key press carrying its text (accents included).
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Game : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::unique_ptr<MainWindowControls> M;
    std::unique_ptr<ResultDialogControls> R;
    std::unique_ptr<ScoresDialogControls> S;

    void SetUp() override {
        CreateGameForms();
        M = std::make_unique<MainWindowControls>(Form1);
        R = std::make_unique<ResultDialogControls>(Form3);
        S = std::make_unique<ScoresDialogControls>(Form2);
        // Small dictionaries, beside a program of our own.
        Form1->State.ProgramDir = dir.path() + "/";
        for (int n = 3; n <= 8; ++n)
            WriteDico(n, "");
        Form1->Show();
        Pump();
    }
    void TearDown() override {
        CancelBoxAnswers();
        SetClockForTesting({});
        DestroyGameForms();
        Pump();
    }
    void WriteDico(int n, const QByteArray& lines) {
        WriteFile(dir.filePath(QString::number(n) + "dico.dmp"), lines);
    }
    void EnterName(const QString& name) {
        M->Edit2->SetFocus();
        Type(M->Edit2->LineEdit(), name);
        ClickAt(M->BitBtn1->Button());
        Pump();
    }
    // Draws the letters of word, each by the button of its kind.
    void Draw(const QString& word) {
        for (QChar c : word) {
            const bool vowel = IsVowel(c);
            const int seed = SeedFor(c, vowel);
            SetClockForTesting([seed] { return seed; });
            ClickAt(vowel ? static_cast<QWidget*>(M->Voy) : M->Con);
        }
        SetClockForTesting({});
    }
    // Stops the running countdown with a click: the claim opens.
    void StopCountdown() {
        ASSERT_TRUE(M->Rebours1->Running());
        ClickAt(M->Rebours1);
        ASSERT_TRUE(M->rg1->isVisible());
    }
    void Claim(int length) {
        if (length) {
            QRadioButton* item = M->rg1->Button(length - 3);
            ClickAt(item, QPoint(10, item->height() / 2));
            ASSERT_EQ(M->rg1->ItemIndex(), length - 3);
        }
        Pump();
        ClickAt(M->Bt2);
        ASSERT_TRUE(M->gb1->isVisible());
    }
    // Types the word and validates; answers the message box if one comes.
    QString Validate(const QString& word) {
        Type(M->Edit1->LineEdit(), word);
        EXPECT_EQ(M->Edit1->Text().toStdString(), word.toUpper().toStdString());
        BoxAnswer seen;
        AnswerNextBox("OK", &seen);
        ClickAt(M->BitBtn2->Button());
        CancelBoxAnswers();
        Pump();
        return seen.seen ? seen.text : QString();
    }
    QString Tiles() {
        QString s;
        for (int n = 1; n <= 8; ++n)
            s += M->Tile(n)->Caption();
        return s;
    }
};

} // namespace

TEST_F(Game, NameFieldUpperCasesOnlyATypedFirstLetter) {
    QLineEdit* e = M->Edit2->LineEdit();
    EXPECT_FALSE(M->BitBtn1->Enabled());
    EXPECT_FALSE(M->OfficeButton6->Enabled());
    EXPECT_TRUE(e->hasFocus());
    Type(e, "pierre");
    EXPECT_EQ(M->Edit2->Text(), "Pierre");
    // Back at the start, a lower-case letter is upper-cased too.
    e->setCursorPosition(0);
    Type(e, "j");
    EXPECT_EQ(M->Edit2->Text(), "JPierre");
    // An accented first letter stays as typed.
    e->clear();
    Type(e, "élodie");
    EXPECT_EQ(M->Edit2->Text(), "élodie");
    // Pasted text is not touched.
    e->clear();
    QApplication::clipboard()->setText("marc");
    e->paste();
    EXPECT_EQ(M->Edit2->Text(), "marc");
    // Emptied, the field can still be validated, and quitting stays possible.
    e->clear();
    EXPECT_TRUE(M->BitBtn1->Enabled());
    EXPECT_TRUE(M->OfficeButton6->Enabled());
}

TEST_F(Game, TheNamePanelCoversTheDrawButtonsUntilValidated) {
    QPoint voy = M->Voy->geometry().center();
    EXPECT_NE(Form1->childAt(voy), M->Voy);
    ClickAt(Form1, voy);
    Pump(50);
    EXPECT_EQ(Tiles(), "");
    EXPECT_FALSE(M->Label3->isVisible());

    EnterName("Pierre");
    EXPECT_FALSE(M->Panel2->isVisible());
    EXPECT_TRUE(M->Label3->isVisible());
    EXPECT_EQ(R->Label5->Caption(), "Pierre :");
    EXPECT_EQ(S->Label1->Caption(), "Pierre");
    EXPECT_EQ(Form1->childAt(voy), M->Voy);
}

TEST_F(Game, TwoQuickClicksDrawOneLetter) {
    EnterName("Pierre");
    // The second click arrives during the first draw's frames and is dropped.
    QTimer::singleShot(20, [this] { ClickAt(M->Voy); });
    ClickAt(M->Voy);
    Pump(50);
    EXPECT_EQ(Form1->State.Letters.size(), 1);
    EXPECT_EQ(Form1->State.NextTile, 2);
    EXPECT_NE(M->Tile(1)->Caption(), "");
    EXPECT_EQ(M->Tile(2)->Caption(), "");
}

TEST_F(Game, EightDrawsFillTheTilesStartTheCountdownAndSearch) {
    WriteDico(6, "CORNEE\r\nCHATON\r\nTRACHE\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    EXPECT_EQ(Tiles(), "CHATONER");
    EXPECT_EQ(Form1->State.Letters, "CHATONER");
    EXPECT_EQ(Form1->State.NextTile, 9);
    EXPECT_FALSE(M->Voy->Enabled());
    EXPECT_FALSE(M->Con->Enabled());
    EXPECT_TRUE(Form1->State.DrawReady);
    // The claim waits for the end of the countdown, which runs from thirty seconds.
    EXPECT_FALSE(M->Bt2->isVisible());
    EXPECT_FALSE(M->rg1->isVisible());
    EXPECT_TRUE(M->Rebours1->Enabled());
    EXPECT_TRUE(M->Rebours1->Running());
    EXPECT_EQ(M->Rebours1->Caption(), "00:00:30");
    // CORNEE needs a second E: the computer finds CHATON, the earlier of two words.
    EXPECT_EQ(Form1->State.ComputerWord, "CHATON");
    EXPECT_EQ(Form1->State.ComputerLength, 6);
    // A ninth click is impossible.
    ClickAt(M->Voy);
    EXPECT_EQ(Form1->State.Letters.size(), 8);
}

TEST_F(Game, AMissingDictionaryStopsTheSearchButTheRoundGoesOn) {
    QFile::remove(dir.filePath("8dico.dmp"));
    EnterName("Pierre");
    BoxAnswer seen;
    AnswerNextBox("OK", &seen);
    Draw("CHATONER");
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "Ne peut ouvrir le fichier " + dir.filePath("8dico.dmp"));
    EXPECT_FALSE(Form1->State.DrawReady);
    EXPECT_EQ(Form1->State.ComputerLength, 0);
    EXPECT_TRUE(M->Rebours1->Running());
    StopCountdown();
    Claim(0);
    EXPECT_EQ(Validate(""), "");
    EXPECT_EQ(R->Label4->Caption(), "");
    EXPECT_TRUE(Form3->isVisible());
    // "NOUVEAU MOT" makes the draw possible again.
    ClickAt(R->RoundButton2);
    EXPECT_TRUE(Form1->State.DrawReady);
}

struct RoundCase {
    const char* name;
    int claim;
    const char* word;
    const char* message; // nullptr: none
    const char* playerLength;
    const char* playerWord;
    int playerScore, computerScore;
    const char* playerFace;
    const char* computerFace;
};

class Rounds : public Game, public ::testing::WithParamInterface<RoundCase> {};

// Letters CHATONER; the computer finds CHATON (6 letters). The rules behind
// every other case are in RoundRules_test: these rounds prove the wiring from
// the word box to the result and scores dialogs.
TEST_P(Rounds, CheckCreditAndFaces) {
    const RoundCase& c = GetParam();
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(c.claim);
    const QString shown = Validate(QString::fromLatin1(c.word));
    if (c.message)
        EXPECT_EQ(shown, "Pierre" + QString::fromUtf8(c.message));
    else
        EXPECT_EQ(shown, "");
    EXPECT_EQ(R->Label1->Caption(), QString::fromUtf8(c.playerLength));
    EXPECT_EQ(R->Label2->Caption(), QString::fromLatin1(c.playerWord));
    EXPECT_EQ(R->Label3->Caption(), "6  lettres");
    EXPECT_EQ(R->Label4->Caption(), "CHATON");
    EXPECT_EQ(S->Panel8->Caption(), QString::number(c.playerScore));
    EXPECT_EQ(S->Panel7->Caption(), QString::number(c.computerScore));
    const std::pair<const char*, TImage*> faces[] = {{"Image1", R->Image1}, {"Image2", R->Image2},
                                                     {"Image5", R->Image5}, {"Image3", R->Image3},
                                                     {"Image4", R->Image4}, {"Image6", R->Image6}};
    for (auto& [n, img] : faces)
        EXPECT_EQ(img->Visible(), qstrcmp(n, c.playerFace) == 0 || qstrcmp(n, c.computerFace) == 0)
            << n;
    EXPECT_FALSE(M->gb1->isVisible());
    EXPECT_TRUE(Form3->isVisible());
}

static const char* kTooFew = " vous n avez pas saisi assez de lettres, vous marquez 0 points !";
static const char* kTiles =
    " vous ne devez utiliser que les lettres des cases ci-dessus, vous marquez 0 points !";

INSTANTIATE_TEST_SUITE_P(Game, Rounds,
                         ::testing::Values(RoundCase{"FourOfFive", 5, "CHAT", kTooFew, "0  lettre",
                                                     "", 0, 1, "Image1", "Image3"},
                                           RoundCase{"Tie", 6, "CHATON", nullptr, "6  lettres",
                                                     "CHATON", 1, 1, "Image5", "Image6"},
                                           RoundCase{"Win", 7, "CHARTON", nullptr, "7  lettres",
                                                     "CHARTON", 1, 0, "Image2", "Image4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, NothingAgainstNothingCreditsNobody) {
    EnterName("Pierre");
    Draw("CHATONER");
    EXPECT_EQ(Form1->State.ComputerWord, "RIEN TROUVE !");
    StopCountdown();
    Claim(5);
    EXPECT_EQ(Validate("ZZZZZ"), "Pierre" + QString::fromUtf8(kTiles));
    EXPECT_EQ(R->Label3->Caption(), "0  lettre");
    EXPECT_EQ(R->Label4->Caption(), "RIEN TROUVE !");
    EXPECT_TRUE(R->Image1->Visible());
    EXPECT_TRUE(R->Image4->Visible());
    EXPECT_EQ(S->Panel8->Caption(), "0");
    EXPECT_EQ(S->Panel7->Caption(), "0");
}

TEST_F(Game, NoClaimResetsTheTilesAtOnceAndScoresTheAbandonedRound) {
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(0);
    EXPECT_EQ(Tiles(), "");
    EXPECT_EQ(Form1->State.Letters, "");
    EXPECT_TRUE(M->gb1->isVisible());
    EXPECT_FALSE(M->Rebours1->Enabled());
    EXPECT_EQ(Validate(""), "");
    EXPECT_EQ(S->Panel7->Caption(), "1");
    EXPECT_EQ(R->Label1->Caption(), "0  lettre");
}

TEST_F(Game, TheFirstRefusalShowsOverTheDesignTexts) {
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(5);
    QString labelsDuringBox;
    bool shownDuringBox = false;
    QTimer::singleShot(0, [&] {
        WaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        shownDuringBox = Form3->isVisible();
        labelsDuringBox = R->Label1->Caption() + R->Label2->Caption() + R->Label3->Caption() +
                          R->Label4->Caption();
    });
    Validate("CHA");
    EXPECT_TRUE(shownDuringBox);
    EXPECT_EQ(labelsDuringBox, "Label1Label2Label3Label4");
}

TEST_F(Game, NewWordWhileTheResumedCountdownRunsStopsIt) {
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    // A second click resumes the countdown; the claim stays open.
    ClickAt(M->Rebours1);
    EXPECT_TRUE(M->Rebours1->Running());
    Claim(6);
    EXPECT_TRUE(M->Rebours1->Running()) << "disabling the countdown does not stop it";
    Validate("CHATON");
    const QString shownBefore = M->Rebours1->Caption();
    ClickAt(R->RoundButton2);
    EXPECT_FALSE(M->Rebours1->Running());
    EXPECT_EQ(M->Rebours1->Caption(), shownBefore);
    EXPECT_TRUE(M->rg1->isVisible());
    EXPECT_TRUE(M->Bt2->isVisible());
    EXPECT_TRUE(M->Voy->Enabled());
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(Game, NewWordStartsTheNextRound) {
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(6);
    Validate("CHATON");
    ClickAt(R->RoundButton2);
    EXPECT_EQ(Tiles(), "");
    EXPECT_TRUE(M->Voy->Enabled());
    EXPECT_TRUE(M->Con->Enabled());
    EXPECT_EQ(M->Rebours1->Caption(), "00:00:30");
    EXPECT_FALSE(M->Rebours1->Enabled());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(R->Image5->Visible()) << "the straight faces keep their state";
    // The next round is played the same way, and the scores add up.
    Draw("CHATONER");
    StopCountdown();
    Claim(6);
    Validate("CHATON");
    EXPECT_EQ(S->Panel8->Caption(), "2");
    EXPECT_EQ(S->Panel7->Caption(), "2");
}

TEST_F(Game, ScoresDialogOpensFromBothButtonsAndOkHidesIt) {
    ClickAt(M->OfficeButton1);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(S->Panel8->Caption(), "0");
    ClickAt(S->BitBtn1->Button());
    EXPECT_FALSE(Form2->isVisible());
    Form3->Show();
    Pump();
    ClickAt(R->RoundButton3);
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(Game, QuitAsksWithTheNameAndNoChangesNothing) {
    EnterName("Pierre");
    BoxAnswer seen;
    AnswerNextBox("&Non", &seen);
    ClickAt(M->OfficeButton6);
    EXPECT_EQ(seen.title, "Confirmation");
    EXPECT_EQ(seen.text, "Pierre voulez-vous vraiment quitter LEXIDOR ?");
    EXPECT_FALSE(Application->Terminated());
    AnswerNextBox("&Oui", &seen);
    Form3->Show();
    Pump();
    ClickAt(R->RoundButton1);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Game, TheCloseBoxEndsTheProgramWithoutAQuestion) {
    Form1->close();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Game, TheResultDialogsCloseBoxLeadsToTheNextRound) {
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(5);
    Validate("CHANT");
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(M->Voy->Enabled());
    EXPECT_EQ(Tiles(), "");
}

TEST_F(Game, EveryHelpCommandSetsTheBareHelpFileName) {
    for (int i = 0; i < 2; ++i) {
        Application->SetHelpFile("/chemin/complet/Lexidor.HLP");
        ClickAt(M->OfficeButton4);
        EXPECT_EQ(Application->HelpFile(), "Lexidor.HLP");
        ASSERT_NE(HelpWindow(), nullptr);
        EXPECT_TRUE(HelpWindow()->isVisible());
    }
    HelpWindow()->close();
}
