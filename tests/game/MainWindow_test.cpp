// A whole game on the real windows: name, draw, search, claim, check, score.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "controls/RoundButton.h"
#include "countdown/CountdownLabel.h"
#include "game/Game.h"
#include "game/GameNumbers.h"
#include "game/MainWindow.h"
#include "game/ResultDialog.h"
#include "game/RoundRules.h"
#include "game/ScoresDialog.h"
#include "platform/components/Accessible.h"
#include "platform/system/HelpViewer.h"
#include "platform/system/System.h"
#include "tests/support/TestSupport.h"

using namespace testsupport;

namespace {

// What a screen reader reads of the result dialog as it opens.
QString SpokenResult() {
    // The interface is used unchecked, so Form3 must exist: call this only between CreateGameForms
    // and DestroyGameForms.
    return QAccessible::queryAccessibleInterface(Form3)->text(QAccessible::Description);
}

// The clock value whose seed makes the thirtieth frame of a draw keep the
// letter, found with the program's own generator.
int SeedFor(QChar letter, bool vowel) {
    // The letter must be in the pool that vowel selects, because the search below ends only on a
    // match. Draw keeps to this by taking vowel from IsVowel.
    const QByteArray pool(vowel ? kVowelPool : kConsonantPool);
    for (int seed = 0;; ++seed) {
        // The clock has to be set before Randomize, which takes its seed from it. Each seed then
        // gives one fixed run of numbers, the same one the program gets when Draw sets the clock
        // to the seed returned here.
        SetClockForTesting([seed] { return seed; });
        Randomize();
        // Each frame overwrites r, so only the last of the kDrawFrames numbers picks the letter.
        // The earlier ones must still be drawn, and with the same pool size, or the generator
        // would stand elsewhere at the last frame than it does in the program.
        int r = 0;
        for (int frame = 0; frame < kDrawFrames; ++frame)
            r = Random(int(pool.size()));
        // The clock is put back before the match is tested, so no way out of the loop leaves it
        // seeded.
        SetClockForTesting({});
        if (pool.at(r) == letter.toLatin1()) return seed;
    }
}

// The program's own vowel pool decides, so the helper follows it if the pool changes. A letter
// present in both pools would count as a vowel.
bool IsVowel(QChar c) {
    return QByteArray(kVowelPool).contains(char(c.toLatin1()));
}

void ClickAt(QWidget* w, QPoint p = QPoint(-1, -1), Qt::MouseButton b = Qt::LeftButton) {
    // Only x is looked at: a negative x stands for the middle of the widget, whatever y is.
    if (p.x() < 0) p = w->rect().center();
    QTest::mouseClick(w, b, Qt::NoModifier, p);
}

// Types each character as a key press carrying its text (accents included).
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // The key code is 0 and the text alone carries the character, so a letter without a key of
        // its own, such as é, goes the same way as the others. sendEvent hands the event straight
        // to w and returns once it is handled, so the characters arrive in order.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The file is opened without text translation, so the "\r\n" of the word lists reaches the disk as
// written. An earlier file of that name is replaced. The assertion leaves this helper only, which
// is why it returns void.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The helpers are the steps of one round and build on each other: EnterName uncovers the draw
// buttons, Draw with eight letters starts the countdown, StopCountdown opens the claim, Claim
// opens the word box, and Validate brings up the result. A test that skips a step finds the next
// control covered, hidden or disabled.
class Game : public ::testing::Test {
  protected:
    // The directory lives as long as the fixture object, so it is removed only after TearDown has
    // destroyed the forms that read from it.
    QTemporaryDir dir;

    // The windows' controls, found by their design names when used.
    template <typename T> static T* Main(const QString& name) { return Designed<T>(Form1, name); }
    template <typename T> static T* Result(const QString& name) { return Designed<T>(Form3, name); }
    template <typename T> static T* Scores(const QString& name) { return Designed<T>(Form2, name); }
    static TPanel* Tile(int n) { return Main<TPanel>(QStringLiteral("Pl%1").arg(n)); }

