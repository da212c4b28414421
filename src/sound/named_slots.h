#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `NamedSlots`: the sound engine's tables, a fixed number of slots each found by an upper-cased name.
// A deleted name leaves its place blank so that the other names keep their slots, and the next new
// name takes the first blank place: a game that loads and frees stage music over and over never runs
// the table out.
namespace vantrix::sound {

// Names compare ignoring case, ASCII letters only, whatever the locale.
inline std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

template <typename Item>
class NamedSlots {
 public:
  explicit NamedSlots(int capacity) : items_(static_cast<std::size_t>(std::max(capacity, 0))) {}

  int Capacity() const { return static_cast<int>(items_.size()); }

  std::optional<int> Find(std::string_view nombre) const {
    const auto found = slots_.find(nombre);
    if (found == slots_.end()) return std::nullopt;
    return found->second;
  }

  // Places a new name (not yet in the table); nothing when every place is taken.
  std::optional<int> Add(std::string nombre) {
    const auto blank = std::find(names_.begin(), names_.end(), std::string());
    int slot = static_cast<int>(blank - names_.begin());
    if (blank == names_.end()) {
      if (slot >= Capacity()) return std::nullopt;
      names_.emplace_back();
    }
    names_[static_cast<std::size_t>(slot)] = nombre;
    slots_.emplace(std::move(nombre), slot);
    return slot;
  }

  Item& operator[](int slot) { return items_[static_cast<std::size_t>(slot)]; }

  // The name goes and its item with it.
  void Blank(int slot) {
    std::string& name = names_[static_cast<std::size_t>(slot)];
    slots_.erase(name);
    name.clear();
    items_[static_cast<std::size_t>(slot)] = Item{};
  }

  void Clear() {
    for (Item& item : items_) item = Item{};
    names_.clear();
    slots_.clear();
  }

  // Places used so far, blank ones included.
  int Used() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<Item> items_;
  std::vector<std::string> names_;  // a slot's name, "" for a blank place
  std::map<std::string, int, std::less<>> slots_;
};

}  // namespace vantrix::sound
