// Hostile keyboards: long random streams of key events of every kind, fed
// through the main window's real key handler into a running demonstration
// started with a command-line word, between timer ticks. A model of the key
// table and of the tick predicts every code in KeyBuffer and the run state
// after every tick, so a key that is lost, doubled or misread shows at the
// event that caused it. A second run posts the keys to the event loop and
// lets the window's own timer drive the ticks.
//
// PLANETEN_STRESS_EVENTS sets the number of key events, PLANETEN_STRESS_SEED
// the seed; the seed is printed so that a failing run can be repeated.
#include "backends/qt/Grundfenster.h"
#include "console/Eingabe.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/ProgramEnd.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "runtime/Program.h"
#include "support/FakeArguments.h"
#include "support/GifReader.h"
#include "support/qt/QtEvents.h"
#include "support/ScratchFolder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const Word = "MarsgeozentrischexzNeigung";

unsigned long long EnvNumber(const char* name, unsigned long long fallback) {
    const char* s = std::getenv(name);
    return s != nullptr && *s != '\0' ? std::strtoull(s, nullptr, 10) : fallback;
}

// One key event as the window system would deliver it, and the codes the key
// table says it adds.
struct KeyStroke {
    QEvent::Type type = QEvent::KeyPress;
    int qtKey = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text;
    std::vector<unsigned char> codes;
};

std::string Describe(const KeyStroke& k, bool autorep) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s key 0x%x mods 0x%x%s text",
                  k.type == QEvent::KeyPress ? "press" : "release", unsigned(k.qtKey),
                  unsigned(k.mods.toInt()), autorep ? " autorep" : "");
    std::string s = buf;
    for (char32_t u : k.text.toUcs4()) {
        std::snprintf(buf, sizeof buf, " U+%04X", unsigned(u));
        s += buf;
    }
    s += " codes";
    for (unsigned char c : k.codes) s += " " + std::to_string(c);
    return s;
}

// Any subset of Shift, Ctrl and Alt.
Qt::KeyboardModifiers Modifiers(unsigned bits) {
    Qt::KeyboardModifiers m;
    if (bits & 1) m |= Qt::ShiftModifier;
    if (bits & 2) m |= Qt::ControlModifier;
    if (bits & 4) m |= Qt::AltModifier;
    return m;
}

// A typed character and its code in the buffer; code < 0: none (outside the
// code page, or NUL, which NextKey could not tell from "no key").
struct Typed {
    char32_t u;
    int code;
};
// Characters that input methods and dead keys deliver, alone or several in
// one event. Esc (27) is left out: with a command-line word it ends the process.
const Typed TypedPool[] = {
    {U'a', 'a'},     {U'Z', 'Z'},     {U'e', 'e'},    {U'p', 'p'}, {U's', 's'},         {U'+', '+'},
    {U'-', '-'},     {U'7', '7'},     {U' ', ' '},    {U'\r', 23}, {U'\t', 9},          {U'\b', 8},
    {U'\x01', 1},    {U'\x1f', 31},   {U'\x7f', 127}, {0, -1},     {U'ä', 228},         {U'ö', 246},
    {U'ü', 252},     {U'ß', 223},     {U'Ä', 196},    {U'€', 128}, {U'‰', 137},         {U'Ÿ', 159},
    {U'\xa0', 160},  {U'ÿ', 255},     {U'Ω', -1},     {U'中', -1}, {U'\U0001F600', -1}, {U'Ā', -1},
    {U'\uFFFD', -1}, {U'\u2028', -1},
};