    void SetUp() override {
        CreateGameForms();
        // Small dictionaries, beside a program of our own.
        Form1->Round().SetProgramDir(dir.path() + "/");
        // The draws run without their frames' pause, which only the player sees.
        Form1->Round().SetFramePause(0);
        // Every length from 3 to 8 gets a file, so the search can open each of them. They are
        // empty, so the computer finds nothing unless a test writes words with WriteDico.
        for (int n = 3; n <= 8; ++n)
            WriteDico(n, "");
        Form1->Show();
        Pump();
    }
    void TearDown() override {
        // Queued box answers and the testing clock live outside the fixture. They are cleared here
        // because TearDown also runs after a failed assertion, and what one test left would
        // otherwise act on the next.
        CancelBoxAnswers();
        SetClockForTesting({});
        DestroyGameForms();
        Pump();
    }
    // Replaces the whole list of the n-letter words; 6 gives "6dico.dmp". Call it before the
    // eighth letter is drawn, since the search has already run when Draw returns.
    void WriteDico(int n, const QByteArray& lines) {
        WriteFile(dir.filePath(QString::number(n) + "dico.dmp"), lines);
    }
    void EnterName(const QString& name) {
        Main<TEdit>("Edit2")->SetFocus();
        // The name goes through key events rather than SetText, so that the field's handling of
        // typed letters takes part.
        Type(Main<TEdit>("Edit2")->LineEdit(), name);
        ClickAt(Main<TBitBtn>("BitBtn1")->Button());
        Pump();
    }
    // Draws the letters of word, each by the button of its kind.
    void Draw(const QString& word) {
        // Each letter needs a seed of its own, set just before its click. SetUp has removed the
        // frames' pause, so the letter is on its tile when the click returns and the next seed
        // cannot disturb it.
        for (QChar c : word) {
            const bool vowel = IsVowel(c);
            const int seed = SeedFor(c, vowel);
            SetClockForTesting([seed] { return seed; });
            ClickAt(vowel ? static_cast<QWidget*>(Main<TRoundButton>("Voy"))
                          : Main<TRoundButton>("Con"));
        }
        SetClockForTesting({});
    }
    // Stops the running countdown with a click: the claim opens.
    void StopCountdown() {
        // A click toggles the countdown, so on a stopped one it would resume it instead. The check
        // beforehand makes sure this click is the stopping one.
        ASSERT_TRUE(Main<TRebours>("Rebours1")->Running());
        ClickAt(Main<TRebours>("Rebours1"));
        ASSERT_TRUE(Main<TRadioGroup>("rg1")->isVisible());
    }
    void Claim(int length) {
        // The first item of the group stands for three letters, so a claim of 6 is item 3. A
        // length of 0 leaves the group without a choice, which is how a player claims nothing.
        if (length) {
            QRadioButton* item = Main<TRadioGroup>("rg1")->Button(length - 3);
            // A radio button takes clicks on its indicator and text only. Ten pixels from the left
            // edge hits it even where the item is much wider than its text.
            ClickAt(item, QPoint(10, item->height() / 2));
            ASSERT_EQ(Main<TRadioGroup>("rg1")->ItemIndex(), length - 3);
        }
        Pump();
        ClickAt(Main<TRoundButton>("Bt2"));
        ASSERT_TRUE(Main<TGroupBox>("gb1")->isVisible());
    }
    // Types the word and validates; answers the message box if one comes.
    QString Validate(const QString& word) {
        // The text is compared with its upper-case form because the word box upper-cases what is
        // typed. EXPECT is used since a function that returns a value cannot hold an ASSERT.
        Type(Main<TEdit>("Edit1")->LineEdit(), word);
        EXPECT_EQ(Main<TEdit>("Edit1")->Text().toStdString(), word.toUpper().toStdString());
        BoxAnswer seen;
        // The answer is queued before the click, because a message box opened by the click keeps
        // it from returning until someone answers. When no box came, the answer is withdrawn
        // afterwards so that it cannot meet a later one.
        AnswerNextBox("OK", &seen);
        ClickAt(Main<TBitBtn>("BitBtn2")->Button());
        CancelBoxAnswers();
        Pump();
        // An empty result means that no box appeared, so comparing with "" is the check for a word
        // accepted without a message.
        return seen.seen ? seen.text : QString();
    }
    QString Tiles() {
        // An empty tile adds nothing to the string, so "" means that all eight are blank.
        QString s;
        for (int n = 1; n <= 8; ++n)
            s += Tile(n)->Caption();
        return s;
    }
};

} // namespace

