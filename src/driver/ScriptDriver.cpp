#include "driver/ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "app/Scene.h"
#include "driver/Options.h"
#include "driver/ParseText.h"
#include "platform/Platform.h"
#include "platform/Runner.h"
#include "platform/Signals.h"

namespace driver {

namespace {

using plat::InputEvent;
using plat::Vec2;

constexpr int kCardCount = 52;
constexpr int kColumnCount = 11;

struct KeyName {
    const char* name;
    plat::Key key;
};
constexpr KeyName kKeys[] = {{"Back", plat::Key::Back}, {"C", plat::Key::C},
                             {"X", plat::Key::X},       {"Z", plat::Key::Z},
                             {"Left", plat::Key::Left}, {"Right", plat::Key::Right}};

// Screenshot names stay inside the output folder.
bool safeFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

std::string trimmed(const std::string& line) {
    std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

// Any control bound to `operation` (and standing for `arg` when given), shown or not (first in
// tree order).
plat::UINode* findAnyOperation(plat::UINode& node, const std::string& operation, std::optional<int> arg) {
    if (node.button && node.button->operation == operation && (!arg || node.button->operationArg == arg))
        return &node;
    for (const auto& child : node.children())
        if (plat::UINode* found = findAnyOperation(*child, operation, arg)) return found;
    return nullptr;
}

int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * ScriptDriver::kFramesPerSecond));
}

}  // namespace

ScriptDriver::ScriptDriver(plat::Platform& platform, plat::Runner& runner, std::string outDir,
                           std::ostream& out, std::ostream& err)
    : platform_(platform), runner_(runner), outDir_(std::move(outDir)), out_(out), err_(err) {}

int ScriptDriver::run(std::istream& script) {
    start();
    std::string text;
    int number = 0;
    // A quit signal interrupts the wait for the next line (the read fails) and ends the script.
    while (!quitRan_ && plat::quitSignal() == 0 && std::getline(script, text)) {
        ++number;
        const std::string why = line(text);
        if (!why.empty()) {
            out_.flush();
            err_ << "error: " << printable(trimmed(text)) << ": " << printable(why, 300) << " (line "
                 << number << ")\n";
            err_.flush();
            runner_.shutdown();
            return kExitScriptError;
        }
        if (runner_.quitting() && !quitRan_ && plat::quitSignal() == 0) {
            err_ << "klondike: the game quit at line " << number << "; the rest of the script is skipped\n";
            quitRan_ = true;
        }
    }
    finish();
    if (int signal = plat::quitSignal(); signal != 0) {
        err_ << "klondike: quit on signal " << signal << "; the game is saved\n";
        return kExitSignal + signal;
    }
    return 0;
}

void ScriptDriver::start() {
    frames(1);  // start-up: the scene's first-frame steps
}

std::string ScriptDriver::line(const std::string& text) {
    const std::string code = trimmed(text).substr(0, trimmed(text).find('#'));
    const std::vector<std::string> words = splitWords(code);
    if (words.empty()) return {};
    try {
        return execute(words);
    } catch (const std::exception& e) {
        return std::string("the game failed: ") + e.what();
    }
}

void ScriptDriver::finish() {
    runner_.shutdown();
    out_.flush();
}

bool ScriptDriver::quitting() const {
    return quitRan_ || runner_.quitting();
}

app::Scene* ScriptDriver::scene() {
    return dynamic_cast<app::Scene*>(runner_.client());
}

void ScriptDriver::frames(int count) {
    for (int i = 0; i < count && !runner_.quitting(); ++i) runner_.step(kFrameSeconds);
}

void ScriptDriver::pointer(InputEvent::Type type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.x = at.x;
    e.y = at.y;
    runner_.inject(e);
    frames(1);
}

void ScriptDriver::tap(Vec2 at) {
    pointer(InputEvent::Type::PointerDown, at);
    pointer(InputEvent::Type::PointerUp, at);
}