class KeyGenerator {
public:
    explicit KeyGenerator(unsigned long long seed) : rng_(seed) {}

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Real() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    KeyStroke Next() {
        KeyStroke k;
        switch (Uniform(0, 13)) {
            case 0: {  // F1..F12: a code alone and with Shift alone, none otherwise
                const int n = Uniform(1, 12);
                const unsigned bits = unsigned(Uniform(0, 7));
                k.qtKey = Qt::Key_F1 + n - 1;
                k.mods = Modifiers(bits);
                if (bits == 0) k.codes = {static_cast<unsigned char>(n)};
                if (bits == 1) k.codes = {static_cast<unsigned char>(n + 27)};
                break;
            }
            case 1: {  // arrows and the block above them: one code whatever the modifiers
                static const int keys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                           Qt::Key_Home,   Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown,
                                           Qt::Key_Insert, Qt::Key_Delete};
                const int i = Uniform(0, 9);
                k.qtKey = keys[i];
                k.mods = Modifiers(unsigned(Uniform(0, 7)));
                if (Uniform(0, 3) == 0) k.mods |= Qt::KeypadModifier;
                if (k.qtKey == Qt::Key_Delete && Uniform(0, 1) == 0) k.text = QStringLiteral("\x7f");
                k.codes = {static_cast<unsigned char>(13 + i)};
                break;
            }
            case 2:
            case 3: {  // letters, lower case, also with Alt
                const int i = Uniform(0, 25);
                k.qtKey = Qt::Key_A + i;
                if (Uniform(0, 3) == 0) k.mods = Qt::AltModifier;
                k.text = QString(QChar(char16_t(u'a' + i)));
                k.codes = {static_cast<unsigned char>('a' + i)};
                break;
            }
            case 4: {  // letters, upper case
                const int i = Uniform(0, 25);
                k.qtKey = Qt::Key_A + i;
                k.mods = Qt::ShiftModifier;
                k.text = QString(QChar(char16_t(u'A' + i)));
                k.codes = {static_cast<unsigned char>('A' + i)};
                break;
            }
            case 5: {  // Ctrl+letter types the control character; Ctrl+M types 13, stored as 23
                const int i = Uniform(0, 25);
                static const unsigned extra[] = {0, 1, 4, 5};  // with Shift, Alt or both
                unsigned bits = 2 | extra[Uniform(0, 3)];
                if (i == 'c' - 'a' && bits == 2) bits = 3;  // Ctrl+C alone ends the process
                k.qtKey = Qt::Key_A + i;
                k.mods = Modifiers(bits);
                k.text = QString(QChar(char16_t(i + 1)));
                k.codes = {static_cast<unsigned char>(i + 1 == 13 ? 23 : i + 1)};
                break;
            }
            case 6: {  // digits, "+", "-", the space bar, also from the keypad
                static const char keys[] = "0123456789+- ";
                const char c = keys[Uniform(0, 12)];
                k.qtKey = c == '+'   ? int(Qt::Key_Plus)
                          : c == '-' ? int(Qt::Key_Minus)
                          : c == ' ' ? int(Qt::Key_Space)
                                     : Qt::Key_0 + (c - '0');
                if (Uniform(0, 2) == 0) k.mods = Qt::KeypadModifier;
                if (c == '+' && Uniform(0, 1) == 0) k.mods |= Qt::ShiftModifier;
                k.text = QString(QChar(char16_t(c)));
                k.codes = {static_cast<unsigned char>(c)};
                break;
            }
            case 7: {  // German keys and the euro sign
                struct G {
                    int key;
                    bool shift;
                    char16_t ch;
                    unsigned char code;
                };
                static const G keys[] = {
                    {Qt::Key_Adiaeresis, false, u'ä', 228}, {Qt::Key_Odiaeresis, false, u'ö', 246},
                    {Qt::Key_Udiaeresis, false, u'ü', 252}, {Qt::Key_ssharp, false, u'ß', 223},
                    {Qt::Key_Adiaeresis, true, u'Ä', 196},  {Qt::Key_unknown, false, u'€', 128}};
                const G& g = keys[Uniform(0, 5)];
                k.qtKey = g.key;
                if (g.shift) k.mods = Qt::ShiftModifier;
                k.text = QString(QChar(g.ch));
                k.codes = {g.code};
                break;
            }
            case 8: {  // characters outside Windows-1252 add nothing
                static const char32_t chars[] = {U'Ω', U'中', U'\U0001F600', U'Ā', U'\uFFFD', U'\u0416'};
                const char32_t u = chars[Uniform(0, 5)];
                k.text = QString::fromUcs4(&u, 1);
                break;
            }
            case 9: {  // Enter, Tab, Backtab, Backspace
                switch (Uniform(0, 4)) {
                    case 0:
                        k.qtKey = Qt::Key_Return;
                        k.mods = Modifiers(unsigned(Uniform(0, 7)));
                        k.text = QStringLiteral("\r");
                        k.codes = {23};
                        break;
                    case 1:
                        k.qtKey = Qt::Key_Enter;
                        k.mods = Qt::KeypadModifier;
                        k.text = QStringLiteral("\r");
                        k.codes = {23};
                        break;
                    case 2:
                        k.qtKey = Qt::Key_Tab;
                        k.text = QStringLiteral("\t");
                        k.codes = {9};
                        break;
                    case 3:
                        k.qtKey = Qt::Key_Backtab;
                        k.mods = Qt::ShiftModifier;
                        k.text = QStringLiteral("\t");
                        k.codes = {9};
                        break;
                    default:
                        k.qtKey = Qt::Key_Backspace;
                        k.text = QStringLiteral("\b");
                        k.codes = {8};
                        break;
                }
                break;
            }
            case 10: {  // several characters in one event, as from an input method
                const int n = Uniform(2, 5);
                for (int j = 0; j < n; ++j) {
                    const Typed& t = TypedPool[Uniform(0, int(std::size(TypedPool)) - 1)];
                    k.text += QString::fromUcs4(&t.u, 1);
                    if (t.code >= 0) k.codes.push_back(static_cast<unsigned char>(t.code));
                }
                break;
            }
            case 11: {  // Ctrl+Space types NUL, which gives no code
                k.qtKey = Qt::Key_Space;
                k.mods = Qt::ControlModifier;
                k.text = QString(QChar(char16_t(0)));
                k.codes = {};
                break;
            }
            case 12: {  // keys that type nothing and are not in the table
                static const int keys[] = {Qt::Key_Shift,    Qt::Key_Control, Qt::Key_Alt,
                                           Qt::Key_CapsLock, Qt::Key_Print,   Qt::Key_Pause,
                                           Qt::Key_F13,      Qt::Key_F24,     Qt::Key_Menu,
                                           Qt::Key_unknown,  Qt::Key_NumLock, Qt::Key_ScrollLock};
                k.qtKey = keys[Uniform(0, 11)];
                k.mods = Modifiers(unsigned(Uniform(0, 7)));
                break;
            }
            default: {  // releases add nothing, whatever they carry
                k = Next();
                k.type = QEvent::KeyRelease;
                k.codes.clear();
                break;
            }
        }
        return k;
    }