TEST_F(Game, NameFieldUpperCasesOnlyATypedFirstLetter) {
    QLineEdit* e = Main<TEdit>("Edit2")->LineEdit();
    // Both buttons are disabled only until the field first changes. Emptying it again at the end
    // of this test leaves them enabled, so their state does not simply follow whether there is
    // text.
    EXPECT_FALSE(Main<TBitBtn>("BitBtn1")->Enabled());
    EXPECT_FALSE(Main<TOfficeButton>("OfficeButton6")->Enabled());
    EXPECT_TRUE(e->hasFocus());
    Type(e, "pierre");
    EXPECT_EQ(Main<TEdit>("Edit2")->Text(), "Pierre");
    // Back at the start, a lower-case letter is upper-cased too.
    e->setCursorPosition(0);
    // The letter is upper-cased for its place at the start of the field, not because the field is
    // empty: "j" before "Pierre" gives "JPierre", and the old capital stays.
    Type(e, "j");
    EXPECT_EQ(Main<TEdit>("Edit2")->Text(), "JPierre");
    // An accented first letter stays as typed.
    e->clear();
    Type(e, "élodie");
    EXPECT_EQ(Main<TEdit>("Edit2")->Text(), "élodie");
    // Pasted text is not touched.
    e->clear();
    QApplication::clipboard()->setText("marc");
    e->paste();
    EXPECT_EQ(Main<TEdit>("Edit2")->Text(), "marc");
    // Emptied, the field can still be validated, and quitting stays possible.
    e->clear();
    EXPECT_TRUE(Main<TBitBtn>("BitBtn1")->Enabled());
    EXPECT_TRUE(Main<TOfficeButton>("OfficeButton6")->Enabled());
}

TEST_F(Game, TheNamePanelCoversTheDrawButtonsUntilValidated) {
    // The same point is used before and after the name is validated. First something else lies on
    // top of the button there, and a click draws nothing; afterwards childAt finds the button
    // itself.
    QPoint voy = Main<TRoundButton>("Voy")->geometry().center();
    EXPECT_NE(Form1->childAt(voy), Main<TRoundButton>("Voy"));
    ClickAt(Form1, voy);
    Pump(50);
    EXPECT_EQ(Tiles(), "");
    EXPECT_FALSE(Main<TLabel>("Label3")->isVisible());

    EnterName("Pierre");
    EXPECT_FALSE(Main<TPanel>("Panel2")->isVisible());
    EXPECT_TRUE(Main<TLabel>("Label3")->isVisible());
    EXPECT_EQ(Result<TLabel>("Label5")->Caption(), "Pierre :");
    EXPECT_EQ(Scores<TLabel>("Label1")->Caption(), "Pierre");
    EXPECT_EQ(Form1->childAt(voy), Main<TRoundButton>("Voy"));
}

