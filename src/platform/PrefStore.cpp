#include "platform/PrefStore.h"

#include <cstdio>

namespace plat {

bool PrefStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isInt ? it->second.i : defaultValue;
}

void PrefStore::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second.isInt && it->second.i == value) return;
    Value v{true, value, {}};
    values_[key] = v;
    changes_[key] = v;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isInt ? it->second.s : defaultValue;
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && !it->second.isInt && it->second.s == value) return;
    Value v{false, 0, value};
    values_[key] = v;
    changes_[key] = std::move(v);
}

void PrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) changes_[key] = std::nullopt;
}

void PrefStore::DeleteAll() {
    for (const auto& [key, value] : values_) changes_[key] = std::nullopt;
    values_.clear();
}

bool PrefStore::commit() {
    if (changes_.empty()) return true;
    if (!write(changes_)) {
        if (!failing_) std::fprintf(stderr, "klondike: could not save the preferences; will retry\n");
        failing_ = true;
        return false;
    }
    failing_ = false;
    changes_.clear();
    return true;
}

}  // namespace plat