private:
    std::mt19937_64 rng_;
};

// What the tick and the keys must leave behind.
struct Model {
    std::string buffer;
    bool paused = false;
    bool singleStep = false;
    int stepDelay = 200;
    double direction = 1.0;
    int stepCount = 0;
    int snapshotNumber = 0;
    double time = 0;

    // A repeat of a held key adds nothing while the codes it would add
    // already wait at the end.
    void Add(const KeyStroke& k, bool autorep) {
        const std::size_t before = buffer.size();
        for (unsigned char c : k.codes)
            if (buffer.size() < 255) buffer.push_back(char(c));
        const std::size_t added = buffer.size() - before;
        if (autorep && added > 0 && before >= added && buffer.substr(before - added, added) == buffer.substr(before))
            buffer.resize(before);
    }
    int Take() {
        if (buffer.empty()) return 0;
        const int c = static_cast<unsigned char>(buffer.front());
        buffer.erase(0, 1);
        return c;
    }
};

class StressKeys : public ::testing::Test {
protected:
    void SetUp() override {
        Grundfenster->show();
        Grundfenster->activateWindow();
        ASSERT_TRUE(Eventually([] { return MainWindowActive(); }));
        ASSERT_EQ(MaxX(), 1023);
        ASSERT_EQ(MaxY(), 767);
        KeyBuffer.clear();
        SingleStep = false;
        Paused = false;
        SetupDone = false;
        SetupProcedure = RunSetup;
        WaitHolds = false;
        Tick();  // the set-up from the word and the first step
        ASSERT_TRUE(SetupDone);
        ASSERT_TRUE(HasParameter);
        ASSERT_TRUE(Geocentric && OuterPlanet && WithEccentricity && WithInclination && !SingleStep);
        ASSERT_EQ(StepCount, 1);
    }
    void TearDown() override {
        WaitHolds = true;
        TickProcedure = DoNothing;
        SetupProcedure = DoNothing;
        KeyBuffer.clear();
        SingleStep = false;
        Paused = false;
    }

