// A dialog window held in memory, for running a dialog's logic without a screen: every control is a record
// of its text, items, selection, state and slider values, made when first touched; message boxes and the end
// of the run are recorded. A test plays the user by changing a control and telling the handler.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialog_window.h"

namespace quorix::test {

// One record serves for every kind of control, and the fields that a kind does not use keep their
// defaults. Through MemoryWindow, selection is either -1 or an index that was valid when it was
// set.
struct MemoryControl {
  std::string text;
  std::vector<std::string> items;
  int selection = -1;
  bool enabled = true;
  bool shown = true;
  bool checked = false;
  bool read_only_edit = false;
  int slider_min = 0, slider_max = 100, slider_position = 0;
  std::string picture;  // the file last shown
};

struct ShownMessage {
  std::string text;
  std::string caption;
};

// Reading a control creates it as well, because each access goes through controls[id]. A wrong id
// in a test therefore gives an empty, enabled, visible control instead of an error.
class MemoryWindow final : public platform::DialogWindow {
 public:
  // Combo boxes whose template sorts their items.
  explicit MemoryWindow(std::set<int> sorted = {}) : m_sorted(std::move(sorted)) {}

  void SetCaption(std::string_view text) override { caption = text; }
  void SetText(int id, std::string_view text) override { controls[id].text = text; }
  // A valid selection wins over the text: with "b" selected, SetText(id, "x") leaves Text at "b"
  // until the selection is cleared.
  std::string Text(int id) override {
    MemoryControl& c = controls[id];
    if (c.selection >= 0 && c.selection < static_cast<int>(c.items.size())) return c.items[c.selection];
    return c.text;
  }
  void Enable(int id, bool enabled) override { controls[id].enabled = enabled; }
  void Show(int id, bool shown) override { controls[id].shown = shown; }

  void ClearItems(int id) override {
    controls[id].items.clear();
    // The selection goes with the items, or it would point into a list that is filled anew. The
    // text stays.
    controls[id].selection = -1;
  }
  // Returns where the item landed, which in a sorted box need not be the end: "beta" added to
  // "Alpha", "gamma" gives 1.
  int AddItem(int id, std::string_view text) override {
    auto& items = controls[id].items;
    if (m_sorted.count(id) == 0) {
      items.emplace_back(text);
      return static_cast<int>(items.size()) - 1;
    }
    // The search relies on items being in LessNoCase order already. An equal item goes after those
    // present, so "ABC" added to "abc" gives 1.
    const auto at = std::upper_bound(items.begin(), items.end(), std::string(text), LessNoCase);
    return static_cast<int>(items.insert(at, std::string(text)) - items.begin());
  }
  int ItemCount(int id) override { return static_cast<int>(controls[id].items.size()); }
  std::string ItemText(int id, int index) override {
    const auto& items = controls[id].items;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string();
  }
  int Selection(int id) override { return controls[id].selection; }
  void Select(int id, int index) override {
    MemoryControl& c = controls[id];
    // An index out of range clears the selection, and the text then keeps its last value.
    c.selection = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
    if (c.selection >= 0) c.text = c.items[c.selection];
  }
  // Searches from the item after `after`, wraps round and tries `after` itself last; a negative
  // `after` starts at item 0. With 3 items and `after` 2 the order is 0, 1, 2. An empty list never
  // enters the loop, so there is no division by zero.
  int FindItemPrefix(int id, int after, std::string_view prefix) override {
    const auto& items = controls[id].items;
    const int n = static_cast<int>(items.size());
    for (int step = 1; step <= n; ++step) {
      const int i = ((after < 0 ? -1 : after) + step) % n;
      if (StartsNoCase(items[i], prefix)) return i;
    }
    return -1;
  }
  void SetEditReadOnly(int id) override { controls[id].read_only_edit = true; }

  bool Checked(int id) override { return controls[id].checked; }
  void SetChecked(int id, bool checked) override { controls[id].checked = checked; }

  // The position is not adjusted to a new range; only SetSliderPosition clamps, so the range
  // should be set first.
  void SetSliderRange(int id, int min, int max) override {
    controls[id].slider_min = min;
    controls[id].slider_max = max;
  }
  void SetSliderPosition(int id, int position) override {
    MemoryControl& c = controls[id];
    // std::clamp needs its bounds in order, and a slider may run backwards: with a range of 100 to
    // 0, position 120 becomes 100.
    c.slider_position =
        std::clamp(position, std::min(c.slider_min, c.slider_max), std::max(c.slider_min, c.slider_max));
  }
  int SliderPosition(int id) override { return controls[id].slider_position; }

  // Only the path is kept. The file is not opened, so a missing picture also reports success.
  bool ShowPicture(int id, const std::string& jpeg_path) override {
    controls[id].picture = jpeg_path;
    return true;
  }
  void ShowMessage(std::string_view text, std::string_view message_caption) override {
    messages.push_back({std::string(text), std::string(message_caption)});
  }
  // Only records the code: the handler carries on after it, and a later End replaces the code.
  void End(int code) override { result = code; }

  bool Ended() const { return result.has_value(); }

  std::string caption;
  std::map<int, MemoryControl> controls;
  std::vector<ShownMessage> messages;
  std::optional<int> result;

 private:
  // The casts matter because std::tolower is undefined for negative char values, which bytes above
  // 127 can be.
  static bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  }
  static bool StartsNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text[i])) !=
          std::tolower(static_cast<unsigned char>(prefix[i])))
        return false;
    }
    return true;
  }

  std::set<int> m_sorted;
};

// Runs child dialogs in memory windows: for each template id a test gives what the user does in it (the
// window is already initialised by the handler); a dialog without a script is closed with Cancel (2).
class MemoryRunner {
 public:
  using Script = std::function<void(MemoryWindow& window, platform::DialogHandler& handler)>;

  void On(int template_id, Script script, std::set<int> sorted = {}) {
    m_scripts[template_id] = {std::move(script), std::move(sorted)};
  }
  // The returned function keeps a pointer to this object, which must stay in place as long as the
  // function is used. Scripts are looked up when a dialog opens, so On may also be called after
  // Runner.
  platform::ModalRunner Runner() {
    return [this](int template_id, platform::DialogHandler& handler, platform::DialogWindow*) {
      opened.push_back(template_id);
      auto found = m_scripts.find(template_id);
      MemoryWindow window(found != m_scripts.end() ? found->second.second : std::set<int>{});
      // When OnInit returns false or has already ended the window, neither the script nor Cancel
      // runs.
      if (handler.OnInit(window) && !window.Ended()) {
        if (found != m_scripts.end()) found->second.first(window, handler);
        if (!window.Ended()) handler.OnControl(window, 2, platform::ControlEvent::kClicked);
      }
      // Windows are stored as they close, but ids in `opened` as they open: if dialog 10 opens 20,
      // `opened` is 10, 20 while `windows` holds 20 first.
      windows.push_back(window);
      return window.result.value_or(2);
    };
  }

  std::vector<int> opened;
  std::vector<MemoryWindow> windows;  // each child window as it ended

 private:
  std::map<int, std::pair<Script, std::set<int>>> m_scripts;
};

}  // namespace quorix::test
