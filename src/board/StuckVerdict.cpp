#include "board/StuckVerdict.h"

#include <algorithm>
#include <chrono>

#include "engine/CardValue.h"

namespace board {

namespace {

using engine::GameData;
constexpr int kRecycle = 100;  // the Index of a recycle's undo record

bool TakeTop(std::vector<int>& from, const std::vector<int>& cards) {
    if (cards.size() > from.size() || !std::equal(cards.begin(), cards.end(), from.end() - cards.size()))
        return false;
    from.resize(from.size() - cards.size());
    return true;
}

// One undo record played forward on `p`; false when it does not fit.
bool PlayForward(solver::Position& p, const engine::Undo& u) {
    if (u.Collum == engine::STOCK_ACTION_COLUMN) {
        if (u.Index == kRecycle && u.CollumDes == engine::STOCK_ACTION_COLUMN) {
            if (!p.stock.empty()) return false;
            p.stock.assign(p.waste.rbegin(), p.waste.rend());
            p.waste.clear();
            return true;
        }
        for (int card : u.ListCard) {
            if (p.stock.empty() || p.stock.back() != card) return false;
            p.stock.pop_back();
            p.waste.push_back(card);
        }
        return true;
    }
    if (u.CollumDes < 0 || u.CollumDes >= GameData::TOTAL_COLLUM) return false;
    if (u.Collum == engine::STOCK_COLUMN) {
        if (u.ListCard.size() != 1 || !TakeTop(p.waste, u.ListCard)) return false;
    } else if (u.Collum >= 0 && u.Collum < GameData::TOTAL_COLLUM) {
        auto& from = p.columns[u.Collum];
        if (!TakeTop(from, u.ListCard)) return false;
        if (u.Collum < GameData::NUMBER_COLLUM && p.faceDown[u.Collum] > 0 &&
            p.faceDown[u.Collum] >= static_cast<int>(from.size()))
            p.faceDown[u.Collum] = static_cast<int>(from.size()) - 1;
    } else {
        return false;
    }
    auto& to = p.columns[u.CollumDes];
    to.insert(to.end(), u.ListCard.begin(), u.ListCard.end());
    return true;
}

bool Same(const solver::Position& a, const solver::Position& b) {
    return a.columns == b.columns && a.faceDown == b.faceDown && a.stock == b.stock && a.waste == b.waste;
}

}  // namespace

StuckVerdict::~StuckVerdict() {
    Cancel();
}

std::optional<std::vector<solver::Position>> StuckVerdict::Rebuild(std::span<const int> dealOrder,
                                                                   const std::vector<engine::Undo>& history,
                                                                   const solver::Position& now) {
    if (dealOrder.size() != static_cast<std::size_t>(GameData::NUMBER_CARD)) return std::nullopt;
    std::vector<solver::Position> positions{solver::Position::FromDealOrder(dealOrder, now.draw)};
    for (const engine::Undo& u : history) {
        solver::Position next = positions.back();
        if (!PlayForward(next, u)) return std::nullopt;
        positions.push_back(std::move(next));
    }
    if (!Same(positions.back(), now)) return std::nullopt;
    return positions;
}

void StuckVerdict::Cancel() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    started_ = false;
}

void StuckVerdict::Start(std::vector<solver::Position> positions) {
    Cancel();
    if (positions.empty()) return;
    positions_ = std::move(positions);
    cancel_ = false;
    done_ = false;
    started_ = true;
    answer_ = Answer::Unknown;
    stepsBack_ = 0;
    newestLost_ = false;
    worker_ = std::thread([this] {
        const auto start = std::chrono::steady_clock::now();
        solver::Limits limits;
        limits.nodes = kNodesPerPosition;
        limits.tableBytes = kTableBytes;
        bool unknown = false;
        const int last = static_cast<int>(positions_.size()) - 1;
        Answer answer = Answer::Unknown;
        for (int k = last; k >= 0 && !cancel_; --k) {
            const double spent =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            limits.seconds = kSeconds - spent;
            if (limits.seconds <= 0) {
                unknown = true;
                break;
            }
            const solver::Result r = solver::Solve(positions_[k], limits, &cancel_);
            if (r.verdict == solver::Verdict::Winnable) {
                answer = k == last ? Answer::StillWinnable : Answer::UndoTo;
                stepsBack_ = last - k;
                break;
            }
            if (k == last) newestLost_ = r.verdict == solver::Verdict::NotWinnable;
            unknown = unknown || r.verdict == solver::Verdict::Unknown;
            if (k == 0) answer = unknown ? Answer::Unknown : Answer::NotFromTheDeal;
        }
        answer_ = answer;
        done_.store(true, std::memory_order_release);
    });
}

bool StuckVerdict::IsAbout(const solver::Position& now) const {
    return started_ && !positions_.empty() && Same(positions_.back(), now);
}

void StuckVerdict::Wait() {
    if (worker_.joinable()) worker_.join();
}

StuckVerdict::Answer StuckVerdict::Poll() const {
    if (!started_) return Answer::None;
    return done_.load(std::memory_order_acquire) ? answer_ : Answer::Searching;
}

}  // namespace board