TEST_F(Game, TwoQuickClicksDrawOneLetter) {
    EnterName("Pierre");
    // The pause that SetUp took away is needed here, as it gives the timer's click time to arrive
    // while the first draw is still going on.
    Form1->Round().SetFramePause(kFramePause);
    // The second click arrives during the first draw's frames and is dropped.
    bool second = false;
    // The timer is set before the first click so that its 20 ms run into the draw. The flag only
    // tells that the second click was sent; that it had no effect is shown by the single letter
    // and by the second tile staying blank.
    QTimer::singleShot(20, [this, &second] {
        ClickAt(Main<TRoundButton>("Voy"));
        second = true;
    });
    ClickAt(Main<TRoundButton>("Voy"));
    ASSERT_TRUE(WaitFor([&] { return second; }));
    EXPECT_EQ(Form1->Round().State().Letters.size(), 1);
    EXPECT_EQ(Form1->Round().State().NextTile, 2);
    EXPECT_NE(Tile(1)->Caption(), "");
    EXPECT_EQ(Tile(2)->Caption(), "");
}

TEST_F(Game, EightDrawsFillTheTilesStartTheCountdownAndSearch) {
    // Two of these words can be laid with CHATONER, CHATON and TRACHE, so the list also shows
    // which of two equally long words is kept.
    WriteDico(6, "CORNEE\r\nCHATON\r\nTRACHE\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    EXPECT_EQ(Tiles(), "CHATONER");
    EXPECT_EQ(Form1->Round().State().Letters, "CHATONER");
    // NextTile counts from 1 and names the next free tile: it is 2 after one letter and 9 once all
    // eight are filled.
    EXPECT_EQ(Form1->Round().State().NextTile, 9);
    EXPECT_FALSE(Main<TRoundButton>("Voy")->Enabled());
    EXPECT_FALSE(Main<TRoundButton>("Con")->Enabled());
    EXPECT_TRUE(Form1->Round().State().DrawReady);
    // The claim waits for the end of the countdown, which runs from thirty seconds.
    EXPECT_FALSE(Main<TRoundButton>("Bt2")->isVisible());
    EXPECT_FALSE(Main<TRadioGroup>("rg1")->isVisible());
    EXPECT_TRUE(Main<TRebours>("Rebours1")->Enabled());
    EXPECT_TRUE(Main<TRebours>("Rebours1")->Running());
    EXPECT_EQ(Main<TRebours>("Rebours1")->Caption(), "00:00:30");
    // CORNEE needs a second E: the computer finds CHATON, the earlier of two words.
    EXPECT_EQ(Form1->Round().State().ComputerWord, "CHATON");
    EXPECT_EQ(Form1->Round().State().ComputerLength, 6);
    // A ninth click is impossible.
    ClickAt(Main<TRoundButton>("Voy"));
    EXPECT_EQ(Form1->Round().State().Letters.size(), 8);
}

TEST_F(Game, AMissingDictionaryStopsTheSearchButTheRoundGoesOn) {
    // Only the eight-letter list is taken away; the other five files are still there, empty.
    QFile::remove(dir.filePath("8dico.dmp"));
    EnterName("Pierre");
    BoxAnswer seen;
    AnswerNextBox("OK", &seen);
    Draw("CHATONER");
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "Ne peut ouvrir le fichier " + dir.filePath("8dico.dmp"));
    // DrawReady is true after a search that ran to its end, so here it tells that the search broke
    // off. The computer's word then stays empty instead of becoming "RIEN TROUVE !", which is why
    // Label4 is blank below.
    EXPECT_FALSE(Form1->Round().State().DrawReady);
    EXPECT_EQ(Form1->Round().State().ComputerLength, 0);
    EXPECT_TRUE(Main<TRebours>("Rebours1")->Running());
    StopCountdown();
    Claim(0);
    // No claim and no word is accepted without a refusal, so the result dialog opens with no
    // message before it.
    EXPECT_EQ(Validate(""), "");
    EXPECT_EQ(Result<TLabel>("Label4")->Caption(), "");
    EXPECT_TRUE(Form3->isVisible());
    // "NOUVEAU MOT" makes the draw possible again.
    ClickAt(Result<TRoundButton>("RoundButton2"));
    EXPECT_TRUE(Form1->Round().State().DrawReady);
}