    static void Send(const KeyStroke& k, bool autorep) {
        QKeyEvent ev(k.type, k.qtKey, k.mods, k.text, autorep);
        QCoreApplication::sendEvent(Grundfenster, &ev);
    }

    ScratchFolder dir;
    WorkingFolder inside{dir.Path()};
    FakeArguments commandLine{{"stress_keys_test", Word}};
};

TEST_F(StressKeys, RandomKeysBetweenTicksKeepTheRunConsistent) {
    const unsigned long long seed = EnvNumber("PLANETEN_STRESS_SEED", 20240611);
    const unsigned long long events = EnvNumber("PLANETEN_STRESS_EVENTS", 400000);
    std::printf("stress seed %llu, %llu key events (PLANETEN_STRESS_SEED, PLANETEN_STRESS_EVENTS)\n", seed,
                events);
    RecordProperty("seed", std::to_string(seed));

    KeyGenerator gen(seed);
    Model m;
    m.stepCount = StepCount;
    m.time = Time;
    m.stepDelay = StepDelay;
    m.direction = Direction;

    unsigned long long sent = 0, ticks = 0, steps = 0, snapshots = 0, longestBurst = 0, wraps = 0;
    unsigned long long pausedTicks = 0, singleStepTicks = 0, fullBufferDrops = 0, usedUpTicks = 0;
    auto sendChecked = [&](const KeyStroke& k, bool autorep) {
        const std::size_t room = 255 - m.buffer.size();
        if (k.codes.size() > room) ++fullBufferDrops;
        m.Add(k, autorep);
        Send(k, autorep);
        ++sent;
        ASSERT_FALSE(console::Ending())
            << "seed " << seed << ", event " << sent << ": " << Describe(k, autorep);
        ASSERT_EQ(KeyBuffer, m.buffer)
            << "seed " << seed << ", event " << sent << ": " << Describe(k, autorep);
    };

    auto tickChecked = [&]() {
        // The tick as the key table and the run-time keys say it goes.
        bool draws = true;
        int key = 0;
        if (!m.buffer.empty() && m.paused) {
            m.paused = false;
            m.Take();
        }
        if (m.paused) {
            draws = false;
            ++pausedTicks;
        } else if (m.singleStep && m.buffer.empty()) {
            draws = false;
            ++singleStepTicks;
        } else {
            key = m.Take();
        }
        std::string snapshotName;
        bool namesUsedUp = false;
        switch (key) {
            case 13:
                if (m.stepDelay < 3200) m.stepDelay = std::min(m.stepDelay * 2, 3200);
                break;
            case 14:
                if (m.stepDelay >= 2) m.stepDelay /= 2;
                break;
            case 27: FAIL() << "Esc is not in the random set";
            case 43: m.direction = 1.0; break;
            case 45: m.direction = -1.0; break;
            case 101: m.singleStep = !m.singleStep; break;
            case 112:
                if (!m.singleStep) m.paused = true;
                break;
            case 115: {
                // The first name that no snapshot of this run has taken yet.
                for (const std::string& name : SnapshotFileNames(m.snapshotNumber)) {
                    if (std::filesystem::exists(name)) continue;
                    snapshotName = name;
                    break;
                }
                // None left: the snapshot fails, and with it the tick's step.
                namesUsedUp = snapshotName.empty();
                if (namesUsedUp) break;
                ++m.snapshotNumber;
                ++snapshots;
                break;
            }
            default: break;
        }
        if (draws && !namesUsedUp) {
            if (m.stepCount == TraceLength) {
                m.stepCount = 0;
                ++wraps;
            }
            ++m.stepCount;
            m.time = m.time + m.direction * TimeStep;
            ++steps;
        }

        if (namesUsedUp) {
            ++usedUpTicks;
            EXPECT_THROW(Tick(), SnapshotNamesUsedUp);
        } else {
            Tick();
        }
        ++ticks;
        const std::string where = "seed " + std::to_string(seed) + ", tick " + std::to_string(ticks) +
                                  " after event " + std::to_string(sent) + ", key " + std::to_string(key);
        ASSERT_FALSE(console::Ending()) << where;
        ASSERT_TRUE(SetupDone) << where;
        ASSERT_LE(KeyBuffer.size(), 255u) << where;
        ASSERT_FALSE(Paused && SingleStep) << where;
        ASSERT_GE(StepDelay, 1) << where;
        ASSERT_TRUE(Direction == 1.0 || Direction == -1.0) << where << ": Direction " << Direction;
        ASSERT_GT(StepCount, 0) << where;
        ASSERT_LE(StepCount, TraceLength) << where;
        ASSERT_EQ(KeyBuffer, m.buffer) << where;
        ASSERT_EQ(Paused, m.paused) << where;
        ASSERT_EQ(SingleStep, m.singleStep) << where;
        ASSERT_EQ(StepDelay, m.stepDelay) << where;
        ASSERT_EQ(Direction, m.direction) << where;
        ASSERT_EQ(StepCount, m.stepCount) << where;
        ASSERT_EQ(Time, m.time) << where;
        ASSERT_EQ(SnapshotNumber, m.snapshotNumber) << where;
        if (!snapshotName.empty()) {
            ASSERT_TRUE(std::filesystem::exists(snapshotName)) << where;
        }
    };

    while (sent < events) {
        const double r = gen.Real();
        if (r < 0.80) {  // a few keys per tick, as a hand types
            for (int i = gen.Uniform(1, 8); i > 0; --i) {
                sendChecked(gen.Next(), false);
                if (HasFatalFailure()) return;
            }
        } else if (r < 0.95) {  // far more than the buffer holds before the next tick
            for (int i = gen.Uniform(256, 700); i > 0; --i) {
                sendChecked(gen.Next(), false);
                if (HasFatalFailure()) return;
            }
        } else {  // a key held down
            const KeyStroke k = gen.Next();
            const int n = 1000;
            longestBurst = std::max<unsigned long long>(longestBurst, n);
            sendChecked(k, false);
            for (int i = 1; i < n; ++i) {
                sendChecked(k, true);
                if (HasFatalFailure()) return;
            }
        }
        const double t = gen.Real();
        if (t < 0.89) {
            tickChecked();
        } else if (t < 0.98) {
            for (int i = gen.Uniform(2, 20); i > 0; --i) {
                tickChecked();
                if (HasFatalFailure()) return;
            }
        } else {
            // Until the buffer is empty, then "p" or "e" alone: the ticks that
            // follow hold the pause or wait for a key in single-step mode.
            while (!m.buffer.empty()) {
                tickChecked();
                if (HasFatalFailure()) return;
            }
            KeyStroke k;
            const bool pause = gen.Uniform(0, 1) == 0;
            k.qtKey = pause ? Qt::Key_P : Qt::Key_E;
            k.text = pause ? QStringLiteral("p") : QStringLiteral("e");
            k.codes = {static_cast<unsigned char>(pause ? 'p' : 'e')};
            sendChecked(k, false);
            for (int i = gen.Uniform(2, 6); i > 0; --i) {
                tickChecked();
                if (HasFatalFailure()) return;
            }
        }
        if (HasFatalFailure()) return;
    }

    std::printf(
        "%llu events (%llu dropped at a full buffer), %llu ticks, %llu steps drawn, %llu trace restarts, "
        "%llu paused and %llu single-step ticks without a step, %llu snapshots (and %llu with every name taken), "
        "StepDelay %d at the end\n",
        sent, fullBufferDrops, ticks, steps, wraps, pausedTicks, singleStepTicks, snapshots, usedUpTicks, StepDelay);
    EXPECT_GT(steps, 0u);
    EXPECT_GT(pausedTicks, 0u) << "the stream never paused the run";
    EXPECT_GT(singleStepTicks, 0u) << "the stream never waited in single-step mode";

    // Every snapshot of the run is a picture of the whole 1024 x 768 screen.
    EXPECT_EQ(dir.FileCount() > 0, snapshots > 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string f = entry.path().filename().string();
        ASSERT_EQ(entry.path().extension(), ".gif") << f;
        const DecodedGif gif = DecodeGif(entry.path().string());
        EXPECT_EQ(gif.width, 1024) << f;
        EXPECT_EQ(gif.height, 768) << f;
    }
}