// Press, one move per frame along the line, release.
void ScriptDriver::drag(Vec2 from, Vec2 to, double seconds) {
    pointer(InputEvent::Type::PointerDown, from);
    int steps = std::max(1, framesFor(seconds));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        pointer(InputEvent::Type::PointerMove, from + (to - from) * t);
    }
    pointer(InputEvent::Type::PointerUp, to);
}

std::string ScriptDriver::execute(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    const std::size_t args = words.size() - 1;
    auto wrongCount = [&](const char* expected) { return command + " takes " + expected; };

    if (command == "wait") {
        if (args != 1) return wrongCount("one argument: seconds");
        double seconds = 0;
        if (!parseNumber(words[1], seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
            return "seconds must be a number from 0 to 3600";
        frames(framesFor(seconds));
        return {};
    }
    if (command == "key") {
        if (args != 1) return wrongCount("one key name");
        for (const KeyName& k : kKeys) {
            if (words[1] != k.name) continue;
            InputEvent e;
            e.type = InputEvent::Type::KeyDown;
            e.key = k.key;
            runner_.inject(e);
            frames(1);
            return {};
        }
        return "unknown key '" + words[1] + "' (Back, C, X, Z, Left or Right)";
    }
    if (command == "resize") {
        int width = 0, height = 0;
        if (args != 2 || !parseNumber(words[1], width) || !parseNumber(words[2], height))
            return wrongCount("a width and a height in pixels");
        if (std::min(width, height) < Options::kMinSide || std::max(width, height) > Options::kMaxSide)
            return "each side must be 64 to 8192";
        // Under the portrait lock the screen does not turn: the size stays as it was.
        platform_.backend.setScreenSize(width, height);
        InputEvent e;
        e.type = InputEvent::Type::Resize;
        e.width = platform_.backend.screenWidth();
        e.height = platform_.backend.screenHeight();
        runner_.inject(e);
        frames(1);
        return {};
    }
    if (command == "shot") {
        if (args != 1) return wrongCount("one name");
        return shot(words[1]);
    }
    if (command == "getpref") {
        if (args != 1) return wrongCount("one key");
        getpref(words[1]);
        return {};
    }
    if (command == "quit") {
        if (args != 0) return wrongCount("no arguments");
        platform_.app.quit();
        quitRan_ = true;  // run() ends the script with the app's final commit
        return {};
    }
    if (command == "click") {
        if (args != 1 && args != 2) return wrongCount("an operation name and optionally a number");
        std::optional<int> arg;
        if (args == 2) {
            int n = 0;
            if (!parseNumber(words[2], n)) return "'" + words[2] + "' is not a number";
            arg = n;
        }
        return click(words[1], arg);
    }
    if (command == "tap" || command == "drag" || command == "press" || command == "move" ||
        command == "release")
        return executePointer(words);
    return executeQuery(words);
}

std::string ScriptDriver::executePointer(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    const std::size_t args = words.size() - 1;
    std::vector<float> numbers;
    for (std::size_t i = 1; i < words.size(); ++i) {
        float v = 0;
        if (!parseNumber(words[i], v)) return "'" + words[i] + "' is not a number";
        numbers.push_back(v);
    }
    if (command == "tap") {
        if (args != 2) return "tap takes X Y in screen pixels";
        tap({numbers[0], numbers[1]});
        return {};
    }
    // One step of a touch at a time, so a script can look at the board with a finger down.
    if (command == "press" || command == "move" || command == "release") {
        if (args != 2) return command + " takes X Y in screen pixels";
        const InputEvent::Type type = command == "press"  ? InputEvent::Type::PointerDown
                                      : command == "move" ? InputEvent::Type::PointerMove
                                                          : InputEvent::Type::PointerUp;
        pointer(type, {numbers[0], numbers[1]});
        return {};
    }
    if (args != 4 && args != 5) return "drag takes X1 Y1 X2 Y2 and optionally seconds";
    double seconds = args == 5 ? numbers[4] : kDefaultDragSeconds;
    if (seconds < 0 || seconds > kMaxDragSeconds) return "drag seconds must be 0 to 60";
    drag({numbers[0], numbers[1]}, {numbers[2], numbers[3]}, seconds);
    return {};
}

// The commands that ask the scene where things are, and `state`.
std::string ScriptDriver::executeQuery(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    const std::size_t args = words.size() - 1;
    const bool known =
        command == "state" || command == "tapcard" || command == "dragcard" || command == "tapstock";
    if (!known) return "unknown command '" + command + "'";
    app::Scene* s = scene();
    if (!s) return "the running scene answers no questions";

    auto card = [&](const std::string& word, int& value) {
        return parseNumber(word, value) && value >= 0 && value < kCardCount;
    };
    if (command == "state") {
        if (args != 0) return "state takes no arguments";
        out_ << s->stateJson() << '\n';
        out_.flush();
        return {};
    }
    if (command == "tapstock") {
        if (args != 0) return "tapstock takes no arguments";
        std::optional<Vec2> at = s->stockPoint();
        if (!at) return "there is no stock on the screen";
        tap(*at);
        return {};
    }
    int value = 0;
    if (command == "tapcard") {
        if (args != 1 || !card(words[1], value)) return "tapcard takes a card value 0 to 51";
        std::optional<Vec2> at = s->cardTapPoint(value);
        if (!at) return "card " + words[1] + " is not on the screen";
        tap(*at);
        return {};
    }
    int column = 0;
    if (args != 2 || !card(words[1], value) || !parseNumber(words[2], column) || column < 0 ||
        column >= kColumnCount)
        return "dragcard takes a card value 0 to 51 and a column 0 to 10";
    std::optional<Vec2> from = s->cardTapPoint(value);
    if (!from) return "card " + words[1] + " is not on the screen";
    std::optional<Vec2> to = s->columnPoint(column);
    if (!to) return "column " + words[2] + " is not on the screen";
    drag(*from, *to, kDefaultDragSeconds);
    return {};
}

// A hidden or disabled control is tapped like any other: nothing happens, as for a player.
std::string ScriptDriver::click(const std::string& operation, std::optional<int> arg) {
    plat::Canvas& canvas = platform_.canvas;
    canvas.layout();
    plat::UINode* control = canvas.findOperation(operation, arg);
    if (!control) control = findAnyOperation(canvas.overlay(), operation, arg);
    if (!control) control = findAnyOperation(canvas.root(), operation, arg);
    if (!control)
        return "no control is bound to '" + operation + "'" +
               (arg ? " standing for " + std::to_string(*arg) : std::string());
    tap(canvas.screenCenter(*control));
    return {};
}

std::string ScriptDriver::shot(const std::string& name) {
    if (outDir_.empty()) return "shot needs --out DIR";
    if (!safeFileName(name)) return "a shot name is letters, digits, '_', '-' and '.'";
    std::error_code ec;
    std::filesystem::create_directories(outDir_, ec);
    std::string path = (std::filesystem::path(outDir_) / (name + ".png")).string();
    runner_.render();
    if (!platform_.backend.saveScreenshot(path)) return "cannot write " + path;
    return {};
}

// KEY=VALUE with ints in decimal, KEY= when absent.
void ScriptDriver::getpref(const std::string& key) {
    const plat::PrefStore& prefs = platform_.prefs;
    out_ << key << '=';
    if (prefs.HasKey(key)) {
        // An int key reads the same whatever the default; a string key gives the default back.
        const bool isInt = prefs.GetInt(key, 0) == prefs.GetInt(key, 1);
        if (isInt)
            out_ << prefs.GetInt(key);
        else
            out_ << lineSafe(prefs.GetString(key));
    }
    out_ << '\n';
    out_.flush();
}

}  // namespace driver