// One round played through the windows. The claim is a number of letters, the message is given
// without the player's name in front, and the two faces are the design names of the images
// expected to show.
struct RoundCase {
    const char* name;
    int claim;
    const char* word;
    const char* message; // nullptr: none
    const char* playerLength;
    const char* playerWord;
    int playerScore, computerScore;
    // The player's faces are Image1 sad, Image2 smiling and Image5 straight; the computer's are
    // Image4 sad, Image3 smiling and Image6 straight.
    const char* playerFace;
    const char* computerFace;
    const char* spoken; // what a screen reader reads as the result dialog opens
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
    EXPECT_EQ(Result<TLabel>("Label1")->Caption(), QString::fromUtf8(c.playerLength));
    EXPECT_EQ(Result<TLabel>("Label2")->Caption(), QString::fromLatin1(c.playerWord));
    EXPECT_EQ(Result<TLabel>("Label3")->Caption(), "6  lettres");
    EXPECT_EQ(Result<TLabel>("Label4")->Caption(), "CHATON");
    EXPECT_EQ(Scores<TPanel>("Panel8")->Caption(), QString::number(c.playerScore));
    EXPECT_EQ(Scores<TPanel>("Panel7")->Caption(), QString::number(c.computerScore));
    const std::pair<const char*, TImage*> faces[] = {
        {"Image1", Result<TImage>("Image1")}, {"Image2", Result<TImage>("Image2")},
        {"Image5", Result<TImage>("Image5")}, {"Image3", Result<TImage>("Image3")},
        {"Image4", Result<TImage>("Image4")}, {"Image6", Result<TImage>("Image6")}};
    // All six images are checked both ways: the two named ones must show and the other four must
    // be hidden, so a face left on by mistake fails too.
    for (auto& [n, img] : faces)
        EXPECT_EQ(img->Visible(), qstrcmp(n, c.playerFace) == 0 || qstrcmp(n, c.computerFace) == 0)
            << n;
    EXPECT_EQ(SpokenResult(), QString::fromUtf8(c.spoken));
    EXPECT_FALSE(Main<TGroupBox>("gb1")->isVisible());
    EXPECT_TRUE(Form3->isVisible());
}

// Both texts begin with a space because the program puts the player's name directly in front:
// "Pierre" and then " vous n avez pas ...".
static const char* kTooFew = " vous n avez pas saisi assez de lettres, vous marquez 0 points !";
static const char* kNotOnTiles =
    " vous ne devez utiliser que les lettres des cases ci-dessus, vous marquez 0 points !";