int TimerTicks = 0;
int TickFaults = 0;

// What the window's timer calls; a fault is counted here instead of ending
// in the handler's message box, which nobody would close.
void CountedTick() {
    ++TimerTicks;
    try {
        Tick();
    } catch (...) {
        ++TickFaults;
    }
}

// The same keys posted to the window and delivered by the event loop, the
// window's own 1 ms timer driving the ticks in between.
TEST_F(StressKeys, PostedKeysBetweenTimerTicks) {
    const unsigned long long seed = EnvNumber("PLANETEN_STRESS_SEED", 20240611) + 1;
    const unsigned long long events = EnvNumber("PLANETEN_STRESS_EVENTS", 400000) / 10;
    std::printf("timer run: seed %llu, %llu key events\n", seed, events);
    KeyGenerator gen(seed);
    TimerTicks = TickFaults = 0;
    TickProcedure = CountedTick;
    unsigned long long sent = 0;
    while (sent < events) {
        const int n = gen.Real() < 0.9 ? gen.Uniform(0, 8) : gen.Uniform(256, 700);
        for (int i = 0; i < n; ++i, ++sent) {
            const KeyStroke k = gen.Next();
            QCoreApplication::postEvent(Grundfenster, new QKeyEvent(k.type, k.qtKey, k.mods, k.text, i > 0));
        }
        // Until the timer has fired at least once more, unless the program
        // sleeps until a key comes and the batch brought none (no press, or
        // none at all): then no tick comes, and waiting would hang.
        const int before = TimerTicks;
        QCoreApplication::processEvents();
        while (TimerTicks == before && !(WaitingForKey && !KeyAvailable()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ASSERT_EQ(TickFaults, 0) << "seed " << seed << ", event " << sent;
        ASSERT_FALSE(console::Ending()) << "seed " << seed << ", event " << sent;
        ASSERT_LE(KeyBuffer.size(), 255u);
        ASSERT_FALSE(Paused && SingleStep);
        ASSERT_GE(StepDelay, 1);
        ASSERT_TRUE(Direction == 1.0 || Direction == -1.0);
        ASSERT_GT(StepCount, 0);
        ASSERT_LE(StepCount, TraceLength);
    }
    std::printf("%llu events, %d timer ticks\n", sent, TimerTicks);
    EXPECT_GT(TimerTicks, 0);
}

// A preset's Esc ends the event loops for good: the end runs in a child
// process and reports through standard error.
TEST_F(StressKeys, EscEndsThePresetRunOnlyWhenItIsActedUpon) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto press = [](int key, const QString& text) {
                QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
                QCoreApplication::sendEvent(Grundfenster, &ev);
            };
            // A full buffer with Esc as its last code: the codes before it are
            // acted upon first, and Esc that only ends a pause is used up by it.
            for (int i = 0; i < 253; ++i) press(Qt::Key_X, QStringLiteral("x"));
            press(Qt::Key_P, QStringLiteral("p"));
            press(Qt::Key_Escape, QStringLiteral("\x1b"));
            press(Qt::Key_Escape, QStringLiteral("\x1b"));  // no room: dropped
            const std::size_t full = KeyBuffer.size();
            for (int i = 0; i < 254; ++i) Tick();
            const bool pausedBefore = Paused;
            Tick();
            // The Esc that ended the pause was used up by it.
            std::fprintf(stderr, "full=%zu paused=%d then=%d left=%zu ending=%d\n", full, pausedBefore,
                         Paused, KeyBuffer.size(), console::Ending());
            press(Qt::Key_Escape, QStringLiteral("\x1b"));
            const int steps = StepCount;
            bool thrown = false;
            try {
                Tick();
            } catch (const console::ProgramEnd&) {
                thrown = true;
            }
            std::fprintf(stderr, "thrown=%d ending=%d stepped=%d\n", thrown, console::Ending(),
                         StepCount != steps);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "full=255 paused=1 then=0 left=0 ending=0\nthrown=1 ending=1 stepped=0");
}

}  // namespace
