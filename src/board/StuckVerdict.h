#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/GameData.h"
#include "engine/Undo.h"
#include "solver/Solver.h"

namespace board {

// The honest verdict on a game the board calls lost: was some position of its history winnable?
// The positions are rebuilt from the deal and the undo history and judged newest first on a worker
// thread; the frame loop polls for the answer.
class StuckVerdict {
public:
    enum class Answer {
        None,            // nothing asked, or the history could not be rebuilt
        Searching,       // the worker is at it
        StillWinnable,   // the position on the board can be won
        UndoTo,          // StepsBack() undo steps lead to a winnable position
        NotFromTheDeal,  // no position of the game, the deal included, could be won
        Unknown,         // the solver ran out of budget somewhere: say nothing
    };

    static constexpr std::uint64_t kNodesPerPosition = 60'000;
    static constexpr double kSeconds = 3;  // for the whole history
    static constexpr std::size_t kTableBytes = std::size_t{16} << 20;

    StuckVerdict() = default;
    ~StuckVerdict();
    StuckVerdict(const StuckVerdict&) = delete;
    StuckVerdict& operator=(const StuckVerdict&) = delete;

    // The positions from the deal order through every record of `history` (oldest first); none
    // when a record does not fit the position it is played on or the end is not `now`.
    static std::optional<std::vector<solver::Position>> Rebuild(std::span<const int> dealOrder,
                                                                const std::vector<engine::Undo>& history,
                                                                const solver::Position& now);

    void Start(std::vector<solver::Position> positions);
    void Cancel();
    Answer Poll() const;  // frame thread
    void Wait();          // blocks until the answer is in (headless runs, for replays)
    int StepsBack() const { return stepsBack_; }
    // Once the answer is in: the newest position was searched to the end and cannot be won (an
    // answer of UndoTo or NotFromTheDeal alone may rest on a newest position left undecided).
    bool NewestProvedLost() const { return newestLost_; }
    // The newest of the positions being judged is `now` (a verdict asked for and still valid).
    bool IsAbout(const solver::Position& now) const;

private:
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    bool started_ = false;
    std::vector<solver::Position> positions_;
    Answer answer_ = Answer::None;  // written by the worker before done_
    int stepsBack_ = 0;             // written by the worker before done_
    bool newestLost_ = false;       // written by the worker before done_
};

}  // namespace board