// One case for each way the lengths can compare with the computer's 6. CHAT has 4 letters for a
// claim of 5, so it is refused and counts as 0; CHATON ties at 6 and both sides get a point;
// CHARTON wins with 7. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Game, Rounds,
    ::testing::Values(
        RoundCase{"FourOfFive", 5, "CHAT", kTooFew, "0  lettre", "", 0, 1, "Image1", "Image3",
                  "Pierre : 0 lettre. Ordinateur : 6 lettres, CHATON. "
                  "L'ordinateur gagne."},
        RoundCase{"Tie", 6, "CHATON", nullptr, "6  lettres", "CHATON", 1, 1, "Image5", "Image6",
                  "Pierre : 6 lettres, CHATON. Ordinateur : 6 lettres, "
                  "CHATON. Égalité."},
        RoundCase{"Win", 7, "CHARTON", nullptr, "7  lettres", "CHARTON", 1, 0, "Image2", "Image4",
                  "Pierre : 7 lettres, CHARTON. Ordinateur : 6 lettres, "
                  "CHATON. Vous gagnez."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, NothingAgainstNothingCreditsNobody) {
    // No list is written here, so the computer searches empty files and finds nothing. ZZZZZ has
    // the five letters claimed and is refused for the letters themselves. Two lengths of 0 are not
    // a tie, which would give each side a point.
    EnterName("Pierre");
    Draw("CHATONER");
    EXPECT_EQ(Form1->Round().State().ComputerWord, "RIEN TROUVE !");
    StopCountdown();
    Claim(5);
    EXPECT_EQ(Validate("ZZZZZ"), "Pierre" + QString::fromUtf8(kNotOnTiles));
    EXPECT_EQ(Result<TLabel>("Label3")->Caption(), "0  lettre");
    EXPECT_EQ(Result<TLabel>("Label4")->Caption(), "RIEN TROUVE !");
    EXPECT_TRUE(Result<TImage>("Image1")->Visible());
    EXPECT_TRUE(Result<TImage>("Image4")->Visible());
    EXPECT_EQ(SpokenResult(),
              "Pierre : 0 lettre. Ordinateur : 0 lettre, RIEN TROUVE !. Aucun mot.");
    EXPECT_EQ(Scores<TPanel>("Panel8")->Caption(), "0");
    EXPECT_EQ(Scores<TPanel>("Panel7")->Caption(), "0");
}

TEST_F(Game, NoClaimResetsTheTilesAtOnceAndScoresTheAbandonedRound) {
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    // The claim alone clears the board, before any word is typed. The computer's CHATON outlives
    // that reset, and its point is counted once the empty word is validated.
    Claim(0);
    EXPECT_EQ(Tiles(), "");
    EXPECT_EQ(Form1->Round().State().Letters, "");
    EXPECT_TRUE(Main<TGroupBox>("gb1")->isVisible());
    EXPECT_FALSE(Main<TRebours>("Rebours1")->Enabled());
    EXPECT_EQ(Validate(""), "");
    EXPECT_EQ(Scores<TPanel>("Panel7")->Caption(), "1");
    EXPECT_EQ(Result<TLabel>("Label1")->Caption(), "0  lettre");
}

TEST_F(Game, TheFirstRefusalShowsOverTheDesignTexts) {
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(5);
    QString labelsDuringBox;
    bool shownDuringBox = false;
    // Validate does not return before the box is answered, so the look at the dialog is queued
    // ahead of it and waits until a modal window is up. The labels still holding their design
    // captions show that the result is filled in only after the message.
    QTimer::singleShot(0, [&] {
        WaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        shownDuringBox = Form3->isVisible();
        labelsDuringBox = Result<TLabel>("Label1")->Caption() +
                          Result<TLabel>("Label2")->Caption() +
                          Result<TLabel>("Label3")->Caption() + Result<TLabel>("Label4")->Caption();
    });
    Validate("CHA");
    EXPECT_TRUE(shownDuringBox);
    EXPECT_EQ(labelsDuringBox, "Label1Label2Label3Label4");
}

// The new word hides every face but the straight ones: behind the next
// round's refusal the player's side shows the sad face, and the computer's side
// whatever the last round left of it, until the faces are set anew.
struct FacesCase {
    // The claim and word belong to the first round, which is accepted without a message. The last
    // field lists the images visible during the second round's refusal, in the order the test goes
    // through them, separated by a space.
    const char* name;
    int claim;
    const char* word;
    const char* shownBehindTheMessage;
};

class FacesBehindARefusal : public Game, public ::testing::WithParamInterface<FacesCase> {};

TEST_P(FacesBehindARefusal, AfterTheRoundBefore) {
    const FacesCase& c = GetParam();
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(c.claim);
    EXPECT_EQ(Validate(QString::fromLatin1(c.word)), "");
    ClickAt(Result<TRoundButton>("RoundButton2"));
    Draw("CHATONER");
    StopCountdown();
    Claim(5);
    QString shown;
    // Queued before the second round's Validate, so that the faces are read while the refusal is
    // on screen and not after the result has set them again.
    QTimer::singleShot(0, [&] {
        WaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        for (const char* n : {"Image1", "Image2", "Image5", "Image3", "Image4", "Image6"})
            if (Result<TImage>(n)->Visible()) shown += QString(shown.isEmpty() ? "" : " ") + n;
    });
    EXPECT_EQ(Validate("ZZZZZ"), "Pierre" + QString::fromUtf8(kNotOnTiles));
    EXPECT_EQ(shown, c.shownBehindTheMessage);
    // Then the faces of the refused round alone.
    for (const char* n : {"Image1", "Image2", "Image5", "Image3", "Image4", "Image6"})
        EXPECT_EQ(Result<TImage>(n)->Visible(),
                  qstrcmp(n, "Image1") == 0 || qstrcmp(n, "Image3") == 0)
            << n;
}

// After a tie the computer's straight Image6 is still there next to the sad Image1. After a win
// its Image4, and after a loss its Image3, has been hidden by the new word, so Image1 stands
// alone.
INSTANTIATE_TEST_SUITE_P(Game, FacesBehindARefusal,
                         ::testing::Values(FacesCase{"AfterATie", 6, "CHATON", "Image1 Image6"},
                                           FacesCase{"AfterAWin", 7, "CHARTON", "Image1"},
                                           FacesCase{"AfterALoss", 5, "CHANT", "Image1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, TTellsTheTimeLeftAndTheWordBoxTheLengthClaimed) {
    std::vector<QString> told;
    // The listener writes into the local list, so it is taken off again at the end of the test,
    // before the list goes away.
    Accessible::SetAnnouncementListenerForTesting(
        [&](QWidget*, const QString& text) { told.push_back(text); });
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    TRebours* countdown = Main<TRebours>("Rebours1");
    countdown->Tick();
    countdown->Tick();
    // Whatever was announced during the draw and the two ticks is dropped, leaving only what the
    // key brings. Two ticks from 30 leave the 28 seconds expected below.
    told.clear();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The key is sent to the window and not to a widget, so Qt routes it by focus as it does a
    // real one. The same key sent this way below ends up as text in the word box.
    QTest::keyClick(focused->window()->windowHandle(), Qt::Key_T);
    EXPECT_EQ(told, std::vector<QString>{"Il reste 28 secondes"});

    StopCountdown();
    Claim(6);
    EXPECT_EQ(Main<TEdit>("Edit1")->LineEdit()->accessibleName(), "Votre mot");
    EXPECT_EQ(Main<TEdit>("Edit1")->LineEdit()->accessibleDescription(), "Mot de 6 lettres");
    // In the word box T is a letter, and nothing is told.
    told.clear();
    QTest::keyClick(Main<TEdit>("Edit1")->LineEdit()->window()->windowHandle(), Qt::Key_T);
    EXPECT_EQ(Main<TEdit>("Edit1")->Text(), "T");
    EXPECT_TRUE(told.empty());
    Accessible::SetAnnouncementListenerForTesting(nullptr);
}

TEST_F(Game, NewWordWhileTheResumedCountdownRunsStopsIt) {
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    // A second click resumes the countdown; the claim stays open.
    ClickAt(Main<TRebours>("Rebours1"));
    // This click is the opposite of the one in StopCountdown: the countdown runs again while the
    // length is still to be claimed, and Claim then works as usual.
    EXPECT_TRUE(Main<TRebours>("Rebours1")->Running());
    Claim(6);
    EXPECT_TRUE(Main<TRebours>("Rebours1")->Running())
        << "disabling the countdown does not stop it";
    Validate("CHATON");
    // The caption is remembered rather than compared with a fixed time, since a tick may have
    // passed while the countdown ran. Here it must stay as it was, whereas after a stopped
    // countdown a new word puts it back to "00:00:30".
    const QString shownBefore = Main<TRebours>("Rebours1")->Caption();
    ClickAt(Result<TRoundButton>("RoundButton2"));
    EXPECT_FALSE(Main<TRebours>("Rebours1")->Running());
    EXPECT_EQ(Main<TRebours>("Rebours1")->Caption(), shownBefore);
    EXPECT_TRUE(Main<TRadioGroup>("rg1")->isVisible());
    EXPECT_TRUE(Main<TRoundButton>("Bt2")->isVisible());
    EXPECT_TRUE(Main<TRoundButton>("Voy")->Enabled());
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(Game, NewWordStartsTheNextRound) {
    WriteDico(6, "CHATON\r\n");
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(6);
    Validate("CHATON");
    ClickAt(Result<TRoundButton>("RoundButton2"));
    EXPECT_EQ(Tiles(), "");
    EXPECT_TRUE(Main<TRoundButton>("Voy")->Enabled());
    EXPECT_TRUE(Main<TRoundButton>("Con")->Enabled());
    EXPECT_EQ(Main<TRebours>("Rebours1")->Caption(), "00:00:30");
    EXPECT_FALSE(Main<TRebours>("Rebours1")->Enabled());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Result<TImage>("Image5")->Visible()) << "the straight faces keep their state";
    // The next round is played the same way, and the scores add up.
    Draw("CHATONER");
    // The second round is a tie like the first, so each side gets one more point and both stand at
    // 2. The word list on disk serves both rounds.
    StopCountdown();
    Claim(6);
    Validate("CHATON");
    EXPECT_EQ(Scores<TPanel>("Panel8")->Caption(), "2");
    EXPECT_EQ(Scores<TPanel>("Panel7")->Caption(), "2");
}

TEST_F(Game, ScoresDialogOpensFromBothButtonsAndOkHidesIt) {
    ClickAt(Main<TOfficeButton>("OfficeButton1"));
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Scores<TPanel>("Panel8")->Caption(), "0");
    ClickAt(Scores<TBitBtn>("BitBtn1")->Button());
    EXPECT_FALSE(Form2->isVisible());
    // The result dialog is shown directly, as only its button matters here and not the round that
    // would normally lead to it.
    Form3->Show();
    Pump();
    ClickAt(Result<TRoundButton>("RoundButton3"));
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(Game, QuitAsksWithTheNameAndNoChangesNothing) {
    EnterName("Pierre");
    BoxAnswer seen;
    // Answers are given by the button's caption, including the & that marks its shortcut letter.
    // "No" comes first, while the program must still be running; "yes" is then given to the same
    // question asked from the result dialog.
    AnswerNextBox("&Non", &seen);
    ClickAt(Main<TOfficeButton>("OfficeButton6"));
    EXPECT_EQ(seen.title, "Confirmation");
    EXPECT_EQ(seen.text, "Pierre voulez-vous vraiment quitter LEXIDOR ?");
    EXPECT_FALSE(Application->Terminated());
    AnswerNextBox("&Oui", &seen);
    Form3->Show();
    Pump();
    ClickAt(Result<TRoundButton>("RoundButton1"));
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Game, TheCloseBoxEndsTheProgramWithoutAQuestion) {
    // No box answer is queued, as closing the window must not ask for one.
    Form1->close();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Game, TheResultDialogsCloseBoxLeadsToTheNextRound) {
    EnterName("Pierre");
    Draw("CHATONER");
    StopCountdown();
    Claim(5);
    Validate("CHANT");
    // Closing the window has the same effect as the new word button: the tiles are blank and the
    // draw buttons work again.
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Main<TRoundButton>("Voy")->Enabled());
    EXPECT_EQ(Tiles(), "");
}

TEST_F(Game, EveryHelpCommandSetsTheBareHelpFileName) {
    // The second pass asks for help while its window is already open. The full path is set anew
    // each time, so each click has to bring back the bare name by itself.
    for (int i = 0; i < 2; ++i) {
        Application->SetHelpFile("/chemin/complet/Lexidor.HLP");
        ClickAt(Main<TOfficeButton>("OfficeButton4"));
        EXPECT_EQ(Application->HelpFile(), "Lexidor.HLP");
        ASSERT_NE(HelpWindow(), nullptr);
        EXPECT_TRUE(HelpWindow()->isVisible());
    }
    HelpWindow()->close();
}
